#include "platform/InterruptedWrites.h"

#include "platform/InPlaceBackup.h"
#include "platform/MsgBox.h"
#include "platform/OpenRefusal.h"
#include "platform/PosixIo.h"
#include "platform/ProgramTitle.h"
#include "platform/ReplacementFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qm {

namespace {

QByteArray Encoded(const QString& path)
{
    return QFile::encodeName(path);
}

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString Sentence(const QString& text)
{
    return text.endsWith('.') ? text : text + '.';
}

// Follows the file's bytes as they are read, block by block, keeping what decides whether they
// are one of the states the rewrite leaves.
class RewriteJudge {
public:
    RewriteJudge(const QByteArray& old, const QByteArray* written, qint64 size)
        : old(old), written(written), size(size), maybeOld(size == old.size()),
          maybeNew(written && size == written->size()),
          maybeCut(written && (size == old.size() || (size > old.size() && size <= written->size())))
    {
    }

    // Whether the rest of the bytes can change the verdict.
    bool Decided() const { return !maybeOld && !maybeNew && !maybeCut; }

    void Feed(const char* data, qsizetype n)
    {
        for (qsizetype k = 0; k < n; ++k, ++at) {
            const bool isOld = at < old.size() && data[k] == old[at];
            const bool isNew = written && at < written->size() && data[k] == (*written)[at];
            maybeOld = maybeOld && isOld;
            maybeNew = maybeNew && isNew;
            if (!isOld) {
                if (firstNotOld < 0)
                    firstNotOld = at;
                lastNotOld = at + 1;
            }
            if (firstNotOld >= 0 && firstNotNew < 0 && !isNew)
                firstNotNew = at;
            // From the first byte that is not old to the last, every byte is new.
            if (firstNotNew >= 0 && lastNotOld > firstNotNew)
                maybeCut = false;
        }
    }

    InterruptedFile Verdict() const
    {
        if (at != size)  // read short, or grown since
            return InterruptedFile::Changed;
        if (maybeOld)
            return InterruptedFile::Old;
        if (maybeNew)
            return InterruptedFile::New;
        return maybeCut && lastNotOld <= written->size() ? InterruptedFile::Cut : InterruptedFile::Changed;
    }

private:
    const QByteArray& old;
    const QByteArray* written;
    const qint64 size;
    bool maybeOld, maybeNew, maybeCut;
    qint64 at = 0;
    qint64 firstNotOld = -1, lastNotOld = 0, firstNotNew = -1;
};

// The file behind `fd` (`size` bytes long) judged from its length first, then read in blocks for
// as long as the bytes can change the verdict.
InterruptedFile JudgeFile(int fd, qint64 size, const QByteArray& old, const QByteArray* written)
{
    RewriteJudge judge(old, written, size);
    char block[65536];
    while (!judge.Decided()) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        judge.Feed(block, n);
    }
    return judge.Verdict();
}

// Why a folder or file of the backups is not this user's to act on; empty where it is this
// user's and no one else may change it.
QString NotOwnBecause(const struct stat& st, const QString& what)
{
    if (st.st_uid != ::geteuid())
        return what + " belongs to another user";
    if (st.st_mode & 022)
        return "other users may change " + what;
    return {};
}

