#include "platform/safewrite/TemporaryRecord.h"

#include "platform/safewrite/AtomicFile.h"
#include "platform/safewrite/CacheFolder.h"
#include "platform/safewrite/PinnedFolder.h"
#include "platform/safewrite/PosixIo.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <unistd.h>

namespace qm {

namespace {

QString RecordFolder()
{
    return BackupCacheFolder() + "/temporaries";
}

// A record is far smaller than this: anything longer is none of ours.
constexpr qint64 MaxRecordSize = 65536;

const QByteArray KeptMark = "kept", NamedMark = "named", MadeMark = "made";

QByteArray IdentityOf(const struct stat& st)
{
    return QByteArray::number(quint64(st.st_dev)) + ' ' + QByteArray::number(quint64(st.st_ino));
}

QByteArray Checksum(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// "<device> <inode> <path> <target>", the names percent-encoded ("- -" for the device and inode
// of a name reserved before its file is made, which a line "made <device> <inode>" gives later),
// then, before the text is written, a line "<KeptMark or NamedMark> <checksum>" of the text the
// temporary is to hold. A record of an earlier version names no target.
QByteArray RecordOf(const QByteArray& identity, const QByteArray& path, const QByteArray& target)
{
    return identity + ' ' + path.toPercentEncoding("/") + ' ' + target.toPercentEncoding("/") + '\n';
}

// What a record says.
struct Recorded {
    std::optional<quint64> device, inode;  // none while the name is only reserved
    QString path, target;
    QByteArray checksum;  // of the text to be kept; empty: none
    bool named = false;   // the text is to be given the target's name
};

std::optional<Recorded> ParseRecord(const QByteArray& bytes)
{
    const QList<QByteArray> lines = bytes.split('\n');
    const QList<QByteArray> fields = lines[0].split(' ');
    if (fields.size() != 3 && fields.size() != 4)
        return std::nullopt;
    Recorded found;
    found.path = QFile::decodeName(QByteArray::fromPercentEncoding(fields[2]));
    if (fields.size() == 4)
        found.target = QFile::decodeName(QByteArray::fromPercentEncoding(fields[3]));
    QList<QByteArray> identity = fields.mid(0, 2);
    for (const QByteArray& line : lines.mid(1)) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() == 3 && words[0] == MadeMark)
            identity = words.mid(1);
        if (words.size() == 2 && (words[0] == KeptMark || words[0] == NamedMark) && !found.target.isEmpty()) {
            found.checksum = words[1];
            found.named = words[0] == NamedMark;
        }
    }
    bool dev = false, ino = false;
    if (identity.size() == 2 && identity[0] != "-") {
        found.device = identity[0].toULongLong(&dev);
        found.inode = identity[1].toULongLong(&ino);
        if (!dev || !ino)
            return std::nullopt;
    }
    if (!found.path.startsWith('/'))
        return std::nullopt;
    return found;
}

// Whether `name` in `folder` is the file `st` describes.
bool IsNamed(const PinnedFolder& folder, const QByteArray& name, const struct stat& st)
{
    struct stat other {};
    return ::fstatat(folder.Handle(), name.constData(), &other, AT_SYMLINK_NOFOLLOW) == 0 && other.st_dev == st.st_dev &&
           other.st_ino == st.st_ino;
}

// Whether the file behind `fd` holds exactly `bytes`.
bool Holds(int fd, const QByteArray& bytes)
{
    const std::optional<QByteArray> now = ReadAllFrom(fd, bytes.size());
    return now && *now == bytes;
}

// The whole text the temporary behind `fd` was to hold, as the record's checksum says; none
// where it holds anything else (the save ended before the text was written whole).
std::optional<QByteArray> WholeText(int fd, const Recorded& found)
{
    if (found.checksum.isEmpty())
        return std::nullopt;
    std::optional<QByteArray> text = ReadAllFrom(fd, MaxSaveSize);
    if (!text || Checksum(*text) != found.checksum)
        return std::nullopt;
    return text;
}

// What the temporary behind `fd`, named `name` in `folder`, asks of a start before it goes:
// where it holds the whole text it was to hold, that text is kept by `keep` unless the target
// (in the same folder) holds it, or the temporary is given the target's name. False where it
// must stay.
bool LetGo(const PinnedFolder& folder, int fd, const struct stat& st, const QByteArray& name, const Recorded& found,
           const KeepUnfinished& keep)
{
    const std::optional<QByteArray> text = WholeText(fd, found);
    if (!text)
        return true;
    const QFileInfo target(found.target);
    if (target.absolutePath() != QFileInfo(found.path).absolutePath())
        return false;
    const QByteArray targetName = QFile::encodeName(target.fileName());
    if (found.named)  // given its name, or named already (the save ended before the old name went)
        return ::linkat(folder.Handle(), name.constData(), folder.Handle(), targetName.constData(), 0) == 0 ||
               IsNamed(folder, targetName, st);
    struct stat targetStat {};
    const int targetFd = folder.OpenEntry(targetName, O_RDONLY | O_NONBLOCK, targetStat);
    const bool saved = targetFd >= 0 && S_ISREG(targetStat.st_mode) && Holds(targetFd, *text);
    if (targetFd >= 0)
        ::close(targetFd);
    return saved || keep({found.target, found.path, *text, {}});
}

// Whether `st` is the very file the record names.
bool IsRecorded(const struct stat& st, const Recorded& found)
{
    return S_ISREG(st.st_mode) && found.device && quint64(st.st_dev) == *found.device &&
           quint64(st.st_ino) == *found.inode;
}

// Why the temporary could not be opened, from the error.
QString NotOpened(int error)
{
    if (error == ENOENT)
        return "The new file is gone";
    if (error == ELOOP)
        return "The new file is a link now";
    return "The new file cannot be opened: " + ErrorText(error);
}

// A temporary that is not the file the save made, or cannot be reached (`why`): its record goes
// without a word only where the save had no text to write yet, or renamed the temporary (the target
// is the file it made). Otherwise `tell` says where the text was: where the folder cannot be
// reached, or is not on the file system the save wrote to (not mounted, moved or renamed), the
// record stays, for a start that finds the folder again; where it can, the temporary was removed
// or replaced since, and the record goes once that is told.
bool LetGoUnreached(const Recorded& found, const QString& why, const TellUnreached& tell)
{
    if (!found.device || found.checksum.isEmpty())
        return true;
    struct stat st {};
    if (::lstat(QFile::encodeName(found.target).constData(), &st) == 0 && IsRecorded(st, found))
        return true;
    const QString folder = QFileInfo(found.path).absolutePath(), shown = QDir::toNativeSeparators(folder);
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0) {
        tell({found.target, found.path, "The folder " + shown + " cannot be reached: " + ErrorText(errno), true});
        return false;
    }
    if (quint64(st.st_dev) != *found.device) {
        tell({found.target, found.path, "The folder " + shown + " is not on the drive the save wrote to", true});
        return false;
    }
    return tell({found.target, found.path, why, false});
}

