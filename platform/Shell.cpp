#include "platform/Shell.h"

#include "platform/WindowsPrograms.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace qm {

namespace {
ShellResponder& Responder()
{
    static ShellResponder r;
    return r;
}
} // namespace

void SetShellResponder(ShellResponder responder)
{
    Responder() = std::move(responder);
}

bool ShellStart(const QString& program, const QStringList& arguments, const QString& workingDir, QString* failure,
                PathForm paths)
{
    if (Responder()) {
        const bool started = Responder()({ShellCall::Start, program, arguments, workingDir, paths});
        if (!started && failure)
            *failure = "The start was refused.";
        return started;
    }
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (IsWindowsProgram(program)) {
        const std::optional<ProgramStart> wine = StartThroughWine(program, arguments, paths, failure);
        if (!wine)
            return false;
        process.setProgram(wine->program);
        process.setArguments(wine->arguments);
    }
    process.setWorkingDirectory(workingDir);
    if (process.startDetached())
        return true;
    if (failure)
        *failure = process.errorString();
    return false;
}

bool ShellOpen(const QString& documentOrUrl)
{
    if (Responder())
        return Responder()({ShellCall::Open, documentOrUrl, {}, {}});
    const QUrl url = QFileInfo::exists(documentOrUrl) ? QUrl::fromLocalFile(documentOrUrl)
                                                      : QUrl::fromUserInput(documentOrUrl);
    return QDesktopServices::openUrl(url);
}

} // namespace qm
