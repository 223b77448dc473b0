#include "platform/WriteTarget.h"

#include "platform/PosixIo.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace qm {

namespace {

constexpr int MaxLinks = 40;

QString KindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    if (S_ISFIFO(mode))
        return QStringLiteral("a FIFO");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("something else");
}

// The name split at its last separator, as text: the folder part keeps every "..", which only
// the file system may resolve (after a linked folder, ".." is the link's real parent).
struct Split {
    QByteArray folder;
    QByteArray name;
};

Split SplitName(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return {".", path};
    return {slash == 0 ? QByteArray("/") : path.left(slash), path.mid(slash + 1)};
}

// The folder's real name, every link and ".." in it resolved by the file system.
FileResult<QByteArray> RealFolder(const QByteArray& folder, const QString& path)
{
    char real[PATH_MAX];
    if (!::realpath(folder.constData(), real))
        return FileFailure{QDir::toNativeSeparators(path) + ": " + ErrorText(errno)};
    return QByteArray(real);
}

// The kernel's rule for links in shared folders: in a sticky folder that everyone may write, a
// link is followed only when this user or the folder's owner made it.
bool MayFollow(const struct stat& link, const QByteArray& folder)
{
    struct stat dir {};
    if (::stat(folder.constData(), &dir) != 0)
        return false;
    const bool shared = (dir.st_mode & S_ISVTX) && (dir.st_mode & S_IWOTH);
    return !shared || link.st_uid == ::geteuid() || link.st_uid == dir.st_uid;
}

} // namespace

QString NotRegular(const QString& path, const QString& target, unsigned mode)
{
    const QString what = KindOf(mode_t(mode)) + QStringLiteral(", not a regular file");
    if (QDir::cleanPath(path) == target)
        return QDir::toNativeSeparators(target) + " is " + what + '.';
    return QDir::toNativeSeparators(path) + " leads to " + QDir::toNativeSeparators(target) + ", which is " + what +
           '.';
}

FileResult<QString> WriteTarget(const QString& path)
{
    // The process's working folder is not the program's current folder: a relative name is a
    // caller's mistake, never a file to guess at.
    if (!QDir::isAbsolutePath(path))
        return FileFailure{QDir::toNativeSeparators(path) + " is not a full path, so it is not written."};
    QByteArray name = QFile::encodeName(path);
    for (int links = 0;; ++links) {
        const Split split = SplitName(name);
        const FileResult<QByteArray> folder = RealFolder(split.folder, path);
        if (!folder)
            return FileFailure{folder.error()};
        const QByteArray target = (*folder == "/" ? QByteArray() : *folder) + '/' + split.name;
        const QString decoded = QFile::decodeName(target);
        struct stat st {};
        if (::lstat(target.constData(), &st) != 0 || S_ISREG(st.st_mode))
            return decoded;  // a new file, or one whose folder the write itself reports on
        if (!S_ISLNK(st.st_mode))
            return FileFailure{NotRegular(path, decoded, st.st_mode)};
        if (!MayFollow(st, *folder))
            return FileFailure{QDir::toNativeSeparators(path) + " is a link in a shared folder that another user made, "
                                                                "so it is not followed."};
        QByteArray link(qsizetype(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlink(target.constData(), link.data(), size_t(link.size()));
        if (links == MaxLinks || n <= 0 || n >= link.size()) {
            const int why = links == MaxLinks ? ELOOP : n < 0 ? errno : EIO;
            return FileFailure{QDir::toNativeSeparators(path) + ": " + ErrorText(why)};
        }
        link.truncate(n);
        name = link.startsWith('/') ? link : *folder + '/' + link;
    }
}

} // namespace qm
