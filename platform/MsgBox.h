#pragma once
// Every message box of the program goes through MsgBox, which tests replace with a scripted
// responder. Button sets, icons and results use the classic numeric codes.
#include <QString>
#include <functional>
#include <optional>

namespace qm {

enum MsgBoxStyle : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4,
    vbRetryCancel = 5, vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64
};
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

struct MsgBoxCall {
    QString text;
    int style = vbOKOnly;
    QString title;  // the program's title when the caller named none
    int buttons() const { return style & 7; }
    int icon() const { return style & 0x70; }
};

using MsgBoxResponder = std::function<int(const MsgBoxCall&)>;

// Shows a message box and returns the button pressed. Without a title it bears the program's; an
// empty title is shown as it is.
int MsgBox(const QString& text, int style = vbOKOnly, const std::optional<QString>& title = std::nullopt);
// Installs a responder in place of the real boxes; an empty one restores them.
void SetMsgBoxResponder(MsgBoxResponder responder);
// The first button of a button set (what Enter would press).
int DefaultButton(int style);

} // namespace qm
