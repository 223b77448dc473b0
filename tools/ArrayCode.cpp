/*
 * Turns the array maker's inputs into code: FixArrayName readies the name, ArrayItems splits the
 * item string, and ArrayCode writes the DIM line and numbered assignments.
 */
#include "tools/ArrayCode.h"

namespace qm {

QString FixArrayName(const QString& name, bool numeric)
{
    const qsizetype paren = name.indexOf('(');
    if (numeric)
        return paren < 0 ? name + "(" : name.left(paren + 1);
    if (!name.contains('$'))
        return (paren < 0 ? name : name.left(paren)) + "$(";
    return paren < 0 ? name + "(" : name;
}

QStringList ArrayItems(const QString& itemString)
{
    if (itemString.isEmpty())
        return {};
    QStringList parts = itemString.split('|');
    parts.removeFirst();  // the empty text before the first "|"
    return parts;
}

QString ArrayCode(const QString& name, const QStringList& items, bool numeric)
{
    const QString crlf = QStringLiteral("\r\n");
    // Name "a$(" with items x and y gives "DIM a$(2)", "a$(1) = "x"" and "a$(2) = "y"", each
    // indented four blanks.
    QString code = "    DIM " + name + QString::number(items.size()) + ")" + crlf;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString value = numeric ? items[i] : '"' + items[i] + '"';
        code += "    " + name + QString::number(i + 1) + ") = " + value + crlf;
    }
    return code + crlf + crlf;
}

} // namespace qm
