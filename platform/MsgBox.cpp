#include "platform/MsgBox.h"

#include "platform/ProgramTitle.h"

#include <QApplication>
#include <QMessageBox>

namespace qm {

namespace {
MsgBoxResponder& Responder()
{
    static MsgBoxResponder r;
    return r;
}

struct ButtonSet {
    QVector<QPair<QMessageBox::StandardButton, int>> buttons;
};

ButtonSet ButtonsFor(int set)
{
    switch (set) {
    case vbOKCancel: return {{{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}}};
    case vbAbortRetryIgnore:
        return {{{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}}};
    case vbYesNoCancel:
        return {{{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}}};
    case vbYesNo: return {{{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}}};
    case vbRetryCancel: return {{{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}}};
    default: return {{{QMessageBox::Ok, vbOK}}};
    }
}

QMessageBox::Icon IconFor(int icon)
{
    switch (icon) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}
} // namespace

int DefaultButton(int style)
{
    return ButtonsFor(style & 7).buttons.first().second;
}

void SetMsgBoxResponder(MsgBoxResponder responder)
{
    Responder() = std::move(responder);
}

int MsgBox(const QString& text, int style, const QString& title)
{
    MsgBoxCall call{text, style, title.isEmpty() ? AppTitle : title};
    if (Responder())
        return Responder()(call);

    QMessageBox box(IconFor(call.icon()), call.title, text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    const ButtonSet set = ButtonsFor(call.buttons());
    for (const auto& [button, code] : set.buttons)
        box.addButton(button);
    box.setDefaultButton(set.buttons.first().first);
    const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const auto& [button, code] : set.buttons)
        if (button == pressed)
            return code;
    // Closed with Escape or the close box: Cancel where there is one, else the only button.
    for (const auto& [button, code] : set.buttons)
        if (code == vbCancel || code == vbNo)
            return code;
    return set.buttons.first().second;
}

} // namespace qm
