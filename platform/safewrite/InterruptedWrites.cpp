#include "platform/safewrite/InterruptedWrites.h"

#include "platform/safewrite/InPlaceBackup.h"
#include "platform/safewrite/PinnedFolder.h"
#include "platform/safewrite/PosixIo.h"
#include "platform/ProgramTitle.h"
#include "platform/safewrite/ReplacementFile.h"
#include "platform/safewrite/TemporaryRecord.h"
#include "platform/safewrite/UserFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <cerrno>
#include <climits>
#include <functional>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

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

// What one start tells is far shorter than this: anything longer is none of ours.
constexpr qint64 MaxReportSize = 16 << 20;

const QString ReportEnding = QStringLiteral(".report");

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

// Removes the file `path` of the backups where no live writer holds its lock and, once the lock
// is taken, `stillUnneeded` says so.
void RemoveUnlessHeld(const QString& path, const std::function<bool()>& stillUnneeded)
{
    struct stat st {};
    const int fd = OpenBackupFile(path, st);
    if (fd < 0)
        return;
    if (st.st_uid == ::geteuid() && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && stillUnneeded())
        ::unlink(Encoded(path).constData());
    ::close(fd);
}

QString RecoveredFolder()
{
    return BackupCacheFolder() + "/recovered";
}

// "prog (earlier content).bas", then "prog (earlier content 2).bas" and on: the name shortened,
// and then its suffix, where it would be longer than a name may be.
QString KeptName(const QString& fileName, const QString& what, int n)
{
    const QString name = fileName.isEmpty() ? QStringLiteral("untitled") : fileName;
    const QFileInfo info(name);
    QString suffix = info.suffix().isEmpty() ? QString() : '.' + info.suffix();
    QString base = name.chopped(suffix.size());
    const QString tag = " (" + what + (n > 1 ? ' ' + QString::number(n) : QString()) + ')';
    while (QFile::encodeName(base + tag + suffix).size() > NAME_MAX) {
        QString& shortened = base.isEmpty() ? suffix : base;
        shortened.chop(shortened.size() > 1 && shortened.back().isLowSurrogate() ? 2 : 1);
    }
    return RecoveredFolder() + '/' + base + tag + suffix;
}

// `bytes` as the first free "prog (what).bas", "prog (what 2).bas" ... of the cache folder's
// "recovered" folder, a file of this user's alone, unless one of those holds them already (kept by
// a start that ended before it could tell): its name, or why none could be written.
FileResult<QString> KeepAside(const QString& fileName, const QString& what, const QByteArray& bytes)
{
    if (const FileResult<> made = MakeCacheFolder(RecoveredFolder()); !made)
        return FileFailure{made.error()};
    for (int n = 1; n <= 999; ++n) {
        ReplacementFile file;
        const QString name = KeptName(fileName, what, n);
        if (QFileInfo::exists(name)) {
            if (const FileResult<QByteArray> kept = ReadUserFile(name, bytes.size()); kept && *kept == bytes)
                return name;
            continue;
        }
        const FileResult<> written = WriteNewFile(file, name, bytes, 0600, ReplacementFile::AfterCommit::Close);
        if (written)
            return name;
        if (!QFileInfo::exists(name))  // refused, not taken meanwhile
            return FileFailure{Shown(name) + ": " + written.error()};
    }
    return FileFailure{Shown(KeptName(fileName, what, 1)) + ": " + ErrorText(EEXIST)};
}

QString Listed(const QStringList& lines)
{
    return "\r\n\r\n" + lines.join("\r\n");
}

// What the start did, told in one message. What it did about the backups it removes is kept in a
// report of its own in the backups folder, locked while the start lives, until the user has seen
// its message (RecoveryReport::Seen): a start ended before that leaves its report to the next
// start that finds it unlocked, whatever other start runs beside it. What stays where it was is
// found again by the next start, and told by it.
class Report {
public:
    // The sections before Stuck are kept in the report until the user has seen them; the others
    // are found again by the next start.
    enum Section { Restored, Unchanged, Kept, Beside, Unread, Replaced, Stuck, Away, Sections };
    QStringList foreign;

    Report() = default;
    ~Report()
    {
        for (const int fd : held)
            ::close(fd);
    }
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    void Add(Section section, const QString& line)
    {
        told[section] << line;
        if (section < Stuck)
            unsaved += QByteArray::number(section) + ' ' + line.toUtf8().toPercentEncoding() + '\n';
    }

