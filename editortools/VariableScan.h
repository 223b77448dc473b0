#pragma once
// The variables viewer's scan of one line: a quick look for assignments by their equals signs,
// with no knowledge of the language's grammar. Text is the editor's bytes.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace qm {

// The names assigned on `line` (its text without the line end), left to right. The same name is
// returned once for each assignment; an empty name counts too.
QList<QByteArray> ScanAssignments(QByteArrayView line);

} // namespace qm
