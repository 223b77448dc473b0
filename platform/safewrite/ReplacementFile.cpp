#include "platform/safewrite/ReplacementFile.h"

#include "platform/safewrite/AtomicFile.h"
#include "platform/safewrite/FileMetadata.h"
#include "platform/safewrite/OpenRefusal.h"
#include "platform/safewrite/PosixIo.h"
#include "platform/safewrite/WriteTarget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qm {

namespace {

QByteArray Encoded(const QString& path)
{
    return QFile::encodeName(path);
}

NewFileRefusal& Refusal()
{
    static NewFileRefusal r;
    return r;
}

bool ProcMounted()
{
    return ::access("/proc/self/fd", F_OK) == 0;
}

// ".prog.bas." for prog.bas: the start of its temporaries' names, which end in a random part
// and ".tmp".
QString TemporaryStem(const QString& fileName)
{
    return '.' + fileName.left(32) + '.';
}

} // namespace

void SetNewFileRefusal(NewFileRefusal refusal)
{
    Refusal() = std::move(refusal);
}

ReplacementFile::~ReplacementFile()
{
    Discard();
    if (folder >= 0)
        ::close(folder);
}

void ReplacementFile::Discard()
{
    if (!temporary.isEmpty())
        ::unlinkat(folder, temporary.constData(), 0);
    temporary.clear();
    recorded.Drop();
    expected = false;
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

void ReplacementFile::Start(const QString& path, int folderHandle, const QByteArray& fileName, Unfinished kept)
{
    Discard();
    if (folder >= 0)
        ::close(folder);
    folder = folderHandle;
    target = path;
    name = fileName;
    inPlace = false;
    unfinished = kept;
}

FileResult<> ReplacementFile::Start(const QString& path, Unfinished kept)
{
    const QFileInfo info(path);
    const int handle = ::open(Encoded(info.absolutePath()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    Start(path, handle, Encoded(info.fileName()), kept);
    if (handle < 0)
        return FileFailure{QDir::toNativeSeparators(info.absolutePath()) + ": " + ErrorText(errno)};
    return {};
}

QByteArray ReplacementFile::InFolder(const QByteArray& entry) const
{
    return Encoded(QFileInfo(target).absolutePath()) + '/' + entry;
}

bool ReplacementFile::Name(const QByteArray& made, bool named)
{
    if (named)  // named already: Discard removes it
        temporary = made;
    struct stat st {};
    if (::flock(fd, LOCK_EX) != 0 || ::fstat(fd, &st) != 0)
        return false;
    // The record comes before the name, so that no start finds the name unrecorded.
    recorded.Make(InFolder(made), st, Encoded(target));
    if (!named && ::linkat(AT_FDCWD, "/proc/self/fd/" + QByteArray::number(fd), folder, made.constData(),
                           AT_SYMLINK_FOLLOW) != 0) {
        const int why = errno;
        recorded.Drop();
        errno = why;
        return false;
    }
    temporary = made;
    return true;
}

FileResult<> ReplacementFile::Create(mode_t mode)
{
    const QByteArray stem = Encoded(TemporaryStem(QFile::decodeName(name)));
    if (Refusal() && Refusal()(QFileInfo(target).absolutePath())) {
        inPlace = true;
        return FileFailure{ErrorText(EACCES)};
    }
    // A file without a name yet, so that a save ended before it is named leaves nothing; where
    // the file system makes none, the file is made under a name recorded before.
    fd = ::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
    bool unnamed = fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR);
    int why = fd >= 0 || !unnamed ? EEXIST : errno;
    for (int attempt = 0; attempt < 100 && why == EEXIST; ++attempt) {
        const QByteArray made = stem + QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
        if (!unnamed) {
            recorded.Reserve(InFolder(made), Encoded(target));
            fd = ::openat(folder, made.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
            if (fd < 0) {
                why = errno;
                recorded.Drop();
                continue;
            }
        }
        if (fd >= 0 && Name(made, !unnamed))
            return {};
        why = errno;
        // An unnamed file is named through /proc, which a minimal system may not mount: the
        // file is then made under its name, as where the file system makes no unnamed files.
        if (unnamed && why == ENOENT && !ProcMounted()) {
            Discard();
            unnamed = false;
            why = EEXIST;
        }
    }
    Discard();
    inPlace = why == EACCES || why == EPERM;
    return FileFailure{ErrorText(why)};
}

FileResult<> ReplacementFile::Open(const QString& path, Unfinished kept)
{
    const FileResult<WritePlace> place = WriteTarget(path);
    if (!place)
        return FileFailure{place.error()};
    return Open(*place, kept);
}

FileResult<> ReplacementFile::Open(const WritePlace& place, Unfinished kept)
{
    Start(place.path, ::fcntl(place.folder.Handle(), F_DUPFD_CLOEXEC, 0), place.name, kept);
    replaces = true;
    if (folder < 0)
        return FileFailure{ErrorText(errno)};
    struct stat st {};
    const bool exists = ::fstatat(folder, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists) {
        if (!S_ISREG(st.st_mode))
            return FileFailure{NotRegular(target, target, st.st_mode)};
        // Renaming a new file over the old one would pass over a read-only mark: a file that may
        // not be written stays as it is.
        if (const FileResult<> writable = OpensForWriting(target); !writable)
            return writable;
        if (!MayBeReplaced(st)) {
            inPlace = true;
            return FileFailure{QDir::toNativeSeparators(target) + " has more than one name."};
        }
    }
    // An existing file's content stays private until the new file has the old one's rights.
    if (const FileResult<> made = Create(exists ? 0600 : 0666); !made)
        return made;
    if (exists && !GiveMetadata(folder, name, st, fd)) {
        Discard();
        inPlace = true;
        return FileFailure{QDir::toNativeSeparators(target) + " cannot keep its owner or attributes through a rename."};
    }
    return {};
}

FileResult<> ReplacementFile::OpenNew(const QString& path, mode_t mode, Unfinished kept)
{
    if (FileResult<> started = Start(path, kept); !started)
        return started;
    replaces = false;
    return Create(mode);
}

bool ReplacementFile::RenameOverTarget() const
{
    if (replaces)
        return ::renameat(folder, temporary.constData(), folder, name.constData()) == 0;
    // A second name that the link refuses when the target exists, then the temporary name goes.
    if (::linkat(folder, temporary.constData(), folder, name.constData(), 0) != 0)
        return false;
    ::unlinkat(folder, temporary.constData(), 0);
    return true;
}

FileResult<> ReplacementFile::Write(const QByteArray& data)
{
    if (fd < 0)
        return FileFailure{ErrorText(EBADF)};
    if (unfinished != Unfinished::Removed && !expected) {
        recorded.Expect(data, unfinished == Unfinished::Named);
        expected = true;
    }
    if (WriteAllTo(fd, data.constData(), data.size()))
        return {};
    const QString why = ErrorText(errno);
    Discard();
    return FileFailure{why};
}

FileResult<> ReplacementFile::Commit(FileSync sync, AfterCommit after)
{
    if (fd < 0)
        return FileFailure{ErrorText(EBADF)};
    int why = 0;
    if (sync == FileSync::ToDisk && ::fsync(fd) != 0)
        why = errno;
    if (!why && after == AfterCommit::Close) {
        const int closing = fd;
        fd = -1;
        if (::close(closing) != 0)
            why = errno;
    }
    if (why) {
        Discard();
        return FileFailure{ErrorText(why)};
    }
    // The target may have changed since it was looked at: only a regular file is replaced.
    struct stat st {};
    if (::fstatat(folder, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(st.st_mode)) {
        Discard();
        return FileFailure{NotRegular(target, target, st.st_mode)};
    }
    if (!RenameOverTarget()) {
        why = errno;
        // A target that is a mount point (a file bound over it) is busy to every rename.
        inPlace = why == EACCES || why == EPERM || why == EBUSY;
        Discard();
        return FileFailure{ErrorText(why)};
    }
    temporary.clear();
    recorded.Drop();
    if (sync == FileSync::ToDisk && !SyncFolderAt(folder))
        return FileFailure{"The file was written, but its folder could not be synced: " + ErrorText(errno)};
    return {};
}

} // namespace qm
