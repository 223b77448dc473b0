#include "designer/DialogInput.h"

#include "designer/GuiFormFile.h"
#include "platform/MsgBox.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace qm {

void RefuseTyped(QLineEdit* box, const QString& reason)
{
    MsgBox(reason, vbExclamation);
    box->setFocus();
    box->selectAll();
}

std::optional<double> TypedNumber(QLineEdit* box, const QString& what, double low, double high)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d{1,9}(\\.\\d*)?|\\.\\d+)$"));
    const QString text = TrimBlanks(box->text());
    if (number.match(text).hasMatch()) {
        const double value = text.toDouble();
        if (value >= low && value <= high)
            return value;
    }
    RefuseTyped(box, QStringLiteral("%1 must be a number from %2 to %3; \"%4\" is not.")
                         .arg(what)
                         .arg(low)
                         .arg(high)
                         .arg(box->text()));
    return std::nullopt;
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