// A temporary that may not be removed, since another user may change the way to it (`why`): the
// whole text it holds, where it is still the recorded file, is kept by `keep`, which tells why the
// temporary stays; false where that text could not be kept. It is only read, through its name as
// the system finds it now, which the recorded device and inode and the text's checksum vouch for.
bool KeepWhereUnpinned(const Recorded& found, const QString& why, const KeepUnfinished& keep, const TellUnreached& tell)
{
    if (!found.device)
        return true;  // nothing was written yet
    const int fd = ::open(QFile::encodeName(found.path).constData(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return LetGoUnreached(found, NotOpened(errno), tell);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !IsRecorded(st, found)) {
        ::close(fd);
        return LetGoUnreached(found, "Another file has the new file's name now", tell);
    }
    const std::optional<QByteArray> text = WholeText(fd, found);
    ::close(fd);
    return !text || keep({found.target, found.path, *text, why});
}

// Removes the temporary a record names, where it is still that file and no other user may
// change the way to it, once the whole text it holds is kept; false where that text could not be.
// A name reserved before its file was made goes only where that file is empty and this user's.
bool RemoveRecorded(const QByteArray& record, const KeepUnfinished& keep, const TellUnreached& tell)
{
    const std::optional<Recorded> found = ParseRecord(record);
    if (!found)
        return true;
    const QFileInfo info(found->path);
    const FileResult<PinnedFolder> folder = PinnedFolder::Open(info.absolutePath());
    if (!folder)
        return KeepWhereUnpinned(*found, folder.error(), keep, tell);
    const QByteArray name = QFile::encodeName(info.fileName());
    struct stat st {};
    const int fd = folder->OpenEntry(name, O_RDONLY | O_NONBLOCK, st);
    if (fd < 0 && errno == EPERM)
        return KeepWhereUnpinned(*found, "The new file belongs to another user in a folder others share", keep, tell);
    if (fd < 0)
        return LetGoUnreached(*found, NotOpened(errno), tell);
    bool removed = true;
    if (S_ISREG(st.st_mode) && !found->device) {
        if (st.st_size == 0 && st.st_uid == ::geteuid() && st.st_nlink == 1)
            ::unlinkat(folder->Handle(), name.constData(), 0);
    } else if (IsRecorded(st, *found)) {
        removed = LetGo(*folder, fd, st, name, *found, keep);
        if (removed)
            ::unlinkat(folder->Handle(), name.constData(), 0);
    } else {
        removed = LetGoUnreached(*found, "Another file has the new file's name now", tell);
    }
    ::close(fd);
    return removed;
}

} // namespace

