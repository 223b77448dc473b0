#pragma once
// The dated update-comment block that a code window writes below its program's include lines
// when it closes with the update-comments option on.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace qm {

// "'Last Update: <date>", "' <comment>" and an empty line, each ended by CR LF; preceded by CR LF
// (an empty line after the include lines) unless it goes at the very start of the document.
QByteArray UpdateBlock(const QString& date, const QString& comment, bool atDocumentStart);
// Whether a line counts as one of the include lines the block goes below ("'include" anywhere).
bool IsIncludeLine(QByteArrayView line);

} // namespace qm
