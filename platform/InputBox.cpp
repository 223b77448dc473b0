#include "platform/InputBox.h"

#include "platform/ProgramTitle.h"

#include <QApplication>
#include <QInputDialog>

namespace qm {

namespace {
InputBoxResponder& Responder()
{
    static InputBoxResponder r;
    return r;
}
} // namespace

void SetInputBoxResponder(InputBoxResponder responder)
{
    Responder() = std::move(responder);
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    const InputBoxCall call{prompt, title.isEmpty() ? AppTitle : title, defaultText};
    if (Responder())
        return Responder()(call);

    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), call.title, call.prompt,
                                               QLineEdit::Normal, call.defaultText, &ok);
    return ok ? text : QString();
}

} // namespace qm
