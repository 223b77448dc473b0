#pragma once
// Windows programs on this system: recognised by their header, not their name, and started through
// Wine with the paths among their arguments as Wine shows them to Windows programs (a drive letter
// and backslashes). The shell seam uses these for every program it starts.
#include "platform/Shell.h"

#include <QDir>
#include <QString>
#include <QStringList>

namespace qm {

// Whether `path` is a regular file that starts with an MZ header whose new-header offset
// points at a "PE\0\0" signature (a Windows program or library, not a bare DOS program).
bool IsWindowsProgram(const QString& path);

// The folder where Debian keeps the loaders of Wine's two halves, beside the Wine `wine` (the path
// of its command): "wine" starts 32-bit programs, "wine64" 64-bit ones. Other ways of installing
// Wine keep their loaders elsewhere.
QDir WineLoaders(const QString& wine);
// Whether the Wine `wine` lacks its 32-bit half, which 32-bit Windows programs need: without it,
// only the 64-bit loader is among Debian's loaders. Wine installed otherwise is taken as complete.
bool WineLacks32BitHalf(const QString& wine);

// The Wine prefix in force: WINEPREFIX when set, else ~/.wine.
QString WinePrefix();

// The long Windows form of `path` in `prefix`: the drive of the prefix's dosdevices whose folder
// is the path's nearest enclosing folder (the first letter where several name the same folder),
// its letter in capitals, then the rest of the path with backslashes. A prefix without a drive
// list yet has the one Wine makes for everything, Z: for "/".
QString WindowsPath(const QString& path, const QString& prefix = WinePrefix());

struct ProgramStart {
    QString program;
    QStringList arguments;
};

// How to start the Windows program `program` (its file, or the Windows name of a program Wine
// brings, such as "hh.exe") through Wine: Wine with the program and its arguments, each argument that is an absolute path of an existing file or folder in Windows
// form (the short 8.3 form, as Wine makes it, with PathForm::Short). A minimised window goes
// through Wine's own start command ("start /min" and the program in Windows form), which starts
// the program in the same folder with its window minimised and active. Refused when Wine is not
// installed, or a 32-bit program meets a Wine without its 32-bit half, saying so and how to install
// what is missing (or, where the kernel runs no 32-bit programs, that none can run here).
FileResult<ProgramStart> StartThroughWine(const QString& program, const QStringList& arguments, PathForm paths,
                                          WindowState window = WindowState::Normal);

} // namespace qm
