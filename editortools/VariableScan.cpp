#include "editortools/VariableScan.h"

#include "editor/LineText.h"

namespace qm {

namespace {
// What follows the first `mark` in `text`, or all of `text` when it holds none.
QByteArrayView AfterFirst(QByteArrayView text, char mark)
{
    const qsizetype at = text.indexOf(mark);
    return at < 0 ? text : text.sliced(at + 1);
}
} // namespace

QList<QByteArray> ScanAssignments(QByteArrayView line)
{
    QList<QByteArray> names;
    QByteArrayView rest = TrimBlanks(line);
    // `sign` is the index of the first "=" of `rest`; one in the first two places ends the line
    // (the name before it would be a single letter written without blanks, as in "x=5").
    for (qsizetype sign = rest.indexOf('='); sign > 1; sign = rest.indexOf('=')) {
        // ">=" and "<=" compare: the name ends before the comparison sign.
        if (rest[sign - 1] == '>' || rest[sign - 1] == '<')
            --sign;
        // A statement word or a comparison before the name goes up to the first blank, and a
        // statement before it up to the first colon.
        const QByteArrayView name = TrimBlanks(AfterFirst(AfterFirst(TrimBlanks(rest.first(sign)), ' '), ':'));
        if (!name.contains('"') && !name.contains(')'))
            names.append(name.toByteArray());
        rest = TrimBlanks(rest.sliced(sign + 1));
        if (rest.startsWith(':'))
            rest = TrimBlanks(rest.sliced(1));
    }
    return names;
}

} // namespace qm
