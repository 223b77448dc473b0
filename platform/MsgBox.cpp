#include "platform/MsgBox.h"

#include "platform/ProgramTitle.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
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
    // What Escape and the close box answer: Cancel, or OK when it is alone. Yes/No and
    // Abort/Retry/Ignore have no such answer (0), so their questions are only answered by a button.
    int escape = 0;
};

ButtonSet ButtonsFor(int set)
{
    switch (set) {
    case vbOKCancel: return {{{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}}, vbCancel};
    case vbAbortRetryIgnore:
        return {{{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}}, 0};
    case vbYesNoCancel:
        return {{{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}},
                vbCancel};
    case vbYesNo: return {{{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}}, 0};
    case vbRetryCancel: return {{{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}}, vbCancel};
    default: return {{{QMessageBox::Ok, vbOK}}, vbOK};
    }
}

// A box that, without an escape button, lets Escape and its close box do nothing.
class AnsweredBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (escapeButton() || !event->matches(QKeySequence::Cancel))
            QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override
    {
        if (escapeButton())
            QMessageBox::closeEvent(event);
        else
            event->ignore();
    }
};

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

int MsgBox(const QString& text, int style, const std::optional<QString>& title)
{
    MsgBoxCall call{text, style, title.value_or(AppTitle)};
    if (Responder())
        return Responder()(call);

    AnsweredBox box(IconFor(call.icon()), call.title, text, QMessageBox::NoButton, QApplication::activeWindow());
    const ButtonSet set = ButtonsFor(call.buttons());
    for (const auto& [button, code] : set.buttons) {
        box.addButton(button);
        if (code == set.escape)
            box.setEscapeButton(button);
    }
    box.setDefaultButton(set.buttons.first().first);
    // A message may quote what the user typed (a search text, a menu's name): no tag is markup.
    box.setTextFormat(Qt::PlainText);
    const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const auto& [button, code] : set.buttons)
        if (button == pressed)
            return code;
    // Taken away without an answer: what Escape would give, else what Enter would.
    return set.escape ? set.escape : set.buttons.first().second;
}

} // namespace qm
