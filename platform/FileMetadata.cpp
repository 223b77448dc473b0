#include "platform/FileMetadata.h"

#include <QList>
#include <cerrno>
#include <sys/xattr.h>
#include <unistd.h>

namespace qm {

namespace {

constexpr char kAccessList[] = "system.posix_acl_access";

// Every extended attribute of `oldPath` (never through a link) onto `fd`, and no access list
// where it has none: a new file takes its folder's default list, which would open it to whoever
// that list names. A file system without attributes has none to keep and gives none.
bool CopyAttributes(const QByteArray& oldPath, int fd)
{
    const ssize_t size = ::llistxattr(oldPath.constData(), nullptr, 0);
    if (size < 0)
        return errno == ENOTSUP;
    QByteArray names(qsizetype(size), '\0');
    const ssize_t got = ::llistxattr(oldPath.constData(), names.data(), size_t(names.size()));
    if (got < 0)
        return false;
    names.truncate(got);
    const QList<QByteArray> attributes = names.split('\0');
    if (!attributes.contains(kAccessList) && ::fremovexattr(fd, kAccessList) != 0 && errno != ENODATA && errno != ENOTSUP)
        return false;
    for (const QByteArray& name : attributes) {
        if (name.isEmpty())
            continue;
        const ssize_t length = ::lgetxattr(oldPath.constData(), name.constData(), nullptr, 0);
        if (length < 0)
            return false;
        QByteArray value(qsizetype(length), '\0');
        const ssize_t read = ::lgetxattr(oldPath.constData(), name.constData(), value.data(), size_t(value.size()));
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

bool GiveMetadata(const QByteArray& oldPath, const struct stat& st, int fd)
{
    struct stat now {};
    if (::fstat(fd, &now) != 0)
        return false;
    if ((now.st_uid != st.st_uid || now.st_gid != st.st_gid) && ::fchown(fd, st.st_uid, st.st_gid) != 0)
        return false;
    return CopyAttributes(oldPath, fd) && ::fchmod(fd, RewrittenMode(st)) == 0;
}

} // namespace qm
