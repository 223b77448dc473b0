#pragma once
// How a code window's text becomes a file and back, and the small text files of the data folder.
#include <QByteArray>
#include <QString>

namespace qm {

// A code file holds the text without its trailing line ends, followed by one CR LF.
QByteArray CodeFileBytes(const QByteArray& text);
// The text of a code file: the file's bytes less one final CR LF.
QByteArray CodeFileText(const QByteArray& fileBytes);

// Adds `text` and CR LF at the end of `path`, creating it when missing; false when that failed.
bool AppendToFile(const QString& path, const QByteArray& text);
// The programmer's comments block for new programs.
QString GetComments();
// Makes sure the snippet library exists in the data folder.
void CheckSnippetFiles();
// Moves `name` from the program's folder into the data folder when only the former holds it.
void MoveOnceIntoDataFolder(const QString& name);

} // namespace qm
