#include "platform/ReplacementFile.h"

#include "platform/FileMetadata.h"
#include "platform/OpenRefusal.h"
#include "platform/PosixIo.h"
#include "platform/WriteTarget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <cerrno>
#include <dirent.h>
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

// `stem` followed by a random part and ".tmp"; any hidden name ending in ".tmp" for an empty stem.
bool IsTemporaryOf(const QByteArray& name, const QByteArray& stem)
{
    if (!name.endsWith(".tmp") || !name.startsWith('.'))
        return false;
    if (stem.isEmpty())
        return true;
    if (!name.startsWith(stem) || name.size() <= stem.size() + 4)
        return false;
    for (const char c : name.mid(stem.size(), name.size() - stem.size() - 4))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')))
            return false;
    return true;
}

// `owner`: whose temporaries besides this user's are taken (a save gives its temporary the old
// file's owner at once).
void SweepFolder(const QString& folder, const QByteArray& stem, uid_t owner)
{
    DIR* dir = ::opendir(Encoded(folder).constData());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (IsTemporaryOf(name, stem))
            RemoveUnlessHeld(Encoded(folder) + '/' + name, {}, owner);
    }
    ::closedir(dir);
}

} // namespace

void RemoveUnlessHeld(const QByteArray& path, const std::function<bool()>& stillUnneeded, uid_t owner)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_uid == ::geteuid() || st.st_uid == owner) &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && (!stillUnneeded || stillUnneeded()))
        ::unlink(path.constData());
    ::close(fd);
}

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
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

FileResult<> ReplacementFile::Create(const QString& path, mode_t mode)
{
    const QFileInfo info(path);
    const QString stem = info.absolutePath() + '/' + TemporaryStem(info.fileName());
    if (Refusal() && Refusal()(info.absolutePath())) {
        inPlace = true;
        return FileFailure{ErrorText(EACCES)};
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = stem + QString::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
        fd = ::open(Encoded(temporary).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0) {
            const int why = errno;
            temporary.clear();
            inPlace = why == EACCES || why == EPERM;
            return FileFailure{ErrorText(why)};
        }
        // A start that swept the new name between its making and this lock has removed it: take
        // another.
        struct stat st {};
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0)
            return {};
        ::close(fd);
        fd = -1;
    }
    temporary.clear();
    return FileFailure{ErrorText(EEXIST)};
}

FileResult<> ReplacementFile::Open(const QString& path)
{
    Discard();
    inPlace = false;
    replaces = true;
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

FileResult<> ReplacementFile::OpenNew(const QString& path, mode_t mode)
{
    Discard();
    inPlace = false;
    replaces = false;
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
    if (sync == FileSync::ToDisk && !SyncFolder(QFileInfo(target).absolutePath()))
        return FileFailure{"The file was written, but its folder could not be synced: " + ErrorText(errno)};
    return {};
}

void SweepStaleTemporaries(const QStringList& files)
{
    QSet<QString> seen;
    for (const QString& file : files) {
        const QFileInfo info(file);
        const QString folder = info.absolutePath();
        const QByteArray stem = Encoded(TemporaryStem(info.fileName()));
        if (info.fileName().isEmpty() || seen.contains(folder + '/' + stem))
            continue;
        seen.insert(folder + '/' + stem);
        struct stat st {};
        SweepFolder(folder, stem, ::stat(Encoded(file).constData(), &st) == 0 ? st.st_uid : ::geteuid());
    }
}

void SweepStaleTemporariesIn(const QString& folder)
{
    SweepFolder(folder, {}, ::geteuid());
}

} // namespace qm
