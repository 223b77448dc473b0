/*
 * Finds syntax help for a term by scanning SyntaxTable in order and comparing each entry's key,
 * cut at its first blank, with the term.
 */
#include "editor/SyntaxLookup.h"

#include "editor/KeywordTables.h"

namespace qm {

QString SyntaxKey(const QString& entry)
{
    const qsizetype blank = entry.indexOf(' ');
    if (blank < 0)
        return QString();
    qsizetype begin = 0, end = blank;
    while (begin < end && entry[begin] == ' ')
        ++begin;
    while (end > begin && entry[end - 1] == ' ')
        --end;
    return entry.mid(begin, end - begin);
}

QString SyntaxTip(const QString& term)
{
    // Also bounded by the table's size, so a SyntaxCount that is larger than the table reads
    // nothing past its end.
    for (int i = 0; i <= SyntaxCount && i < SyntaxTable.size(); ++i)
        if (SyntaxKey(SyntaxTable[i]).compare(term, Qt::CaseInsensitive) == 0)
            return SyntaxTable[i];
    return DefaultSyntaxTip;
}

QString TipFirstLine(const QString& tip)
{
    const qsizetype lf = tip.indexOf('\n');
    return lf < 0 ? tip : tip.left(lf + 1);
}

} // namespace qm
