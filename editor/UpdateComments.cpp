/*
 * Builds the update block as ANSI bytes through ToAnsi, and finds include lines by searching them
 * without regard to case.
 */
#include "editor/UpdateComments.h"

#include "core/Ansi.h"
#include "editor/LineText.h"

namespace qm {

QByteArray UpdateBlock(const QString& date, const QString& comment, bool atDocumentStart)
{
    const QByteArray block = "'Last Update: " + ToAnsi(date) + "\r\n' " + ToAnsi(comment) + "\r\n\r\n";
    return atDocumentStart ? block : "\r\n" + block;
}

bool IsIncludeLine(QByteArrayView line)
{
    return ContainsNoCase(line, "'include");
}

} // namespace qm