    // What ended starts kept and never showed: the reports no live start holds. One larger than a
    // start writes is told as unread.
    void Load()
    {
        const QDir folder(BackupFolder());
        const QStringList names = folder.entryList({"*" + ReportEnding, "report"}, QDir::Files | QDir::Hidden | QDir::System);
        for (const QString& name : names) {
            const QString path = folder.filePath(name);
            struct stat st {};
            const int fd = OpenBackupFile(path, st);
            if (fd < 0)
                continue;
            if (!NotOwnBecause(st, {}).isEmpty() || ::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &st) != 0 ||
                st.st_nlink == 0) {
                ::close(fd);
                continue;
            }
            held << fd;
            heldPaths << path;
            const std::optional<QByteArray> bytes = ReadAllFrom(fd, MaxReportSize);
            if (!bytes)
                told[Unread] << Shown(path) + ": " + Sentence(ErrorText(errno));
            for (const QByteArray& line : bytes.value_or(QByteArray()).split('\n')) {
                const int section = line.left(1).toInt();
                if (line.size() > 2 && section >= 0 && section < Stuck)
                    told[section] << QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(2)));
            }
        }
    }

    // What was added since is on the disk before the backups it tells of go.
    bool Save()
    {
        if (own < 0 && !Create())
            return false;
        if (::lseek(own, 0, SEEK_END) < 0 || !WriteAllTo(own, unsaved.constData(), unsaved.size()) || ::fsync(own) != 0)
            return false;
        unsaved.clear();
        return true;
    }

    // The message of what was done, empty where nothing was; Release() then hands the reports it
    // comes from on.
    QString Message() const
    {
        const QString ended = AppTitle + " ended while it was saving these files, ";
        QStringList parts;
        if (!told[Restored].isEmpty())
            parts << ended + "so their earlier content has been put back:" + Listed(told[Restored]);
        if (!told[Unchanged].isEmpty())
            parts << ended + "before it had changed them; the text being saved is kept in a file of its own:" +
                         Listed(told[Unchanged]);
        if (!told[Kept].isEmpty())
            parts << ended + "and their earlier content could not be put back:" + Listed(told[Kept]);
        if (!told[Beside].isEmpty())
            parts << ended +
                         "but they have been changed since, so they are left as they are and their earlier content "
                         "is kept in a file of its own:" +
                         Listed(told[Beside]);
        if (!told[Replaced].isEmpty())
            parts << ended +
                         "and the new files that held the text being saved have been removed or replaced since, so "
                         "that text could not be kept:" +
                         Listed(told[Replaced]);
        if (!told[Away].isEmpty())
            parts << ended +
                         "and their folders cannot be reached now; the text being saved is left where it is, and "
                         "the next start looks for it again:" +
                         Listed(told[Away]);
        if (!told[Stuck].isEmpty())
            parts << ended + "and nothing could be kept to put them right, so their texts are where the save left them:" +
                         Listed(told[Stuck]);
        if (!told[Unread].isEmpty())
            parts << AppTitle + " found records of unfinished saves that it could not read:" + Listed(told[Unread]);
        if (!foreign.isEmpty())
            parts << AppTitle + " left these records of unfinished saves alone:" + Listed(foreign);
        return parts.join("\r\n\r\n");
    }

    // This start's report and those it loaded, locked, and their paths.
    std::pair<QList<int>, QStringList> Release() { return {std::exchange(held, {}), std::exchange(heldPaths, {})}; }

