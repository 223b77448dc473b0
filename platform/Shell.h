#pragma once
// The seam for starting outside programs and opening documents or web addresses. Programs get
// an argument list, never a command line for a shell. Tests install a recorder.
#include "platform/FileResult.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace qm {

// The form in which a Windows program gets the paths among its arguments (see WindowsPrograms.h).
enum class PathForm { Long, Short };

// How a started program's first window shows: as the program itself shows it, or minimised with
// the focus (a Windows program; a program of this system shows itself as it does).
enum class WindowState { Normal, Minimized };

struct ShellCall {
    enum Kind { Start, Open, StartWine };
    Kind kind = Start;
    QString program;     // the program, or the document or address to open; for StartWine, a program of Wine's own
    QStringList arguments;
    QString workingDir;
    PathForm paths = PathForm::Long;
    WindowState window = WindowState::Normal;
};

using ShellResponder = std::function<bool(const ShellCall&)>;

// Starts a program without waiting for it; refused, with the reason, when it could not be
// started. A Windows program is started through Wine, with the paths among its arguments in
// Windows form (`paths` says which), its window as `window` asks.
FileResult<> ShellStart(const QString& program, const QStringList& arguments = {}, const QString& workingDir = {},
                        PathForm paths = PathForm::Long, WindowState window = WindowState::Normal);
// Starts one of the Windows programs that Wine brings with it (the help viewers "hh.exe" and
// "winhlp32.exe"), by its Windows name, through Wine as ShellStart starts a Windows program.
FileResult<> ShellStartWine(const QString& program, const QStringList& arguments = {}, const QString& workingDir = {});
// Opens a document or address with its default program, started in `workingDir` when one is given;
// false when that failed.
bool ShellOpen(const QString& documentOrUrl, const QString& workingDir = {});
void SetShellResponder(ShellResponder responder);

} // namespace qm
