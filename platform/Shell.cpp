#include "platform/Shell.h"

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

bool ShellStart(const QString& program, const QStringList& arguments, const QString& workingDir)
{
    if (Responder())
        return Responder()({ShellCall::Start, program, arguments, workingDir});
    return QProcess::startDetached(program, arguments, workingDir);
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
