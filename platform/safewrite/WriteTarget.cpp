#include "platform/safewrite/WriteTarget.h"

#include "platform/safewrite/PosixIo.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <utility>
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

bool Trusted(uid_t owner)
{
    return owner == ::geteuid() || owner == 0;
}

// Whether no other user can put a link of their own in place of `link` in the folder `folder`:
// the folder is this user's or root's, and no one else may add to it, or only as the owner of what
// they add (a sticky folder) while the link is this user's or root's.
bool NoOtherUserCanChange(const struct stat& folder, const struct stat& link)
{
    if (!Trusted(folder.st_uid))
        return false;
    return !(folder.st_mode & 022) || ((folder.st_mode & S_ISVTX) && Trusted(link.st_uid));
}

QByteArray Joined(const QByteArray& folder, const QByteArray& name)
{
    return (folder == "/" ? QByteArray() : folder) + '/' + name;
}

QByteArray Parent(const QByteArray& folder)
{
    const qsizetype slash = folder.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : folder.left(slash);
}

// A folder handle that closes itself.
class Handle {
public:
    explicit Handle(int fd) : fd(fd) {}
    ~Handle()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    int get() const { return fd; }
    void Reset(int next)
    {
        if (fd >= 0)
            ::close(fd);
        fd = next;
    }
    int Release() { return std::exchange(fd, -1); }

private:
    int fd;
};

int OpenRoot()
{
    return ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// The folder behind `fd` held for the write: readable where it may be read, so that it can be
// synced.
PinnedFolder Held(Handle& folder)
{
    const int readable = ::openat(folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return PinnedFolder::Adopt(readable >= 0 ? readable : folder.Release());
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

FileResult<WritePlace> WriteTarget(const QString& path)
{
    // The process's working folder is not the program's current folder: a relative name is a
    // caller's mistake, never a file to guess at.
    if (!QDir::isAbsolutePath(path))
        return FileFailure{QDir::toNativeSeparators(path) + " is not a full path, so it is not written."};
    const auto failed = [&path](int error) { return FileFailure{QDir::toNativeSeparators(path) + ": " + ErrorText(error)}; };
    QList<QByteArray> rest = QFile::encodeName(path).split('/');  // the names still to look up
    QByteArray reached = "/";                                        // the folder held, by its real name
    Handle folder(OpenRoot());
    for (int links = 0;;) {
        while (!rest.isEmpty() && (rest.first().isEmpty() || rest.first() == "."))
            rest.removeFirst();
        if (folder.get() < 0)
            return failed(errno);
        if (rest.isEmpty())
            return FileFailure{NotRegular(path, QFile::decodeName(reached), S_IFDIR)};
        const QByteArray name = rest.takeFirst();
        const bool last = std::all_of(rest.cbegin(), rest.cend(),
                                      [](const QByteArray& part) { return part.isEmpty() || part == "."; });
        const QByteArray at = Joined(reached, name);
        struct stat st {};
        if (name == "..") {
            st.st_mode = S_IFDIR;
        } else if (::fstatat(folder.get(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT && last)  // a new file
                return WritePlace{QFile::decodeName(at), Held(folder), name};
            return failed(errno);
        }
        if (S_ISLNK(st.st_mode)) {
            struct stat dir {};
            if (::fstat(folder.get(), &dir) != 0)
                return failed(errno);
            if (!NoOtherUserCanChange(dir, st))
                return FileFailure{QDir::toNativeSeparators(path) + " leads through the link " +
                                   QDir::toNativeSeparators(QFile::decodeName(at)) +
                                   ", which another user can change, so it is not followed."};
            QByteArray link(qsizetype(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
            const ssize_t n = ::readlinkat(folder.get(), name.constData(), link.data(), size_t(link.size()));
            if (++links > MaxLinks || n <= 0 || n >= link.size())
                return failed(links > MaxLinks ? ELOOP : n < 0 ? errno : EIO);
            link.truncate(n);
            rest = link.split('/') + rest;
            if (link.startsWith('/')) {
                folder.Reset(OpenRoot());
                reached = "/";
            }
            continue;
        }
        if (last && S_ISREG(st.st_mode))
            return WritePlace{QFile::decodeName(at), Held(folder), name};
        if (last || !S_ISDIR(st.st_mode))
            return last ? FileFailure{NotRegular(path, QFile::decodeName(at), st.st_mode)} : failed(ENOTDIR);
        folder.Reset(::openat(folder.get(), name.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        reached = name == ".." ? Parent(reached) : at;
    }
}

} // namespace qm
