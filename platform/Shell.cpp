/*
 * Routes every program start and document open either to an installed responder, which answers in
 * place of the system, or to the system itself. A program whose header marks it as a Windows
 * program is turned by StartThroughWine into a Wine command line and then started detached, like
 * any other program. Documents and addresses go to the desktop opener. The responder is one
 * function-local static shared by all calls, so setting it changes every later call.
 */
#include "platform/Shell.h"

#include "platform/WindowsPrograms.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace qm {

namespace {
ShellResponder& Responder()
{
    // Created on first call and empty until SetShellResponder sets it. An empty std::function
    // tests false, which is what sends calls to the system.
    static ShellResponder r;
    return r;
}

FileResult<> StartDetached(const QString& program, const QStringList& arguments, const QString& workingDir)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingDir);
    // startDetached gives its failure only through errorString, which becomes the reason handed
    // back.
    if (!process.startDetached())
        return FileFailure{process.errorString()};
    return {};
}

FileResult<> StartThroughWineDetached(const QString& program, const QStringList& arguments, const QString& workingDir,
                                      PathForm paths, WindowState window)
{
    // Wine's refusals, such as Wine not installed or its 32-bit half missing, come back as the
    // reason, and nothing is started.
    const FileResult<ProgramStart> wine = StartThroughWine(program, arguments, paths, window);
    if (!wine)
        return FileFailure{wine.error()};
    return StartDetached(wine->program, wine->arguments, workingDir);
}
} // namespace

void SetShellResponder(ShellResponder responder)
{
    // An empty responder puts the real starting back.
    Responder() = std::move(responder);
}

FileResult<> ShellStart(const QString& program, const QStringList& arguments, const QString& workingDir,
                        PathForm paths, WindowState window)
{
    // While a responder is set it answers every start. False from it is a refusal with a fixed
    // reason, and nothing runs.
    if (Responder()) {
        if (!Responder()({ShellCall::Start, program, arguments, workingDir, paths, window}))
            return FileFailure{QStringLiteral("The start was refused.")};
        return {};
    }
    // The test reads the file's header, not its extension, so a renamed Windows program still goes
    // through Wine.
    if (IsWindowsProgram(program))
        return StartThroughWineDetached(program, arguments, workingDir, paths, window);
    return StartDetached(program, arguments, workingDir);
}

FileResult<> ShellStartWine(const QString& program, const QStringList& arguments, const QString& workingDir)
{
    if (Responder()) {
        if (!Responder()({ShellCall::StartWine, program, arguments, workingDir}))
            return FileFailure{QStringLiteral("The start was refused.")};
        return {};
    }
    // The program is a Windows name such as hh.exe rather than a file here, so the header test is
    // skipped. Long paths and a normal window are used.
    return StartThroughWineDetached(program, arguments, workingDir, PathForm::Long, WindowState::Normal);
}

bool ShellOpen(const QString& documentOrUrl, const QString& workingDir)
{
    if (Responder())
        return Responder()({ShellCall::Open, documentOrUrl, {}, workingDir});
    // An existing file becomes a file URL, so its name is never taken for an address. Anything
    // else is parsed as user input, such as a web address.
    const QUrl url = QFileInfo::exists(documentOrUrl) ? QUrl::fromLocalFile(documentOrUrl)
                                                      : QUrl::fromUserInput(documentOrUrl);
    // The desktop's opener starts the document's program in the folder it is itself started in,
    // which is this program's own for as long as the call takes.
    const QString before = QDir::currentPath();
    // Only a successful change is undone afterwards. An empty workingDir leaves the current folder
    // as it is.
    const bool moved = !workingDir.isEmpty() && QDir::setCurrent(workingDir);
    const bool opened = QDesktopServices::openUrl(url);
    if (moved)
        QDir::setCurrent(before);
    return opened;
}

} // namespace qm