// A regular file of the backups, opened without following a link and without waiting on
// anything that is no file; -1 (errno set) for anything else.
int OpenBackupFile(const QString& path, struct stat& st)
{
    const int fd = ::open(Encoded(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

// "prog (earlier content).bas", then "prog (earlier content 2).bas" and on, in `folder`.
QString KeptName(const QString& folder, const QString& fileName, const QString& what, int n)
{
    const QFileInfo info(fileName);
    const QString suffix = info.suffix().isEmpty() ? QString() : '.' + info.suffix();
    const QString base = suffix.isEmpty() ? fileName : fileName.chopped(suffix.size());
    return folder + '/' + base + " (" + what + (n > 1 ? ' ' + QString::number(n) : QString()) + ')' + suffix;
}

// `bytes` as the first free "prog (what).bas", "prog (what 2).bas" ... of `folder`: its name, or
// nothing where the folder takes no new file.
std::optional<QString> KeepIn(const QString& folder, const QString& fileName, const QString& what,
                              const QByteArray& bytes, const std::optional<FileOwnership>& ownership, int tries)
{
    for (int n = 1; n <= tries; ++n) {
        ReplacementFile file;
        const QString name = KeptName(folder, fileName, what, n);
        if (QFileInfo::exists(name))
            continue;
        if (WriteNewFile(file, name, bytes, 0600, ReplacementFile::AfterCommit::Close, ownership))
            return name;
        if (!QFileInfo::exists(name))
            break;  // refused, not taken meanwhile
    }
    return std::nullopt;
}

// `bytes` as a file of their own named for `fileName` and `what`: in `folder` where given and it
// takes the file, otherwise in the cache folder's "recovered" folder. Gives the name.
std::optional<QString> KeepAside(const QString& folder, const QString& fileName, const QString& what,
                                 const QByteArray& bytes, const std::optional<FileOwnership>& ownership)
{
    if (!folder.isEmpty())
        if (std::optional<QString> kept = KeepIn(folder, fileName, what, bytes, ownership, 99))
            return kept;
    const QString recovered = BackupCacheFolder() + "/recovered";
    if (!MakePrivateFolder(recovered))
        return std::nullopt;
    return KeepIn(recovered, fileName, what, bytes, ownership, 999);
}

// The old bytes written over the file where it stands, in one step and on the disk; no second
// backup is made, since the one being restored stays until this has succeeded.
FileResult<> PutBack(const QString& target, const QByteArray& old)
{
    const int fd = OpenFile(target, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return FileFailure{ErrorText(errno)};
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    const bool written = regular && RewriteWhole(fd, old);
    const int why = regular ? errno : EINVAL;
    if (::close(fd) != 0 && written)
        return FileFailure{ErrorText(errno)};
    if (!written)
        return FileFailure{ErrorText(why)};
    return {};
}

QString Listed(const QStringList& lines)
{
    return "\r\n\r\n" + lines.join("\r\n");
}

// What the start did, told once in one message.
struct Report {
    QStringList restored, unchanged, kept, beside, unread, foreign;
    QString foreignFolder;

    void Show() const
    {
        const QString ended = AppTitle + " ended while it was saving these files, ";
        QStringList parts;
        if (!restored.isEmpty())
            parts << ended + "so their earlier content has been put back:" + Listed(restored);
        if (!unchanged.isEmpty())
            parts << ended + "before it had changed them; the text being saved is kept in a file of its own:" +
                         Listed(unchanged);
        if (!kept.isEmpty())
            parts << ended + "and their earlier content could not be put back:" + Listed(kept);
        if (!beside.isEmpty())
            parts << ended +
                         "but they have been changed since, so they are left as they are and their earlier content "
                         "is kept in a file of its own:" +
                         Listed(beside);
        if (!unread.isEmpty())
            parts << AppTitle + " found records of unfinished saves that it could not read:" + Listed(unread);
        if (!foreign.isEmpty())
            parts << AppTitle + " left these records of unfinished saves alone:" + Listed(foreign);
        if (!foreignFolder.isEmpty())
            parts << foreignFolder;
        if (!parts.isEmpty())
            MsgBox(parts.join("\r\n\r\n"), vbExclamation);
    }
};

// One unfinished rewrite, by the stem of its files: its record (locked while it is handled), the
// copy of the old bytes and, while they are being put back, the marker.
class Backup {
public:
    Backup(const QString& stem, Report& report)
        : record(stem + BackupRecordEnding), copy(stem + BackupCopyEnding), marker(stem + BackupPutBackEnding),
          report(report)
    {
    }

    // False where the backup stays as it is: a live rewrite's, one not this user's, or one whose
    // content could be kept nowhere.
    bool Handle()
    {
        struct stat st {};
        lock = OpenBackupFile(record, st);
        if (lock < 0)
            return errno == ENOENT;  // gone, or no file: a FIFO or a link is no record of ours
        const bool handled = HandleLocked(st);
        ::close(lock);
        return handled;
    }

private:
    bool HandleLocked(struct stat& st)
    {
        if (const QString why = NotOwnBecause(st, "the record"); !why.isEmpty()) {
            report.foreign << Shown(record) + ": " + why + '.';
            return false;
        }
        if (::flock(lock, LOCK_EX | LOCK_NB) != 0 || ::fstat(lock, &st) != 0)
            return false;  // a live rewrite of another start
        if (st.st_nlink == 0)
            return true;  // finished just now
        const std::optional<QByteArray> bytes = ReadAllFrom(lock);
        const int readError = errno;
        found = bytes ? ParseBackupRecord(*bytes) : std::nullopt;
        struct stat copyStat {};
        const int copyFd = OpenBackupFile(copy, copyStat);
        if (copyFd < 0 && errno == ENOENT && found) {  // the copy was never made: nothing to undo
            Remove();
            return true;
        }
        if (copyFd >= 0) {
            if (const QString why = NotOwnBecause(copyStat, "its copy"); !why.isEmpty()) {
                ::close(copyFd);
                report.foreign << Shown(record) + ": " + why + '.';
                return false;
            }
            old = ReadAllFrom(copyFd);
            ::close(copyFd);
        }
        if (!found)
            return Unread(bytes ? QStringLiteral("It names no file.") : ErrorText(readError));
        if (!old || (!found->copySum.isEmpty() && BackupChecksum(*old) != found->copySum))
            return Unread("The copy of its earlier content is damaged.");
        return HandleFile();
    }

    // A record that names no file, or whose copy cannot be trusted: what there is goes to the
    // recovered folder.
    bool Unread(const QString& why)
    {
        QString line = Shown(found ? found->target : record) + ": " + Sentence(why);
        const QString name = found ? QFileInfo(found->target).fileName() : StemName();
        if (old) {
            const std::optional<QString> kept = KeepAside({}, name, "earlier content", *old, {});
            if (!kept)
                return false;
            line += " What there was of its earlier content is kept in " + Shown(*kept) + '.';
        }
        if (!KeepUnsaved({}, name, {}))
            return false;
        if (!unsaved.isEmpty())
            line += " The text being saved is kept in " + Shown(unsaved) + '.';
        report.unread << line;
        Remove();
        return true;
    }

    // The file's name as the record's stem begins with it ("prog.bas.1234.x1y2" for prog.bas).
    QString StemName() const
    {
        const QString stem = QFileInfo(record).fileName().chopped(BackupRecordEnding.size());
        return stem.section('.', 0, -3);
    }

    bool HandleFile()
    {
        const QString& target = found->target;
        const QFileInfo info(target);
        const QString shown = Shown(target);
        const QByteArray* written = found->written ? &*found->written : nullptr;
        ReadMarker();
        const int fd = OpenFile(target, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        const int openError = errno;
        struct stat st {};
        InterruptedFile state = InterruptedFile::Changed;
        std::optional<FileOwnership> ownership;
        if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
            ownership = FileOwnership{st.st_uid, st.st_gid, st.st_mode};
            state = JudgeFile(fd, st.st_size, *old, written);
        }
        if (fd >= 0)
            ::close(fd);
        if (fd < 0 && openError != ELOOP)  // gone, or not to be read: both texts go aside
            return NotPutBack(ErrorText(openError));
        switch (state) {
        case InterruptedFile::New:
            break;
        case InterruptedFile::Old:
            if (markerRead) {
                report.restored << Restored(shown);
            } else if (written) {
                if (!KeepUnsaved(info.absolutePath(), info.fileName(), ownership))
                    return false;
                report.unchanged << shown + ": kept in " + Shown(unsaved);
            }
            break;
        case InterruptedFile::Cut:
            if (!markerRead && (!KeepUnsaved(info.absolutePath(), info.fileName(), ownership) || !WriteMarker()))
                return false;
            if (const FileResult<> put = PutBack(target, *old); !put)
                return NotPutBack(put.error());
            report.restored << Restored(shown);
            break;
        case InterruptedFile::Changed: {
            const std::optional<QString> kept =
                KeepAside(info.absolutePath(), info.fileName(), "earlier content", *old, ownership);
            if (!kept || !KeepUnsaved(info.absolutePath(), info.fileName(), ownership))
                return false;
            report.beside << shown + ": kept in " + Shown(*kept) +
                                 (unsaved.isEmpty() ? QString() : "; the text being saved is kept in " + Shown(unsaved));
            break;
        }
        }
        Remove();
        return true;
    }

    QString Restored(const QString& shown) const
    {
        return unsaved.isEmpty() ? shown : shown + " (the text being saved is kept in " + Shown(unsaved) + ')';
    }

    // The file cannot be put back: it stays as it is, and both texts go to the recovered folder.
    bool NotPutBack(const QString& why)
    {
        const QString fileName = QFileInfo(found->target).fileName();
        const std::optional<QString> kept = KeepAside({}, fileName, "earlier content", *old, {});
        if (!kept || !KeepUnsaved({}, fileName, {}))
            return false;
        report.kept << Shown(found->target) + ": " + Sentence(why) + " Its earlier content is kept in " +
                           Shown(*kept) + '.' +
                           (unsaved.isEmpty() ? QString() : " The text being saved is kept in " + Shown(unsaved) + '.');
        Remove();
        return true;
    }

    // The text the rewrite was saving, in a file of its own (unless kept already): false where it
    // is known and could be kept nowhere.
    bool KeepUnsaved(const QString& folder, const QString& fileName, const std::optional<FileOwnership>& ownership)
    {
        if (!unsaved.isEmpty() || !found || !found->written)
            return true;
        const std::optional<QString> kept = KeepAside(folder, fileName, "unsaved content", *found->written, ownership);
        unsaved = kept.value_or(QString());
        return kept.has_value();
    }

    void ReadMarker()
    {
        struct stat st {};
        const int fd = OpenBackupFile(marker, st);
        if (fd < 0)
            return;
        if (NotOwnBecause(st, {}).isEmpty())
            if (const std::optional<QByteArray> bytes = ReadAllFrom(fd)) {
                markerRead = true;
                unsaved = QFile::decodeName(*bytes);
            }
        ::close(fd);
    }

    bool WriteMarker()
    {
        ReplacementFile file;
        return bool(WriteNewFile(file, marker, Encoded(unsaved), 0600, ReplacementFile::AfterCommit::Close));
    }

    void Remove()
    {
        ::unlink(Encoded(record).constData());
        ::unlink(Encoded(copy).constData());
        ::unlink(Encoded(marker).constData());
        SyncFolder(BackupFolder());
    }

    const QString record, copy, marker;
    Report& report;
    int lock = -1;
    std::optional<BackupRecord> found;
    std::optional<QByteArray> old;
    QString unsaved;  // where the text being saved was kept
    bool markerRead = false;
};

// Why the backups in the cache folder are not this user's to act on; empty where they are.
QString ForeignFolderBecause()
{
    for (const QString& folder : {BackupCacheFolder(), BackupFolder()}) {
        struct stat st {};
        if (::stat(Encoded(folder).constData(), &st) != 0)
            return ErrorText(errno);
        if (const QString why = NotOwnBecause(st, "the folder " + Shown(folder)); !why.isEmpty())
            return why;
    }
    return {};
}

} // namespace

InterruptedFile JudgeInterrupted(const QByteArray& now, const QByteArray& old, const QByteArray* written)
{
    RewriteJudge judge(old, written, now.size());
    judge.Feed(now.constData(), now.size());
    return judge.Verdict();
}

void RestoreInterruptedWrites()
{
    const QDir folder(BackupFolder());
    if (!folder.exists())
        return;
    const QDir::Filters entries = QDir::Files | QDir::System | QDir::Hidden;
    const QStringList records = folder.entryList({"*" + BackupRecordEnding}, entries);
    Report report;
    if (const QString why = ForeignFolderBecause(); !why.isEmpty()) {
        if (!records.isEmpty())
            report.foreignFolder = AppTitle + " left the records of unfinished saves in " + Shown(folder.path()) +
                                   " alone: " + why + '.';
        report.Show();
        return;
    }
    QSet<QString> left;
    for (const QString& name : records) {
        const QString stem = folder.filePath(name).chopped(BackupRecordEnding.size());
        if (!Backup(stem, report).Handle())
            left << stem;
    }
    // Copies and markers no record names any more (and no live rewrite holds).
    for (const QString& ending : {BackupCopyEnding, BackupPutBackEnding})
        for (const QString& name : folder.entryList({"*" + ending}, entries)) {
            const QString stem = folder.filePath(name).chopped(ending.size());
            if (!left.contains(stem))
                RemoveUnlessHeld(Encoded(stem + ending),
                                 [&] { return !QFileInfo::exists(stem + BackupRecordEnding); });
        }
    SweepStaleTemporariesIn(folder.path());
    SweepStaleTemporariesIn(BackupCacheFolder() + "/recovered");
    report.Show();
}

} // namespace qm
