#include "platform/ReplacementFile.h"

#include "platform/FileMetadata.h"
#include "platform/OpenRefusal.h"
#include "platform/PosixIo.h"
#include "platform/WriteTarget.h"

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
}

void ReplacementFile::Discard()
{
    if (!temporary.isEmpty())
        ::unlink(Encoded(temporary).constData());
    temporary.clear();
    recorded.Drop();
    expected = false;
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

bool ReplacementFile::Name(const QString& name, bool made)
{
    if (made)  // named already: Discard removes it
        temporary = name;
    struct stat st {};
    if (::flock(fd, LOCK_EX) != 0 || ::fstat(fd, &st) != 0)
        return false;
    // The record comes before the name, so that no start finds the name unrecorded.
    const QByteArray path = Encoded(name);
    recorded.Make(path, st, Encoded(target));
    if (!made && ::linkat(AT_FDCWD, "/proc/self/fd/" + QByteArray::number(fd), AT_FDCWD, path.constData(),
                          AT_SYMLINK_FOLLOW) != 0) {
        const int why = errno;
        recorded.Drop();
        errno = why;
        return false;
    }
    temporary = name;
    return true;
}

FileResult<> ReplacementFile::Create(const QString& path, mode_t mode)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath(), stem = folder + '/' + TemporaryStem(info.fileName());
    if (Refusal() && Refusal()(folder)) {
        inPlace = true;
        return FileFailure{ErrorText(EACCES)};
    }
    // A file without a name yet, so that a save ended before it is named leaves nothing; where
    // the file system makes none, the file is made under a name recorded before.
    fd = ::open(Encoded(folder).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
    const bool unnamed = fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR);
    int why = fd >= 0 || !unnamed ? EEXIST : errno;
    for (int attempt = 0; attempt < 100 && why == EEXIST; ++attempt) {
        const QString name = stem + QString::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
        if (!unnamed) {
            recorded.Reserve(Encoded(name), Encoded(target));
            fd = ::open(Encoded(name).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (fd < 0) {
                why = errno;
                recorded.Drop();
                continue;
            }
        }
        if (fd >= 0 && Name(name, !unnamed))
            return {};
        why = errno;
    }
    Discard();
    inPlace = why == EACCES || why == EPERM;
    return FileFailure{ErrorText(why)};
}

FileResult<> ReplacementFile::Open(const QString& path, Unfinished kept)
{
    Discard();
    inPlace = false;
    replaces = true;
    unfinished = kept;
    target = path;
    const QByteArray name = Encoded(target);
    struct stat st {};
    const bool exists = ::stat(name.constData(), &st) == 0;
    if (exists) {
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
    if (const FileResult<> made = Create(target, exists ? 0600 : 0666); !made)
        return made;
    if (exists && !GiveMetadata(name, st, fd)) {
        Discard();
        inPlace = true;
        return FileFailure{QDir::toNativeSeparators(target) + " cannot keep its owner or attributes through a rename."};
    }
    return {};
}

FileResult<> ReplacementFile::OpenNew(const QString& path, mode_t mode, Unfinished kept)
{
    Discard();
    inPlace = false;
    replaces = false;
    unfinished = kept;
    target = path;
    return Create(target, mode);
}

bool ReplacementFile::RenameOverTarget() const
{
    const QByteArray from = Encoded(temporary), to = Encoded(target);
    if (replaces)
        return ::rename(from.constData(), to.constData()) == 0;
    // A second name that the link refuses when the target exists, then the temporary name goes.
    if (::link(from.constData(), to.constData()) != 0)
        return false;
    ::unlink(from.constData());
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
    if (::lstat(Encoded(target).constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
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
    if (sync == FileSync::ToDisk && !SyncFolder(QFileInfo(target).absolutePath()))
        return FileFailure{"The file was written, but its folder could not be synced: " + ErrorText(errno)};
    return {};
}

} // namespace qm