private:
    // This start's own report, empty and locked before anything is written to it.
    bool Create()
    {
        if (!MakeCacheFolder(BackupCacheFolder()) || !MakeCacheFolder(BackupFolder()))
            return false;
        for (int attempt = 0; attempt < 100 && own < 0; ++attempt) {
            const QString path = BackupFolder() + '/' + QString::number(QRandomGenerator::global()->generate64(), 36) +
                                 ReportEnding;
            own = ::open(Encoded(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (own < 0 && errno != EEXIST)
                return false;
            if (own >= 0) {
                held << own;
                heldPaths << path;
            }
        }
        return own >= 0 && ::flock(own, LOCK_EX) == 0;
    }

    int own = -1;
    QList<int> held;  // this start's report and those it loaded, locked until they are told
    QStringList heldPaths;
    QByteArray unsaved;
    QStringList told[Sections];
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
        const std::optional<QByteArray> bytes = ReadAllFrom(lock, MaxBackupRecordSize);
        const int readError = errno;
        found = bytes ? ParseBackupRecord(*bytes) : std::nullopt;
        if (found && found->written)
            textAfterLines = int(bytes->left(bytes->size() - found->written->size()).count('\n'));
        struct stat copyStat {};
        const int copyFd = OpenBackupFile(copy, copyStat);
        // The copy is made before the record: a record without one lost it since (to a cleaner
        // of the cache, say), and still holds the text being saved.
        copyGone = copyFd < 0 && errno == ENOENT;
        int copyError = errno;
        if (copyFd >= 0) {
            if (const QString why = NotOwnBecause(copyStat, "its copy"); !why.isEmpty()) {
                ::close(copyFd);
                report.foreign << Shown(record) + ": " + why + '.';
                return false;
            }
            old = ReadAllFrom(copyFd, MaxSaveSize);
            copyError = errno;
            ::close(copyFd);
        }
        if (!found)
            return Unread(bytes ? QStringLiteral("It names no file.") : ErrorText(readError));
        if (!old && !copyGone)
            return Unread("The copy of its earlier content cannot be read: " + Sentence(ErrorText(copyError)));
        if (old && !found->copySum.isEmpty() && BackupChecksum(*old) != found->copySum)
            return Unread("The copy of its earlier content is damaged.");
        return HandleFile();
    }

    // A record that names no file, or whose copy cannot be trusted: what there is is kept.
    bool Unread(const QString& why)
    {
        QString line = Shown(found ? found->target : record) + ": " + Sentence(why);
        const QString name = found ? QFileInfo(found->target).fileName() : StemName();
        if (old) {
            const std::optional<QString> kept = Keep(name, "earlier content", *old);
            if (!kept)
                return false;
            line += " What there was of its earlier content is kept in " + Shown(*kept) + '.';
        }
        if (!KeepUnsaved(name))
            return false;
        if (!unsaved.isEmpty())
            line += " The text being saved is kept in " + Shown(unsaved) + '.';
        return Done(Report::Unread, line);
    }

    // The file's name as the record's stem begins with it ("prog.bas.1234.x1y2" for prog.bas), or
    // the stem itself where it is named otherwise.
    QString StemName() const
    {
        const QString stem = QFileInfo(record).fileName().chopped(BackupRecordEnding.size());
        const QString name = stem.section('.', 0, -3);
        return name.isEmpty() ? stem : name;
    }

    // The file is judged, and put back, only where it is the very file the record names, reached
    // through no link and no folder another user may change; it is written only where it is this
    // user's.
    bool HandleFile()
    {
        const QFileInfo info(found->target);
        ReadMarker();
        if (!found->identity)
            return NotPutBack("The record does not say which file it was");
        const FileResult<PinnedFolder> folder = PinnedFolder::Open(info.absolutePath());
        if (!folder)
            return NotPutBack(folder.error());
        const QByteArray name = Encoded(info.fileName());
        struct stat st {};
        int fd = folder->OpenEntry(name, O_RDWR | O_NONBLOCK, st);
        const int writeError = fd < 0 ? errno : 0;
        if (fd < 0 && (errno == EACCES || errno == EROFS || errno == ETXTBSY))
            fd = folder->OpenEntry(name, O_RDONLY | O_NONBLOCK, st);
        if (fd < 0)
            return NotPutBack(errno == ELOOP ? QStringLiteral("It is a link") : ErrorText(errno));
        const bool handled = HandleOpen(fd, st, writeError);
        ::close(fd);
        return handled;
    }

    // `fd` is open for writing where `writeError` is 0.
    bool HandleOpen(int fd, const struct stat& st, int writeError)
    {
        const QString shown = Shown(found->target);
        const QString fileName = QFileInfo(found->target).fileName();
        if (!S_ISREG(st.st_mode) || !found->identity->Of(st))
            return NotPutBack("It is no longer the file that was being saved");
        const QByteArray* written = found->written ? &*found->written : nullptr;
        if (copyGone) {  // nothing to put back: only a file that holds the text being saved is done
            if (written && JudgeFile(fd, st.st_size, *written, nullptr) == InterruptedFile::Old)
                return Done(Report::Sections, {});
            return NotPutBack("The copy of its earlier content is gone, so it could not be put back");
        }
        switch (JudgeFile(fd, st.st_size, *old, written)) {
        case InterruptedFile::New:
            return Done(Report::Sections, {});
        case InterruptedFile::Old:
            if (markerRead)
                return Done(Report::Restored, Restored(shown));
            if (!written)
                return Done(Report::Sections, {});
            if (!KeepUnsaved(fileName))
                return false;
            return Done(Report::Unchanged, shown + ": kept in " + Shown(unsaved));
        case InterruptedFile::Cut:
            if (st.st_uid != ::geteuid())
                return NotPutBack("It belongs to another user");
            if (writeError)
                return NotPutBack(ErrorText(writeError));
            if (!markerRead && (!KeepUnsaved(fileName) || !WriteMarker()))
                return false;
            if (!RewriteWhole(fd, *old))
                return NotPutBack(ErrorText(errno));
            return Done(Report::Restored, Restored(shown));
        case InterruptedFile::Changed:
            break;
        }
        const std::optional<QString> kept = Keep(fileName, "earlier content", *old);
        if (!kept || !KeepUnsaved(fileName))
            return false;
        return Done(Report::Beside, shown + ": kept in " + Shown(*kept) +
                                        (unsaved.isEmpty() ? QString()
                                                           : "; the text being saved is kept in " + Shown(unsaved)));
    }

    QString Restored(const QString& shown) const
    {
        return unsaved.isEmpty() ? shown : shown + " (the text being saved is kept in " + Shown(unsaved) + ')';
    }

    // The file stays as it is, and both texts are kept.
    bool NotPutBack(const QString& why)
    {
        const QString fileName = QFileInfo(found->target).fileName();
        const std::optional<QString> kept = old ? Keep(fileName, "earlier content", *old) : QString();
        if (!kept || !KeepUnsaved(fileName))
            return false;
        return Done(Report::Kept, Shown(found->target) + ": " + Sentence(why) +
                                      (kept->isEmpty() ? QString() : " Its earlier content is kept in " + Shown(*kept) + '.') +
                                      (unsaved.isEmpty() ? QString()
                                                         : " The text being saved is kept in " + Shown(unsaved) + '.'));
    }

    // The text the rewrite was saving, in a file of its own (unless kept already): false where it
    // is known and could be kept nowhere.
    bool KeepUnsaved(const QString& fileName)
    {
        if (!unsaved.isEmpty() || !found || !found->written)
            return true;
        const std::optional<QString> kept = Keep(fileName, "unsaved content", *found->written);
        unsaved = kept.value_or(QString());
        return kept.has_value();
    }

    // `bytes` in a file of their own; where they cannot be, the message says why, and where the
    // texts stay: the backup is left as it is, so the file stays as it was found.
    std::optional<QString> Keep(const QString& fileName, const QString& what, const QByteArray& bytes)
    {
        const FileResult<QString> kept = KeepAside(fileName, what, bytes);
        if (!kept) {
            Stuck(kept.error());
            return std::nullopt;
        }
        return *kept;
    }

    void Stuck(const QString& why)
    {
        QString line = Shown(found ? found->target : record) + ": " + Sentence(why);
        if (old)
            line += " Its earlier content is in " + Shown(copy) + '.';
        if (found && found->written)
            line += " The text being saved is in " + Shown(record) + ", after its first " +
                    QString::number(textAfterLines) + " lines.";
        report.Add(Report::Stuck, line);
    }

    // Anything else of the marker's name (a link, a FIFO, a file not this user's alone) is no
    // marker of this program's: it goes, so that a marker can be written.
    void ReadMarker()
    {
        struct stat st {};
        const int fd = OpenBackupFile(marker, st);
        if (fd >= 0 && NotOwnBecause(st, {}).isEmpty())
            if (const std::optional<QByteArray> bytes = ReadAllFrom(fd, PATH_MAX)) {
                markerRead = true;
                unsaved = QFile::decodeName(*bytes);
            }
        if (fd >= 0)
            ::close(fd);
        if (!markerRead)
            ::unlink(Encoded(marker).constData());
    }

    bool WriteMarker()
    {
        ReplacementFile file;
        const FileResult<> written = WriteNewFile(file, marker, Encoded(unsaved), 0600, ReplacementFile::AfterCommit::Close);
        if (!written)
            Stuck(Shown(marker) + ": " + written.error());
        return bool(written);
    }

    // What was done is kept for the message (`line` in `section`; none where there is nothing to
    // tell), and then the backup goes.
    bool Done(Report::Section section, const QString& line)
    {
        if (section != Report::Sections) {
            report.Add(section, line);
            if (!report.Save())
                return false;
        }
        Remove();
        return true;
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
    bool copyGone = false;
    int textAfterLines = 0;  // the record's lines before the text being saved
    QString unsaved;  // where the text being saved was kept
    bool markerRead = false;
};

// Why the backups in the cache folder are not this user's to act on; empty where they are.
QString ForeignFolderBecause()
{
    for (const QString& folder : {BackupCacheFolder(), BackupFolder(), RecoveredFolder()}) {
        if (folder == RecoveredFolder() && ::access(Encoded(folder).constData(), F_OK) != 0 && errno == ENOENT)
            continue;  // made when needed
        if (const QString why = NotPrivateBecause(folder); !why.isEmpty())
            return why;
    }
    return {};
}

// What the backups folder holds: each unfinished rewrite's backup handled, and told in `report`;
// what is left alone is told in the message it gives.
QString RestoreBackups(Report& report)
{
    const QDir folder(BackupFolder());
    if (!folder.exists())
        return {};
    const QDir::Filters entries = QDir::Files | QDir::System | QDir::Hidden;
    const QStringList records = folder.entryList({"*" + BackupRecordEnding}, entries);
    if (const QString why = ForeignFolderBecause(); !why.isEmpty()) {
        if (!records.isEmpty())
            return AppTitle + " left the records of unfinished saves in " + Shown(folder.path()) + " alone: " + why + '.';
        return {};
    }
    report.Load();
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
                RemoveUnlessHeld(stem + ending, [&] { return !QFileInfo::exists(stem + BackupRecordEnding); });
        }
    return {};
}

