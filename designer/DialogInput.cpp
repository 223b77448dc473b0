#include "designer/DialogInput.h"

#include "designer/GuiDesign.h"
#include "designer/GuiFormFile.h"
#include "platform/MsgBox.h"

#include <QLineEdit>

namespace qm {

void RefuseTyped(QLineEdit* box, const QString& reason)
{
    MsgBox(reason, vbExclamation);
    box->setFocus();
    box->selectAll();
}

double TypedNumber(const QLineEdit* box)
{
    QString text = box->text();
    text.removeIf([](QChar c) { return IsBlank(c); });
    return LeadingNumberText(text).toDouble();
}

bool TypedText(QLineEdit* box, const QString& what, bool starAllowed)
{
    const QString fault = FormTextFault(box->text(), starAllowed);
    if (fault.isEmpty())
        return true;
    RefuseTyped(box, QStringLiteral("%1 cannot hold %2.").arg(what, fault));
    return false;
}

} // namespace qm
