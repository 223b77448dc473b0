/*
 * Writes a whole file through a ReplacementFile (open, write, commit) at the target that
 * WriteTarget resolves. When the folder refuses a new file and the target is an existing file,
 * WriteInPlace is used instead. It first reads the old bytes and keeps them through InPlaceBackup,
 * then rewrites the file; if the rewrite fails, it writes the old bytes back. The refusal check is
 * a function-local hook that tests replace through SetNewFileRefusal.
 */
#include "platform/AtomicFile.h"

#include "platform/OpenRefusal.h"

#include "platform/InPlaceBackup.h"
#include "platform/PosixIo.h"
#include "platform/ReplacementFile.h"
#include "platform/UserFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qm {

namespace {
NewFileRefusal& Refusal()
{
    static NewFileRefusal r;
    return r;
}

// The whole file from its start becomes `data`, on the disk.
bool Rewrite(int fd, const QByteArray& data)
{
    // The && chain stops at the first failing step, leaving errno set for it. Truncating matters
    // when the new data is shorter: rewriting a 100-byte file with 40 bytes would otherwise leave
    // 60 old bytes at the end.
    return ::lseek(fd, 0, SEEK_SET) == 0 && WriteAllTo(fd, data.constData(), data.size()) &&
           ::ftruncate(fd, data.size()) == 0 && ::fsync(fd) == 0;
}

// The file itself, rewritten where it stands, while a copy of its old bytes waits in the cache
// folder; the old bytes go back after a failed write.
FileResult<> WriteInPlace(const QString& target, const QByteArray& data)
{
    const int fd = OpenFile(target, O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return FileFailure{ErrorText(errno)};
    struct stat st {};
    std::optional<QByteArray> old;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        old = ReadAllFrom(fd);
    // The file is left untouched until its old bytes are held, so there is always something to
    // restore.
    if (!old) {  // nothing is changed before the old bytes are held
        const QString why =
            S_ISREG(st.st_mode) ? ErrorText(errno) : QDir::toNativeSeparators(target) + " is not a regular file.";
        ::close(fd);
        return FileFailure{why};
    }
    InPlaceBackup backup;
    if (const FileResult<> kept = backup.Keep(target, *old); !kept) {
        ::close(fd);
        return FileFailure{"No copy of the old content could be kept, so the file was not rewritten: " + kept.error()};
    }
    QString why;
    if (Rewrite(fd, data)) {
        // Even after a good rewrite, a failing close keeps the backup and is reported as a
        // failure.
        if (::close(fd) == 0) {
            backup.Drop();
            return {};
        }
        why = ErrorText(errno);
    } else {
        why = ErrorText(errno);
        // The old bytes are put back with the same Rewrite. The backup is dropped only when both
        // the restore and the close succeed, and the error reported is still the one from the
        // first write.
        const bool putBack = Rewrite(fd, *old);
        if (::close(fd) == 0 && putBack) {
            backup.Drop();
            return FileFailure{why};
        }
    }
    return FileFailure{why + " The old content is kept in " + QDir::toNativeSeparators(backup.Path()) +
                       " and is put back at the next start."};
}
} // namespace

void SetNewFileRefusal(NewFileRefusal refusal)
{
    Refusal() = std::move(refusal);
}

FileResult<> WriteFileAtomically(const QString& path, const QByteArray& data, FileSync sync)
{
    const FileResult<QString> target = WriteTarget(path);
    if (!target)
        return FileFailure{target.error()};
    // The hook is asked only when one is set, and it receives the target's folder.
    const bool refused = Refusal() && Refusal()(QFileInfo(*target).absolutePath());
    ReplacementFile file;
    // A refused folder starts out as a permission failure, and that error is returned when an
    // in-place write is not possible.
    FileResult<> opened = FileFailure{ErrorText(EACCES)};
    if (!refused)
        opened = file.Open(*target);
    if (opened) {
        FileResult<> written = file.Write(data);
        if (written)
            written = file.Commit(sync);
        return written;
    }
    // In a refusing folder a new file cannot be written in place, so it gets the open failure.
    if ((refused || file.FolderRefused()) && QFileInfo(*target).isFile())
        return WriteInPlace(*target, data);
    return opened;
}

FileResult<> WriteFileUnlessSame(const QString& path, const QByteArray& data)
{
    // Equal content skips the write. Any read failure or difference falls through to a full write.
    if (const FileResult<QByteArray> old = ReadUserFile(path, data.size()); old && *old == data)
        return {};
    return WriteFileAtomically(path, data);
}

} // namespace qm
