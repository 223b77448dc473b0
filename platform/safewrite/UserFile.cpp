#include "platform/safewrite/UserFile.h"

#include "platform/safewrite/OpenRefusal.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qm {

namespace {
FileFailure UserFileRefusal(const QString& path, const QString& why)
{
    return FileFailure{"The file " + QDir::toNativeSeparators(path) + ' ' + why};
}

// A descriptor of `path` open for reading when it is a regular file of at most `cap` bytes. The file is opened without blocking (a pipe with no writer would wait for one) and
// its kind is checked on the open handle; blocking is restored for the reads. `size` gets the
// file's size as it was opened.
FileResult<int> OpenRegularFile(const QString& path, qint64 cap, qint64* size = nullptr)
{
    const QByteArray name = QFile::encodeName(path);
    const QString notRegular =
        QStringLiteral("is not a regular file (it is a device, pipe or socket), so it was not read.");
    // Opening some devices does something of its own: what is known to be no file is not opened.
    struct stat seen {};
    if (::stat(name.constData(), &seen) == 0 && !S_ISREG(seen.st_mode) && !S_ISDIR(seen.st_mode)) {
        return UserFileRefusal(path, notRegular);
    }
    const int fd = OpenFile(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return UserFileRefusal(path, "could not be opened: " + QString::fromLocal8Bit(std::strerror(errno)) + '.');
    struct stat st {};
    QString why;
    if (::fstat(fd, &st) != 0)
        why = "could not be examined: " + QString::fromLocal8Bit(std::strerror(errno)) + '.';
    else if (S_ISDIR(st.st_mode))
        why = QStringLiteral("is a folder, not a file.");
    else if (!S_ISREG(st.st_mode))
        why = notRegular;
    else if (st.st_size > cap)
        why = QStringLiteral("is larger than the %1 bytes that can be read.").arg(cap);
    else if (const int flags = ::fcntl(fd, F_GETFL); flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        why = "could not be read: " + QString::fromLocal8Bit(std::strerror(errno)) + '.';
    if (why.isEmpty()) {
        if (size)
            *size = st.st_size;
        return fd;
    }
    ::close(fd);
    return UserFileRefusal(path, why);
}
} // namespace

FileResult<> OpenUserFile(const QString& path, qint64 cap, QFile& file)
{
    const FileResult<int> fd = OpenRegularFile(path, cap);
    if (!fd)
        return FileFailure{fd.error()};
    if (file.open(*fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return {};
    ::close(*fd);
    return UserFileRefusal(path, "could not be read: " + file.errorString() + '.');
}

FileResult<QByteArray> ReadUserFile(const QString& path, qint64 cap)
{
    qint64 size = 0;
    const FileResult<int> opened = OpenRegularFile(path, cap, &size);
    if (!opened)
        return FileFailure{opened.error()};
    const int fd = *opened;
    constexpr qint64 kChunk = 1 << 20;
    QByteArray bytes;
    bytes.reserve(qsizetype(size + 1));
    QString why;
    // One byte more than the cap is asked for, so a file that grew past it since it was opened shows.
    for (qint64 room = cap + 1; room > 0;) {
        const qsizetype had = bytes.size();
        // The size the file had is read into the room kept for it; only a file that grew since
        // is read on in chunks.
        const qint64 wanted = had <= size ? size + 1 - had : kChunk;
        bytes.resize(had + qsizetype(std::min(room, wanted)));
        const ssize_t got = ::read(fd, bytes.data() + had, size_t(bytes.size() - had));
        if (got < 0 && errno == EINTR) {
            bytes.resize(had);
            continue;
        }
        if (got < 0) {
            why = "could not be read: " + QString::fromLocal8Bit(std::strerror(errno)) + '.';
            break;
        }
        bytes.resize(had + got);
        room -= got;
        if (got == 0)
            break;
    }
    ::close(fd);
    if (why.isEmpty() && bytes.size() > cap)
        why = QStringLiteral("is larger than the %1 bytes that can be read.").arg(cap);
    if (!why.isEmpty())
        return UserFileRefusal(path, why);
    return bytes;
}

} // namespace qm
