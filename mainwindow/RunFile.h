#pragma once
// Where a code window's program is written before the interpreter runs it, and the switches the
// interpreter is started with.
#include <QString>
#include <QStringList>

namespace qm {

// A path the user has set: not empty, not "no path" (in any letter case), naming an existing file.
bool UsablePath(const QString& path);

struct RunFile {
    QString path;           // the file the interpreter is started on
    QString caption;        // the code window's file, and so its caption, from now on
    QString includeFolder;  // where the program's include files are looked up, ending in "/"
};

// The run file of the code window whose document's file is `filePath`:
// - a window of an existing file runs a copy beside it, the last three characters of its name
//   replaced by "BAK" (demo.bas runs demo.BAK); a window of a file whose name already ends that
//   way runs a copy with ".BAK" added, so the run copy never overwrites the window's own file;
// - an unsaved window (`untitled`: its document has no file, CodeDocument::HasFile) becomes the
//   window of "untitled.bak" in `runFolder`, a folder of the user's own (so that users who share
//   one data folder never run each other's programs), and runs from there; its include files are
//   looked up in `dataFolder`;
// - any other window (its file removed since it was opened) runs from its own path.
// Include files are otherwise looked up beside the run file.
RunFile RunFileFor(const QString& filePath, bool untitled, const QString& dataFolder, const QString& runFolder);

enum class RunMode { Run, Debug, MakeTkn };
// The interpreter's arguments for running, debugging or tokenizing `file`.
QStringList InterpreterArguments(RunMode mode, const QString& file);

} // namespace qm
