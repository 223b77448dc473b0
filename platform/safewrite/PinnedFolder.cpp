/*
 * Opens an absolute folder path from the root one part at a time, each as an O_PATH handle. Each
 * folder is checked before its child is opened, and the last is checked after the loop. A link, or
 * a folder whose owner is another user or that others may write without the sticky bit, stops the
 * walk with a reason. The final folder's mode sets `shared`, which OpenEntry then uses to refuse
 * entries owned by others.
 */
#include "platform/safewrite/PinnedFolder.h"

#include "platform/safewrite/PosixIo.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <utility>
#include <unistd.h>

namespace qm {

namespace {

bool Trusted(uid_t owner)
{
    // Only the effective user or root (uid 0) counts.
    return owner == ::geteuid() || owner == 0;
}

// Why no other user may be kept from changing the folder `st` describes; empty where none can.
QString OpenToOthersBecause(const struct stat& st, const QString& shown)
{
    if (!Trusted(st.st_uid))
        return "The folder " + shown + " belongs to another user";
    // 022 is the group and other write bits: mode 0777 is refused, while 01777 (sticky) passes.
    if ((st.st_mode & 022) && !(st.st_mode & S_ISVTX))
        return "Other users may change the folder " + shown;
    return {};
}

bool Shared(const struct stat& st)
{
    // For example, mode 01777 is shared; 0755 and 01755 are not.
    return (st.st_mode & S_ISVTX) && (st.st_mode & 022);
}

} // namespace

PinnedFolder PinnedFolder::Adopt(int fd)
{
    struct stat st {};
    // A failed fstat leaves the handle unshared.
    return PinnedFolder(fd, ::fstat(fd, &st) == 0 && Shared(st));
}

PinnedFolder::PinnedFolder(PinnedFolder&& other) noexcept : fd(other.fd), shared(other.shared)
{
    // The moved-from object holds -1, so its destructor closes nothing.
    other.fd = -1;
}

PinnedFolder::~PinnedFolder()
{
    if (fd >= 0)
        ::close(fd);
}

FileResult<PinnedFolder> PinnedFolder::Open(const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    QString reached = "/";
    // A failed open leaves -1, which is reported at the first part, or after the loop for "/".
    PinnedFolder folder(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC), false);
    for (const QString& part : clean.split('/', Qt::SkipEmptyParts)) {
        struct stat st {};
        if (folder.fd < 0 || ::fstat(folder.fd, &st) != 0)
            return FileFailure{QDir::toNativeSeparators(reached) + ": " + ErrorText(errno)};
        if (const QString why = OpenToOthersBecause(st, QDir::toNativeSeparators(reached)); !why.isEmpty())
            return FileFailure{why};
        const QByteArray name = QFile::encodeName(part);
        reached = QDir(reached).filePath(part);
        // A link gets its own message rather than an open error; a failed fstatat falls through to
        // openat, which reports errno.
        if (::fstatat(folder.fd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
            return FileFailure{QDir::toNativeSeparators(reached) + " is a link"};
        PinnedFolder next(::openat(folder.fd, name.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC), false);
        if (next.fd < 0)
            return FileFailure{QDir::toNativeSeparators(reached) + ": " + ErrorText(errno)};
        // After the swap, `next` holds the parent, which its destructor closes.
        std::swap(folder.fd, next.fd);
    }
    // For "/a/b", the loop checks "/" and "/a"; "/a/b" is checked only here.
    struct stat st {};
    if (folder.fd < 0 || ::fstat(folder.fd, &st) != 0)
        return FileFailure{QDir::toNativeSeparators(reached) + ": " + ErrorText(errno)};
    if (const QString why = OpenToOthersBecause(st, QDir::toNativeSeparators(reached)); !why.isEmpty())
        return FileFailure{why};
    folder.shared = Shared(st);
    return folder;
}

int PinnedFolder::OpenEntry(const QByteArray& name, int flags, struct stat& st) const
{
    const int entry = ::openat(fd, name.constData(), flags | O_NOFOLLOW | O_CLOEXEC);
    if (entry < 0)
        return -1;
    // In a shared folder, an entry owned by another user is closed and reported as EPERM.
    if (::fstat(entry, &st) != 0 || (shared && !Trusted(st.st_uid))) {
        ::close(entry);
        errno = EPERM;
        return -1;
    }
    return entry;
}

} // namespace qm
