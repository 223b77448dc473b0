#pragma once
// Every text-input box of the program goes through InputBox, which tests replace with a scripted
// responder. Like the classic box, Cancel gives an empty text.
#include <QString>
#include <functional>

namespace qm {

struct InputBoxCall {
    QString prompt;
    QString title;        // the program's title when the caller gave none
    QString defaultText;  // the text the box starts with
};

using InputBoxResponder = std::function<QString(const InputBoxCall&)>;

// Shows a modal box with a prompt, a text field and OK and Cancel; returns the text, "" on Cancel.
QString InputBox(const QString& prompt, const QString& title = QString(), const QString& defaultText = QString());
// Installs a responder in place of the real box; an empty one restores it.
void SetInputBoxResponder(InputBoxResponder responder);

} // namespace qm
