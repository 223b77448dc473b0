#include "platform/InputBox.h"

#include "platform/ProgramTitle.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>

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

    QInputDialog box(QApplication::activeWindow());
    box.setWindowTitle(call.title);
    box.setTextValue(call.defaultText);
    // A prompt may quote what the user typed (a menu's name): it shows as it stands, with no tag
    // read as markup, and an "&" doubled, since the prompt labels the text field and would take
    // a single one for a mnemonic.
    box.setLabelText(QString(call.prompt).replace(QLatin1Char('&'), QStringLiteral("&&")));
    if (auto* label = box.findChild<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    return box.exec() == QDialog::Accepted ? box.textValue() : QString();
}

} // namespace qm
