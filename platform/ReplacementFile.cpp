#include "platform/ReplacementFile.h"

#include "platform/OpenRefusal.h"
#include "platform/PosixIo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qm {

namespace {

constexpr int MaxLinks = 40;

QByteArray Encoded(const QString& path)
{
    return QFile::encodeName(path);
}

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

QString NotRegular(const QString& path, const QString& target, mode_t mode)
{
    const QString what = KindOf(mode) + QStringLiteral(", not a regular file");
    if (QFileInfo(path).absoluteFilePath() == target)
        return QDir::toNativeSeparators(target) + " is " + what + '.';
    return QDir::toNativeSeparators(path) + " leads to " + QDir::toNativeSeparators(target) + ", which is " + what +
           '.';
}

} // namespace

FileResult<QString> WriteTarget(const QString& path)
{
    QString target = QFileInfo(path).absoluteFilePath();
    for (int links = 0;; ++links) {
        struct stat st {};
        if (::lstat(Encoded(target).constData(), &st) != 0 || S_ISREG(st.st_mode))
            return target;  // a new file, or one whose folder the write itself reports on
        if (!S_ISLNK(st.st_mode))
            return FileFailure{NotRegular(path, target, st.st_mode)};
        QByteArray link(qsizetype(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlink(Encoded(target).constData(), link.data(), size_t(link.size()));
        if (links == MaxLinks || n < 0 || n >= link.size()) {
            const int why = links == MaxLinks ? ELOOP : n < 0 ? errno : EIO;
            return FileFailure{QDir::toNativeSeparators(path) + ": " + ErrorText(why)};
        }
        link.truncate(n);
        target = QDir(QFileInfo(target).absolutePath()).absoluteFilePath(QFile::decodeName(link));
    }
}

ReplacementFile::~ReplacementFile()
{
    Discard();
}

void ReplacementFile::Discard()
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
    if (!temporary.isEmpty())
        ::unlink(Encoded(temporary).constData());
    temporary.clear();
}

FileResult<> ReplacementFile::Open(const QString& path)
{
    Discard();
    refused = false;
    const FileResult<QString> found = WriteTarget(path);
    if (!found)
        return FileFailure{found.error()};
    target = *found;
    struct stat st {};
    const bool exists = ::stat(Encoded(target).constData(), &st) == 0;
    const mode_t mode = exists ? st.st_mode & 07777 : 0666;
    // Renaming a new file over the old one would pass over a read-only mark: a file that may not
    // be written stays as it is.
    if (exists) {
        if (const FileResult<> writable = OpensForWriting(target); !writable)
            return writable;
    }
    const QFileInfo info(target);
    const QString stem = info.absolutePath() + "/." + info.fileName().left(32) + '.';
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = stem + QString::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
        fd = ::open(Encoded(temporary).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST) {
            const int why = errno;
            temporary.clear();
            refused = why == EACCES || why == EPERM;
            return FileFailure{ErrorText(why)};
        }
    }
    if (fd < 0) {
        temporary.clear();
        return FileFailure{ErrorText(EEXIST)};
    }
    if (exists)
        (void)::fchmod(fd, mode);  // the creation mask must not narrow the old file's permissions
    return {};
}

FileResult<> ReplacementFile::Write(const QByteArray& data)
{
    if (fd < 0)
        return FileFailure{ErrorText(EBADF)};
    if (WriteAllTo(fd, data.constData(), data.size()))
        return {};
    const QString why = ErrorText(errno);
    Discard();
    return FileFailure{why};
}

FileResult<> ReplacementFile::Commit(FileSync sync)
{
    if (fd < 0)
        return FileFailure{ErrorText(EBADF)};
    const bool synced = sync == FileSync::Later || ::fsync(fd) == 0;
    int why = errno;
    const bool closed = ::close(fd) == 0;
    fd = -1;
    if (synced && !closed)
        why = errno;
    if (!synced || !closed) {
        Discard();
        return FileFailure{ErrorText(why)};
    }
    // The target may have changed since it was looked at: only a regular file is replaced.
    struct stat st {};
    if (::lstat(Encoded(target).constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
        Discard();
        return FileFailure{NotRegular(target, target, st.st_mode)};
    }
    if (::rename(Encoded(temporary).constData(), Encoded(target).constData()) != 0) {
        why = errno;
        Discard();
        return FileFailure{ErrorText(why)};
    }
    temporary.clear();
    if (sync == FileSync::ToDisk && !SyncFolder(QFileInfo(target).absolutePath()))
        return FileFailure{"The file was written, but its folder could not be synced: " + ErrorText(errno)};
    return {};
}

} // namespace qm
