#include "core/FileHelpers.h"

#include "platform/safewrite/AtomicFile.h"
#include "core/Globals.h"
#include "platform/FileDialog.h"
#include "platform/safewrite/CacheFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <filesystem>
#include <pwd.h>
#include <system_error>

// The embedded resources live in the static library; register them before first use.
static void InitQuillmereResources()
{
    static const bool done = [] { Q_INIT_RESOURCE(quillmere); return true; }();
    (void)done;
}

namespace qm {

namespace {

std::filesystem::path Native(const QString& path)
{
    return std::filesystem::path(QDir::toNativeSeparators(path).toStdString());
}

bool CopyReplacing(const QString& source, const QString& target)
{
    if (!QFileInfo(source).isFile())
        return false;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = in.readAll();
    if (in.error() != QFile::NoError)
        return false;
    if (!WriteFileAtomically(target, data))
        return false;
    QFile::setPermissions(target, in.permissions());
    return true;
}

// Moves a file over an existing target atomically; across file systems by copy, then delete.
bool MoveReplacing(const QString& source, const QString& target)
{
    if (!QFileInfo(source).isFile() || QFileInfo(target).isDir())
        return false;
    std::error_code ec;
    std::filesystem::rename(Native(source), Native(target), ec);
    if (!ec)
        return true;
    if (ec != std::errc::cross_device_link)
        return false;
    return CopyReplacing(source, target) && QFile::remove(source);
}
} // namespace

FileResult<> CopyAFile(const QString& source, const QString& target)
{
    if (CopyReplacing(source, target))
        return {};
    return CopyFailure(source);
}

FileFailure CopyFailure(const QString& source)
{
    return FileFailure{"Error occurred copying file." + CRLF + source};
}

FileResult<> MoveAFile(const QString& source, const QString& target)
{
    if (MoveReplacing(source, target))
        return {};
    return FileFailure{"Error occurred moving file." + CRLF + source};
}

FileResult<> RenameAFile(const QString& source, const QString& target)
{
    if (MoveReplacing(source, target))
        return {};
    return RenameFailure(source);
}

FileFailure RenameFailure(const QString& source)
{
    return FileFailure{"Error occurred renaming file." + CRLF + source};
}

QString ShowOpenDialog(const QString& filter, const QString& initialFolder, bool multiSelect,
                       bool /*longNames: names are always long here*/, const QString& defaultExt)
{
    FileDialogRequest r = OpenFileRequest("Open File...", filter, initialFolder);
    r.defaultExt = defaultExt;
    r.multiSelect = r.severalFiles = multiSelect;
    return RunFileDialog(r);
}

QString ChosenFile(const QString& answer)
{
    // Tested before the file is looked up: the toolkit refuses a name holding a NUL with a warning.
    if (answer.contains(QChar(0)) || !QFileInfo(answer).isFile())
        return {};
    return answer;
}

QString ShowSaveDialog(const QString& filter, const QString& initialFolder, const QString& ext)
{
    FileDialogRequest r = SaveFileRequest("Save File...", filter, initialFolder);
    r.fileName = "untitled." + ext;
    r.defaultExt = ext;
    return RunFileDialog(r);
}

QString BrowseForFolder()
{
    FileDialogRequest r;
    r.kind = FileDialogRequest::Folder;
    r.prompt = "Select a folder in which to save the Jpeg.dll:";
    r.initialDir = QDir::homePath();
    return RunFileDialog(r);
}

FileResult<QString> GetDataFolder()
{
    // Where the home the program was started with is another user's (root started with a user's
    // environment), the program's own user's home, as the system's list of users gives it, takes
    // the place of the first.
    const passwd* user = ::getpwuid(::geteuid());
    const QString ownData = user ? QFile::decodeName(user->pw_dir) + "/.local/share" : QString();
    const QString bases[] = {QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), ownData,
                             QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                             QCoreApplication::applicationDirPath()};
    QString first;
    for (const QString& base : bases) {
        if (base.isEmpty())
            continue;
        const QString folder = QDir::cleanPath(base + "/Quillmere");
        if (MakeOwnFolder(folder))  // a fresh account may not have its data folder yet
            return folder;
        if (first.isEmpty())
            first = folder;
    }
    return FileFailure{QStringLiteral("Cannot create the folder %1.").arg(QDir::toNativeSeparators(first))};
}

bool SameFile(const QString& a, const QString& b)
{
    const QFileInfo x(a), y(b);
    if (x.exists() && y.exists()) {
        std::error_code ec;
        return std::filesystem::equivalent(Native(a), Native(b), ec);
    }
    return QDir::cleanPath(x.absoluteFilePath()) == QDir::cleanPath(y.absoluteFilePath());
}

QString GetShortPath(const QString& path)
{
    return GetLongPath(path);  // this platform has one form of every path
}

QString GetLongPath(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return QStringLiteral("error");
    return QDir::cleanPath(info.absoluteFilePath());
}

FileResult<> SaveResItemToDisk(int id, const QString& type, const QString& path)
{
    InitQuillmereResources();
    QFile res(QStringLiteral(":/%1/%2").arg(type).arg(id));
    if (!res.open(QIODevice::ReadOnly) || !WriteFileUnlessSame(path, res.readAll()))
        return FileFailure{QStringLiteral("Error creating file in sub SaveResItemToDisk.")};
    return {};
}

} // namespace qm