// The new files of kept copies that a start ended before it named them, left unrecorded where the
// cache was full: in the recovered folder, which only the program writes, each that no live start
// holds goes.
void SweepRecoveredTemporaries()
{
    const QDir folder(RecoveredFolder());
    if (!folder.exists() || !ForeignFolderBecause().isEmpty())
        return;
    // ".prog (unsaved content).bas.1x2y3z.tmp": a kept copy's own name ends in its tag's bracket
    // before its suffix, so none has this form.
    static const QRegularExpression temporary(QStringLiteral("^\\..*\\.[0-9a-z]+\\.tmp$"));
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (temporary.match(name).hasMatch())
            RemoveUnlessHeld(folder.filePath(name), [] { return true; });
}

// The whole text a save through a new file was writing, which ended before the rename: kept in a
// file of its own, as a rewrite in place ended before it began keeps it. A new file that stays
// where it is, is named with the reason.
bool KeepUnfinishedSave(const UnfinishedSave& save, Report& report)
{
    const FileResult<QString> kept = KeepAside(QFileInfo(save.target).fileName(), "unsaved content", save.text);
    if (!kept) {
        report.Add(Report::Stuck, Shown(save.target) + ": " + Sentence(kept.error()) + " The text being saved is in " +
                                      Shown(save.temporary) + '.');
        return false;
    }
    QString line = Shown(save.target) + ": kept in " + Shown(*kept);
    if (!save.left.isEmpty())
        line += "; the new file " + Shown(save.temporary) + " stays beside it: " + Sentence(save.left);
    report.Add(Report::Unchanged, line);
    return report.Save();
}

