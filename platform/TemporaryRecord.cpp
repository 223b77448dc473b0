/*
 * Each TemporaryRecord holds an open, exclusively locked file in the cache's temporaries folder
 * that names a temporary's device, inode and path. The lock lasts while the record is kept, and
 * Drop unlinks and closes it. At start, SweepStaleTemporaries walks that folder and takes each
 * record whose lock it can win without waiting, which means its maker has ended. It removes the
 * named file only where that name still gives the same device and inode, and deletes the record
 * either way.
 */
#include "platform/TemporaryRecord.h"

#include "platform/CacheFolder.h"
#include "platform/PinnedFolder.h"
#include "platform/PosixIo.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace qm {

namespace {

QString RecordFolder()
{
    return BackupCacheFolder() + "/temporaries";
}

// "<device> <inode> <path percent-encoded>".
QByteArray RecordOf(const QByteArray& path, const struct stat& st)
{
    // Example: device 2049, inode 12 and path "/a b/t" give "2049 12 /a%20b/t\n". Percent-encoding
    // stops a space in the path from adding a field, while slashes stay as they are.
    return QByteArray::number(quint64(st.st_dev)) + ' ' + QByteArray::number(quint64(st.st_ino)) + ' ' +
           path.toPercentEncoding("/") + '\n';
}

// Removes the temporary a record names, where it is still that file and no other user may
// change the way to it.
void RemoveRecorded(const QByteArray& record)
{
    const QList<QByteArray> fields = record.trimmed().split(' ');
    bool dev = false, ino = false;
    // A short or damaged record, one without exactly three fields, is ignored.
    if (fields.size() != 3)
        return;
    const quint64 device = fields[0].toULongLong(&dev), inode = fields[1].toULongLong(&ino);
    const QString path = QFile::decodeName(QByteArray::fromPercentEncoding(fields[2]));
    if (!dev || !ino || !path.startsWith('/'))
        return;
    const QFileInfo info(path);
    // The entry is then opened and unlinked relative to this folder's handle rather than by its
    // full path, so the check and the removal act in the same folder.
    const FileResult<PinnedFolder> folder = PinnedFolder::Open(info.absolutePath());
    if (!folder)
        return;
    const QByteArray name = QFile::encodeName(info.fileName());
    struct stat st {};
    // O_NONBLOCK keeps an open of a FIFO found at the name from blocking; such a file then fails
    // the regular-file test.
    const int fd = folder->OpenEntry(name, O_RDONLY | O_NONBLOCK, st);
    if (fd < 0)
        return;
    // Only the very file recorded is unlinked; a file given that name since has another inode.
    if (S_ISREG(st.st_mode) && quint64(st.st_dev) == device && quint64(st.st_ino) == inode)
        ::unlinkat(folder->Handle(), name.constData(), 0);
    ::close(fd);
}

} // namespace

TemporaryRecord::~TemporaryRecord()
{
    Drop();
}

bool TemporaryRecord::Make(const QByteArray& path, const struct stat& st)
{
    // Making a new record drops the old one, so one object never holds two.
    Drop();
    if (!MakeCacheFolder(BackupCacheFolder()) || !MakeCacheFolder(RecordFolder()))
        return false;
    // With O_EXCL, a random base-36 name is retried only when it clashes with an existing one, and
    // any other error stops at once. After 100 clashes fd stays -1 and Make fails.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        record = QFile::encodeName(RecordFolder()) + '/' +
                 QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        fd = ::open(record.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    const QByteArray bytes = RecordOf(path, st);
    // The lock, held until Drop closes the descriptor, is what shows a sweep that the maker still
    // runs.
    if (fd >= 0 && ::flock(fd, LOCK_EX) == 0 && WriteAllTo(fd, bytes.constData(), bytes.size()))
        return true;
    Drop();
    return false;
}

void TemporaryRecord::Drop()
{
    if (fd < 0)
        return;
    ::unlink(record.constData());
    ::close(fd);
    fd = -1;
}

void SweepStaleTemporaries()
{
    const QString folder = RecordFolder();
    // A cache folder that others could change could hold records naming any file, so the sweep
    // does nothing unless both folders are private.
    if (!NotPrivateBecause(BackupCacheFolder()).isEmpty() || !NotPrivateBecause(folder).isEmpty())
        return;
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        // This skips ".", ".." and hidden entries; record names are base-36 digits and never start
        // with a dot.
        if (entry->d_name[0] == '.')
            continue;
        const int fd = ::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        // A record dropped while it was being opened here is no longer one.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0) {
            // A record that cannot be read removes no temporary, but the record itself is still
            // unlinked below.
            if (const std::optional<QByteArray> record = ReadAllFrom(fd))
                RemoveRecorded(*record);
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
        }
        ::close(fd);
    }
    ::closedir(dir);
}

} // namespace qm
