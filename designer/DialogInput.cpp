/*
 * Reads numbers and checks texts typed into the designer's dialog boxes.
 */
#include "designer/DialogInput.h"

#include "designer/GuiDesign.h"
#include "designer/GuiFormFile.h"
#include "platform/MsgBox.h"

#include <QLineEdit>

namespace qm {

double TypedNumber(const QLineEdit* box)
{
    QString text = box->text();
    text.removeIf([](QChar c) { return IsBlank(c); });
    return LeadingNumberText(text).toDouble();
}

bool TypedText(QLineEdit* box, const QString& what, const QString& mark)
{
    const QString fault = FormTextFault(box->text(), mark);
    if (fault.isEmpty())
        return true;
    MsgBox(QStringLiteral("%1 cannot hold %2.").arg(what, fault), vbExclamation);
    box->setFocus();
    // The whole text is selected, so the next keystrokes replace the refused text.
    box->selectAll();
    return false;
}

} // namespace qm