// A save that ended whose new file this start cannot reach: where it is, or was, told.
bool TellUnreachedSave(const UnreachedSave& save, Report& report)
{
    if (save.away) {
        report.Add(Report::Away, Shown(save.target) + ": " + Sentence(save.why) + " The text being saved is in " +
                                     Shown(save.temporary) + '.');
        return false;
    }
    report.Add(Report::Replaced, Shown(save.target) + ": the text being saved was in " + Shown(save.temporary) +
                                     ". " + Sentence(save.why));
    return report.Save();
}

} // namespace

InterruptedFile JudgeInterrupted(const QByteArray& now, const QByteArray& old, const QByteArray* written)
{
    RewriteJudge judge(old, written, now.size());
    judge.Feed(now.constData(), now.size());
    return judge.Verdict();
}

RecoveryReport RestoreInterruptedWrites()
{
    Report report;
    // First, so that a record a save wrote whole but never named is named, and handled below.
    SweepStaleTemporaries([&](const UnfinishedSave& save) { return KeepUnfinishedSave(save, report); },
                          [&](const UnreachedSave& save) { return TellUnreachedSave(save, report); });
    SweepRecoveredTemporaries();
    QStringList messages;
    if (const QString leftAlone = RestoreBackups(report); !leftAlone.isEmpty())
        messages << leftAlone;
    if (const QString done = report.Message(); !done.isEmpty())
        messages << done;
    auto [held, heldPaths] = report.Release();
    return RecoveryReport(std::move(messages), std::move(held), std::move(heldPaths));
}

RecoveryReport::RecoveryReport(QStringList messages, QList<int> held, QStringList heldPaths)
    : messages(std::move(messages)), held(std::move(held)), heldPaths(std::move(heldPaths))
{
}

RecoveryReport::~RecoveryReport()
{
    for (const int fd : held)
        ::close(fd);
}

void RecoveryReport::Seen()
{
    for (const QString& path : std::exchange(heldPaths, {}))
        ::unlink(Encoded(path).constData());
}

} // namespace qm
