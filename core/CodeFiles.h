#pragma once
// How a code window's text becomes a file and back, and the small text files of the data folder.
#include <QByteArray>
#include <QString>

namespace qm {

class frmDocument;

// A code file holds the text without its trailing line ends, followed by one CR LF.
QByteArray CodeFileBytes(const QByteArray& text);
// The text of a code file: the file's bytes less one final CR LF.
QByteArray CodeFileText(const QByteArray& fileBytes);

// Writes the code window's text to `path` (the active code window when `doc` is null). A
// failure is reported and gives false; the window is marked saved only after a good write.
// When the window's own file (`markSaved`) was changed on disk by another program since it was
// loaded or saved here, the user is asked first; a No gives false without a message.
bool SaveAFile(const QString& path, bool markSaved, frmDocument* doc = nullptr);
// True when `path` is the window's own file and another program has changed it since the window
// last loaded or saved it.
bool ChangedOnDisk(const frmDocument& doc, const QString& path);
// Adds `text` and CR LF at the end of `path`, creating it when missing; false when that failed.
bool AppendToFile(const QString& path, const QByteArray& text);
// Fills the code window (the active one when `doc` is null) from `path`; false (after a
// message) when it could not be read.
bool LoadAFile(const QString& path, frmDocument* doc = nullptr);

// The programmer's comments block for new programs.
QString GetComments();
// Makes sure the snippet library exists in the data folder.
void CheckSnippetFiles();
// Moves `name` from the program's folder into the data folder when only the former holds it.
void MoveOnceIntoDataFolder(const QString& name);

} // namespace qm
