/*
 * Assembles a menu statement piece by piece: AddMenuItem appends each item and branch label to a
 * running text that begins with ", ", and MenuStatement puts the Menu or Popupmenu head in front.
 * Empty fields fall back to numbered or fixed default names.
 */
#include "tools/MenuCode.h"

namespace qm {

namespace {
// A number as the interpreter of old printed it: a blank before a non-negative one.
QString SignedNumber(int n)
{
    // 3 gives " 3", -3 gives "-3".
    return (n >= 0 ? QStringLiteral(" ") : QString()) + QString::number(n);
}

QString TrimmedOr(const QString& text, const QString& fallback)
{
    // Blanks only: a tab or another space character is part of the text.
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    const QString t = text.mid(begin, end - begin);
    return t.isEmpty() ? fallback : t;
}
} // namespace

QString ReplaceSpaces(const QString& text, const QString& replacement)
{
    QString result = text;
    return result.replace(' ', replacement);
}

QString FixBranchLabel(const QString& label)
{
    // "go to" becomes "[go.to]", "x]" becomes "[x]", while "a[b]c" stays as it is.
    if (!label.contains(' ') && label.contains('[') && label.contains(']'))
        return label;
    QString fixed = ReplaceSpaces(label, ".");
    if (!fixed.startsWith('['))
        fixed.prepend('[');
    if (!fixed.endsWith(']'))
        fixed.append(']');
    return fixed;
}

void AddMenuItem(QString& items, const QString& item, const QString& label, int n)
{
    // With an empty item and label and n = 3 the item is "MenuItem  3" (two blanks) and the label
    // becomes "[BranchLabel.3]".
    const QString name = TrimmedOr(item, "MenuItem " + SignedNumber(n));
    if (name == "|") {
        items += ", | ";
        return;
    }
    const QString branch = TrimmedOr(label, "BranchLabel" + SignedNumber(n));
    items += ", \"" + name + "\", " + FixBranchLabel(branch);
}

QString MenuStatement(bool popup, const QString& handle, const QString& name, const QString& items)
{
    // mid(1) drops only the leading comma, so two blanks follow the keyword.
    if (popup)
        return "Popupmenu " + items.mid(1);
    // "my menu" gives "#my_menu"; an empty handle gives "#main".
    QString h = ReplaceSpaces(TrimmedOr(handle, "#main"), "_");
    if (!h.startsWith('#'))
        h.prepend('#');
    return "Menu " + h + ", \"" + TrimmedOr(name, "Menu Name") + "\"" + items;
}

} // namespace qm
