/*
 * Wraps plain system calls in loops that move every byte. They retry on EINTR and turn a zero-byte
 * result into a failure with errno set. RewriteWhole chains seek, write, truncate and fsync,
 * stopping at the first failure. The folder sync helpers count EINVAL and EBADF as success.
 */
#include "platform/safewrite/PosixIo.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qm {

bool WriteAllTo(int fd, const char* data, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size_t(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

bool RewriteWhole(int fd, const QByteArray& data)
{
    // The truncate drops any old tail: a 10-byte file rewritten with 4 bytes ends at byte 4.
    return ::lseek(fd, 0, SEEK_SET) == 0 && WriteAllTo(fd, data.constData(), data.size()) &&
           ::ftruncate(fd, data.size()) == 0 && ::fsync(fd) == 0;
}

std::optional<QByteArray> ReadAllFrom(int fd, qint64 cap)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0 || ::lseek(fd, 0, SEEK_SET) != 0)
        return std::nullopt;
    // The size is checked against `cap` before anything is allocated.
    if (st.st_size > cap) {
        errno = EFBIG;
        return std::nullopt;
    }
    // Every byte is filled by the loop, or the result is dropped.
    QByteArray bytes(qsizetype(st.st_size), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0) {  // shorter than it said
            errno = EIO;
            return std::nullopt;
        }
        done += n;
    }
    return bytes;
}

bool SyncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = SyncFolderAt(fd);
    // The error is kept because close may overwrite errno.
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

bool SyncFolderAt(int fd)
{
    // EINVAL comes from file systems that cannot sync folders; EBADF comes from O_PATH handles.
    return ::fsync(fd) == 0 || errno == EINVAL || errno == EBADF;
}

QString ErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace qm
