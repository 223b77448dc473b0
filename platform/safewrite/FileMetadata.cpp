#include "platform/safewrite/FileMetadata.h"

#include <QList>
#include <cerrno>
#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace qm {

namespace {

constexpr char kAccessList[] = "system.posix_acl_access";

// Every extended attribute of the file behind `old` onto `fd`, and no access list where it has
// none: a new file takes its folder's default list, which would open it to whoever that list
// names. A file system without attributes has none to keep and gives none.
bool CopyAttributes(int old, int fd)
{
    const ssize_t size = ::flistxattr(old, nullptr, 0);
    if (size < 0)
        return errno == ENOTSUP;
    QByteArray names(qsizetype(size), '\0');
    const ssize_t got = ::flistxattr(old, names.data(), size_t(names.size()));
    if (got < 0)
        return false;
    names.truncate(got);
    const QList<QByteArray> attributes = names.split('\0');
    if (!attributes.contains(kAccessList) && ::fremovexattr(fd, kAccessList) != 0 && errno != ENODATA && errno != ENOTSUP)
        return false;
    for (const QByteArray& name : attributes) {
        if (name.isEmpty())
            continue;
        const ssize_t length = ::fgetxattr(old, name.constData(), nullptr, 0);
        if (length < 0)
            return false;
        QByteArray value(qsizetype(length), '\0');
        const ssize_t read = ::fgetxattr(old, name.constData(), value.data(), size_t(value.size()));
        if (read < 0 || ::fsetxattr(fd, name.constData(), value.constData(), size_t(read), 0) != 0)
            return false;
    }
    return true;
}

} // namespace

bool MayBeReplaced(const struct stat& st)
{
    return st.st_nlink <= 1;
}

mode_t RewrittenMode(const struct stat& st)
{
    return st.st_mode & 01777;
}

bool GiveMetadata(int folder, const QByteArray& name, const struct stat& st, int fd)
{
    struct stat now {};
    if (::fstat(fd, &now) != 0)
        return false;
    if ((now.st_uid != st.st_uid || now.st_gid != st.st_gid) && ::fchown(fd, st.st_uid, st.st_gid) != 0)
        return false;
    // The attributes are read from the very file `st` describes, opened without waiting on it.
    const int old = ::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat opened {};
    const bool same = old >= 0 && ::fstat(old, &opened) == 0 && opened.st_dev == st.st_dev && opened.st_ino == st.st_ino;
    const bool copied = same && CopyAttributes(old, fd);
    if (old >= 0)
        ::close(old);
    return copied && ::fchmod(fd, RewrittenMode(st)) == 0;
}

} // namespace qm
