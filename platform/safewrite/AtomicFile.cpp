/*
 * Saves whole files. WriteFileAtomically checks the size, resolves the target through WriteTarget,
 * then opens, writes and commits a ReplacementFile in that order, stopping at the first failure.
 * Only when that fails, the ReplacementFile reports InPlaceInstead and the name still holds a
 * regular file does WriteInPlace rewrite the file where it stands, after an InPlaceBackup holds
 * its old bytes. Tests set a shared step hook, which Reached calls at BackupKept and Rewritten.
 */
#include "platform/safewrite/AtomicFile.h"

#include "platform/safewrite/OpenRefusal.h"

#include "platform/safewrite/FileMetadata.h"
#include "platform/safewrite/InPlaceBackup.h"
#include "platform/safewrite/PosixIo.h"
#include "platform/safewrite/ReplacementFile.h"
#include "platform/safewrite/UserFile.h"
#include "platform/safewrite/WriteTarget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qm {

namespace {
// A function-local static, so the hook exists on first use; it stays empty until SetSaveStepHook
// stores one.
SaveStepHook& StepHook()
{
    static SaveStepHook h;
    return h;
}

void Reached(SaveStep step)
{
    if (StepHook())
        StepHook()(step);
}

// The file itself, rewritten where it stands, while a copy of its old bytes waits in the cache
// folder; the old bytes go back after a failed write.
FileResult<> WriteInPlace(const WritePlace& place, const QByteArray& data)
{
    const QString& target = place.path;
    // O_NOFOLLOW refuses a link put at the name after WriteTarget resolved it, and O_NONBLOCK
    // keeps a FIFO from blocking the open.
    const int fd = OpenFileAt(place.folder.Handle(), target, place.name, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return FileFailure{ErrorText(errno)};
    struct stat st {};
    std::optional<QByteArray> old;
    // Old bytes are read only from a regular file; if fstat fails, st stays zeroed, so the refusal
    // names the file as not regular.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        old = ReadAllFrom(fd, MaxSaveSize);
    if (!old) {  // nothing is changed before the old bytes are held
        const QString why =
            S_ISREG(st.st_mode) ? ErrorText(errno) : QDir::toNativeSeparators(target) + " is not a regular file.";
        ::close(fd);
        return FileFailure{why};
    }
    InPlaceBackup backup;
    if (const FileResult<> kept = backup.Keep(target, st, *old, data); !kept) {
        ::close(fd);
        return FileFailure{"No copy of the old content could be kept, so the file was not rewritten: " + kept.error()};
    }
    Reached(SaveStep::BackupKept);
    QString why;
    // A rewritten file carries no set-user or set-group mark.
    if (RewriteWhole(fd, data) && (RewrittenMode(st) == (st.st_mode & 07777) || ::fchmod(fd, RewrittenMode(st)) == 0)) {
        if (::close(fd) == 0) {
            Reached(SaveStep::Rewritten);
            backup.Drop();
            return {};
        }
        // The new bytes were written but the close failed, so they may not be on the disk: the
        // backup stays and is named.
        why = ErrorText(errno);
    } else {
        why = ErrorText(errno);
        // The old bytes go back through the same descriptor; the backup is dropped only if both
        // that and the close succeed, and the reason given is the first failure's.
        const bool putBack = RewriteWhole(fd, *old);
        if (::close(fd) == 0 && putBack) {
            backup.Drop();
            return FileFailure{why};
        }
    }
    return FileFailure{why + " The old content is kept in " + QDir::toNativeSeparators(backup.Path()) +
                       " and is put back at the next start."};
}
} // namespace

void SetSaveStepHook(SaveStepHook hook)
{
    StepHook() = std::move(hook);
}

FileResult<> WriteFileAtomically(const QString& path, const QByteArray& data, FileSync sync)
{
    if (data.size() > MaxSaveSize)
        return FileFailure{QDir::toNativeSeparators(path) + ": " + ErrorText(EFBIG)};
    const FileResult<WritePlace> target = WriteTarget(path);
    if (!target)
        return FileFailure{target.error()};
    ReplacementFile file;
    FileResult<> done = file.Open(*target, ReplacementFile::Unfinished::Kept);
    if (done)
        done = file.Write(data);
    if (done)
        done = file.Commit(sync);
    struct stat st {};
    // The replacement's own result stands unless it failed, asked for a rewrite in place, and the
    // name still holds a regular file found without following a link.
    if (done || !file.InPlaceInstead() ||
        ::fstatat(target->folder.Handle(), target->name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
        return done;
    return WriteInPlace(*target, data);
}

FileResult<> WriteFileUnlessSame(const QString& path, const QByteArray& data)
{
    // The read limit is data.size(); an unreadable or different file is written anew.
    if (const FileResult<QByteArray> old = ReadUserFile(path, data.size()); old && *old == data)
        return {};
    return WriteFileAtomically(path, data);
}

} // namespace qm
