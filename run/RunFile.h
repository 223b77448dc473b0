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

// The run file of the code window whose document's file is `filePath`, which is never that file:
// - a window runs a copy beside its file, whether the file exists or was removed since it was
//   opened, the last three characters of its name replaced by "BAK" (demo.bas runs demo.BAK,
//   old.bak runs old.BAK); where that is the window's own file (the same device and inode: the
//   name itself, the name in another letter case on a volume that ignores case, or a link to it)
//   ".BAK" is added until it is not (old.BAK runs old.BAK.BAK);
// - an unsaved window (`untitled`: its document has no file, CodeDocument::HasFile) becomes the
//   window of "untitled.bak" in `runFolder`, a folder of the user's own (so that users who share
//   one data folder never run each other's programs), and runs a copy beside it; a later Save
//   writes that file. Such a window's include files are looked up in `dataFolder`.
// Include files are otherwise looked up beside the run file.
RunFile RunFileFor(const QString& filePath, bool untitled, const QString& dataFolder, const QString& runFolder);

enum class RunMode { Run, Debug, MakeTkn };
// The interpreter's arguments for running, debugging or tokenizing `file`.
QStringList InterpreterArguments(RunMode mode, const QString& file);

} // namespace qm
