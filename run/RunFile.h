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
// - a window with a file runs a copy beside it, whether the file exists or was removed since it
//   was opened, the last three characters of its name replaced by "BAK" (demo.bas runs demo.BAK,
//   old.bak runs old.BAK); where that is the window's own file (the same device and inode: the
//   name itself, the name in another letter case on a volume that ignores case, or a link to it)
//   ".BAK" is added until it is not (old.BAK runs old.BAK.BAK);
// - an unsaved window (`untitled`: its document has no file, CodeDocument::HasFile) becomes the
//   window of "untitled.bak" in `dataFolder`, the user's own, and that file is the run file: the
//   run copy of unsaved code is the window's own file, which a later Save writes too, and every
//   unsaved window that is run shares it. Once that file exists the window runs a copy beside it
//   as any other window does (untitled.BAK).
// Include files are looked up beside the run file.
RunFile RunFileFor(const QString& filePath, bool untitled, const QString& dataFolder);

enum class RunMode { Run, Debug, MakeTkn };
// The interpreter's arguments for running, debugging or tokenizing `file`.
QStringList InterpreterArguments(RunMode mode, const QString& file);

} // namespace qm