TemporaryRecord::~TemporaryRecord()
{
    Drop();
}

bool TemporaryRecord::Make(const QByteArray& path, const struct stat& st, const QByteArray& target)
{
    if (fd >= 0 && path == reserved) {
        const QByteArray made = MadeMark + ' ' + IdentityOf(st) + '\n';
        return WriteAllTo(fd, made.constData(), made.size());
    }
    return Begin(RecordOf(IdentityOf(st), path, target));
}

bool TemporaryRecord::Reserve(const QByteArray& path, const QByteArray& target)
{
    const bool begun = Begin(RecordOf("- -", path, target));
    reserved = begun ? path : QByteArray();
    return begun;
}

bool TemporaryRecord::Begin(const QByteArray& bytes)
{
    Drop();
    if (!MakeCacheFolder(BackupCacheFolder()) || !MakeCacheFolder(RecordFolder()))
        return false;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        record = QFile::encodeName(RecordFolder()) + '/' +
                 QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        fd = ::open(record.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd >= 0 && ::flock(fd, LOCK_EX) == 0 && WriteAllTo(fd, bytes.constData(), bytes.size()))
        return true;
    Drop();
    return false;
}

bool TemporaryRecord::Expect(const QByteArray& text, bool named)
{
    const QByteArray line = (named ? NamedMark : KeptMark) + ' ' + Checksum(text) + '\n';
    return fd >= 0 && WriteAllTo(fd, line.constData(), line.size());
}

void TemporaryRecord::Drop()
{
    reserved.clear();
    if (fd < 0)
        return;
    ::unlink(record.constData());
    ::close(fd);
    fd = -1;
}

void SweepStaleTemporaries(const KeepUnfinished& keep, const TellUnreached& tell)
{
    const QString folder = RecordFolder();
    if (!NotPrivateBecause(BackupCacheFolder()).isEmpty() || !NotPrivateBecause(folder).isEmpty())
        return;
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        const int fd = ::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        // A record dropped while it was being opened here is no longer one.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0) {
            const std::optional<QByteArray> record = ReadAllFrom(fd, MaxRecordSize);
            if (!record || RemoveRecorded(*record, keep, tell))
                ::unlinkat(::dirfd(dir), entry->d_name, 0);
        }
        ::close(fd);
    }
    ::closedir(dir);
}

} // namespace qm
