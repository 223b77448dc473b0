/*
 * Checks and makes the folders the program keeps for its own use. MakeOwnFolder walks up to the
 * nearest existing folder, refuses any path below a folder owned by neither this user nor root,
 * then makes the missing folders from the top down. MakeCacheFolder builds on it, narrowing the
 * folder to 0700 and ending with NotPrivateBecause, which uses lstat so a link is never followed.
 */
#include "platform/safewrite/CacheFolder.h"

#include "platform/safewrite/PosixIo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace qm {

namespace {

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

// Ownership is tested against the effective user id, and only the group- and other-write bits
// (022) count, so a folder others may read still passes.
QString NotOwnBecause(const struct stat& st, const QString& what)
{
    if (st.st_uid != ::geteuid())
        return what + " belongs to another user";
    if (st.st_mode & 022)
        return "other users may change " + what;
    return {};
}

QString BackupCacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

QString NotPrivateBecause(const QString& folder)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(folder).constData(), &st) != 0)
        return Shown(folder) + ": " + ErrorText(errno);
    if (S_ISLNK(st.st_mode))
        return "the folder " + Shown(folder) + " is a link";
    if (!S_ISDIR(st.st_mode))
        return Shown(folder) + " is no folder";
    return NotOwnBecause(st, "the folder " + Shown(folder));
}

FileResult<> MakeOwnFolder(const QString& folder, mode_t mode)
{
    QStringList missing;
    // Example: for /home/u/.cache/app/backups where only /home/u/.cache exists, the walk ends with
    // existing /home/u/.cache and missing [/home/u/.cache/app, /home/u/.cache/app/backups],
    // outermost first.
    QString existing = QDir::cleanPath(folder);
    struct stat st {};
    while (::stat(QFile::encodeName(existing).constData(), &st) != 0) {
        if (errno != ENOENT || existing == "/")
            return FileFailure{Shown(existing) + ": " + ErrorText(errno)};
        missing.prepend(existing);
        existing = QFileInfo(existing).absolutePath();
    }
    // These two checks apply only when the folder itself already exists.
    if (missing.isEmpty() && !S_ISDIR(st.st_mode))
        return FileFailure{Shown(folder) + " is no folder."};
    if (missing.isEmpty() && st.st_uid != ::geteuid())
        return FileFailure{"The folder " + Shown(folder) + " belongs to another user."};
    // Nothing is made or used below a folder of another user's (a home that is not this user's,
    // which root may be started with): that is the other user's to fill.
    for (QString above = existing;; above = QFileInfo(above).absolutePath()) {
        // Root-owned folders such as / and /home pass; an ancestor whose stat fails is not judged.
        if (::stat(QFile::encodeName(above).constData(), &st) == 0 && st.st_uid != ::geteuid() && st.st_uid != 0)
            return FileFailure{"The folder " + Shown(folder) + (missing.isEmpty() ? " is in " : " is not made in ") +
                               Shown(above) + ", which belongs to another user."};
        if (above == "/")
            break;
    }
    for (const QString& name : missing)
        if (::mkdir(QFile::encodeName(name).constData(), mode) != 0 && errno != EEXIST)
            return FileFailure{Shown(name) + ": " + ErrorText(errno)};
    return {};
}

FileResult<> MakeCacheFolder(const QString& folder)
{
    if (FileResult<> made = MakeOwnFolder(folder, 0700); !made)
        return made;
    const QByteArray name = QFile::encodeName(folder);
    struct stat st {};
    // Only this user's own real folder is narrowed, and the chmod result is ignored: the check
    // below rejects the folder only if group or others may still write to it.
    if (::lstat(name.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077))
        ::chmod(name.constData(), 0700);
    // The reason gets a capital and a full stop: "the folder X is a link" becomes "The folder X is
    // a link.".
    if (const QString why = NotPrivateBecause(folder); !why.isEmpty())
        return FileFailure{why.left(1).toUpper() + why.mid(1) + '.'};
    return {};
}

} // namespace qm
