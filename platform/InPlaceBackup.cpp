#include "platform/InPlaceBackup.h"

#include "platform/MsgBox.h"
#include "platform/OpenRefusal.h"
#include "platform/PosixIo.h"
#include "platform/ProgramTitle.h"
#include "platform/ReplacementFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qm {

namespace {

const QString CopyEnding = QStringLiteral(".old");
const QString RecordEnding = QStringLiteral(".path");
// A record begins with this line, then the file's name, the copy's checksum and the new bytes.
// A record of an earlier version holds only the file's name.
const QByteArray RecordMark = "Quillmere in-place backup 2\n";

QString CacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

QString BackupFolder()
{
    return CacheFolder() + "/backups";
}

QByteArray Checksum(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QByteArray Encoded(const QString& path)
{
    return QFile::encodeName(path);
}

// A file of the program's own, opened without following a link.
int OpenOwn(const QString& path, int flags)
{
    return ::open(Encoded(path).constData(), flags | O_NOFOLLOW | O_CLOEXEC);
}

std::optional<QByteArray> ReadWhole(int fd)
{
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return ReadAllFrom(fd);
}

// A new file of `bytes` named `path`, on the disk; never in place of a file of that name.
FileResult<> WriteNew(ReplacementFile& file, const QString& path, const QByteArray& bytes, mode_t mode,
                      ReplacementFile::AfterCommit after)
{
    FileResult<> done = file.OpenNew(path, mode);
    if (done)
        done = file.Write(bytes);
    if (done)
        done = file.Commit(FileSync::ToDisk, after);
    return done;
}

struct Record {
    QString target;
    QByteArray copySum;                // empty in an earlier version's record
    std::optional<QByteArray> written;  // unknown in an earlier version's record
};

std::optional<Record> ParseRecord(const QByteArray& bytes)
{
    if (!bytes.startsWith(RecordMark))
        return Record{QString::fromUtf8(bytes), {}, std::nullopt};
    const qsizetype nameEnd = bytes.indexOf('\n', RecordMark.size());
    const qsizetype sumEnd = nameEnd < 0 ? -1 : bytes.indexOf('\n', nameEnd + 1);
    if (sumEnd < 0)
        return std::nullopt;
    return Record{QFile::decodeName(QByteArray::fromPercentEncoding(bytes.mid(RecordMark.size(), nameEnd - RecordMark.size()))),
                  bytes.mid(nameEnd + 1, sumEnd - nameEnd - 1), bytes.mid(sumEnd + 1)};
}

// "prog (earlier content).bas", then "prog (earlier content 2).bas" and on, in `folder`.
QString KeptName(const QString& folder, const QString& fileName, int n)
{
    const QFileInfo info(fileName);
    const QString suffix = info.suffix().isEmpty() ? QString() : '.' + info.suffix();
    const QString base = suffix.isEmpty() ? fileName : fileName.chopped(suffix.size());
    return folder + '/' + base + " (earlier content" + (n > 1 ? ' ' + QString::number(n) : QString()) + ')' + suffix;
}

// The old bytes as a file of their own beside the file they came from, or where that folder takes
// no new file, moved from the backups to the cache folder's "recovered" folder. Gives the name.
std::optional<QString> KeepBeside(const QString& target, const QString& copy, const QByteArray& old, mode_t mode)
{
    const QFileInfo info(target);
    for (int n = 1; n < 100; ++n) {
        ReplacementFile file;
        const QString name = KeptName(info.absolutePath(), info.fileName(), n);
        if (QFileInfo::exists(name))
            continue;
        if (WriteNew(file, name, old, mode, ReplacementFile::AfterCommit::Close)) {
            ::unlink(Encoded(copy).constData());
            return name;
        }
        if (file.InPlaceInstead() || !QFileInfo::exists(name))
            break;  // the folder takes no new file
    }
    const QString recovered = CacheFolder() + "/recovered";
    if (!MakePrivateFolder(recovered))
        return std::nullopt;
    for (int n = 1; n < 1000; ++n) {
        const QString name = KeptName(recovered, info.fileName(), n);
        if (::link(Encoded(copy).constData(), Encoded(name).constData()) == 0) {
            ::unlink(Encoded(copy).constData());
            SyncFolder(recovered);
            return name;
        }
        if (errno != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}

// The old bytes written over the file where it stands, in one step and on the disk; no second
// backup is made, since the one being restored stays until this has succeeded.
FileResult<> PutBack(const QString& target, const QByteArray& old)
{
    const int fd = OpenFile(target, O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return FileFailure{ErrorText(errno)};
    const bool written = RewriteWhole(fd, old);
    const int why = errno;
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

struct Report {
    QStringList restored, kept, beside;

    // A file whose earlier content could not be put back, why, and the copy that keeps it.
    void KeptIn(const QString& shown, const QString& why, const QString& copy)
    {
        kept << shown + ": " + why + " Its earlier content is kept in " + QDir::toNativeSeparators(copy) + '.';
    }

    void Show() const
    {
        QStringList parts;
        if (!restored.isEmpty())
            parts << AppTitle + " ended while it was saving these files, so their earlier content has been put back:" +
                         Listed(restored);
        if (!kept.isEmpty())
            parts << AppTitle +
                         " ended while it was saving these files, and their earlier content could not be put back:" +
                         Listed(kept);
        if (!beside.isEmpty())
            parts << AppTitle +
                         " ended while it was saving these files, but they have been changed since, so they are left "
                         "as they are and their earlier content is kept in a file of its own:" +
                         Listed(beside);
        if (!parts.isEmpty())
            MsgBox(parts.join("\r\n\r\n"), vbExclamation);
    }
};

// One unfinished rewrite: its record (locked while it is handled) and its copy.
void Restore(const QString& record, const QString& copy, Report& report, QSet<QString>& live)
{
    const int lock = OpenOwn(record, O_RDONLY);
    if (lock < 0)
        return;
    struct stat st {};
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0 || ::fstat(lock, &st) != 0 || st.st_nlink == 0) {
        live << record << copy;  // a live rewrite of another start, or one just finished
        ::close(lock);
        return;
    }
    const std::optional<QByteArray> recordBytes = ReadWhole(lock);
    const std::optional<Record> found = recordBytes ? ParseRecord(*recordBytes) : std::nullopt;
    const int copyFd = OpenOwn(copy, O_RDONLY);
    const bool copyMissing = copyFd < 0 && errno == ENOENT;
    struct stat copyStat {};
    const std::optional<QByteArray> old = copyFd >= 0 && ::fstat(copyFd, &copyStat) == 0 ? ReadWhole(copyFd) : std::nullopt;
    if (copyFd >= 0)
        ::close(copyFd);
    if (!found || !old || (!found->copySum.isEmpty() && Checksum(*old) != found->copySum)) {
        if (found && copyMissing)  // a record whose copy was never made: nothing to undo
            ::unlink(Encoded(record).constData());
        else
            live << record << copy;
        ::close(lock);
        return;
    }
    const QString& target = found->target;
    const QString shown = QDir::toNativeSeparators(target);
    const int fd = OpenFile(target, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    const int openError = errno;
    const std::optional<QByteArray> now = ReadWhole(fd);
    if (fd >= 0)
        ::close(fd);
    InterruptedFile state = InterruptedFile::Changed;
    if (now)
        state = JudgeInterrupted(*now, *old, found->written ? &*found->written : nullptr);
    else if (fd < 0 && openError != ELOOP) {  // not there now (a folder moved, a disk away): try again later
        live << record << copy;
        report.KeptIn(shown, ErrorText(openError), copy);
        ::close(lock);
        return;
    }
    bool done = true;
    if (state == InterruptedFile::Cut) {
        if (const FileResult<> put = PutBack(target, *old); put) {
            report.restored << shown;
        } else {
            done = false;
            report.KeptIn(shown, put.error(), copy);
        }
    } else if (state == InterruptedFile::Changed) {
        const std::optional<QString> kept = KeepBeside(target, copy, *old, copyStat.st_mode & 0600);
        done = kept.has_value();
        report.beside << shown + ": kept in " + QDir::toNativeSeparators(kept.value_or(copy));
    }
    if (done) {
        ::unlink(Encoded(record).constData());
        ::unlink(Encoded(copy).constData());
        SyncFolder(BackupFolder());
    } else {
        live << record << copy;
    }
    ::close(lock);
}

} // namespace

InPlaceBackup::InPlaceBackup() = default;

InPlaceBackup::~InPlaceBackup() = default;

FileResult<> InPlaceBackup::Keep(const QString& target, const QByteArray& old, const QByteArray& written, mode_t mode)
{
    const QString folder = BackupFolder();
    if (!MakePrivateFolder(CacheFolder()) || !MakePrivateFolder(folder))
        return FileFailure{"The folder " + QDir::toNativeSeparators(folder) + " could not be made."};
    const QString stem = folder + '/' + QFileInfo(target).fileName().left(32) + '.' + QString::number(::getpid()) +
                         '.' + QString::number(QRandomGenerator::global()->generate(), 36);
    copy = stem + CopyEnding;
    record = stem + RecordEnding;
    copyFile = std::make_unique<ReplacementFile>();
    recordFile = std::make_unique<ReplacementFile>();
    // The record comes last: a copy without one belongs to no unfinished rewrite.
    const auto locked = ReplacementFile::AfterCommit::KeepLocked;
    FileResult<> done = WriteNew(*copyFile, copy, old, (mode & 0600) | 0400, locked);
    if (done)
        done = WriteNew(*recordFile, record,
                        RecordMark + Encoded(target).toPercentEncoding() + '\n' + Checksum(old) + '\n' + written,
                        0600, locked);
    if (!done) {
        ::unlink(Encoded(copy).constData());
        copyFile.reset();
        recordFile.reset();
    }
    return done;
}

void InPlaceBackup::Drop()
{
    ::unlink(Encoded(record).constData());
    ::unlink(Encoded(copy).constData());
    recordFile.reset();
    copyFile.reset();
}

InterruptedFile JudgeInterrupted(const QByteArray& now, const QByteArray& old, const QByteArray* written)
{
    if (now == old || (written && now == *written))
        return InterruptedFile::Untouched;
    if (!written)
        return InterruptedFile::Changed;
    // A rewrite cut short (and a restore of it cut short in turn, or a crash of the whole system
    // with parts of it on the disk) leaves at every place a byte of one of the two, and a length
    // between theirs.
    const qsizetype shorter = qMin(old.size(), written->size()), longer = qMax(old.size(), written->size());
    if (now.size() < shorter || now.size() > longer)
        return InterruptedFile::Changed;
    for (qsizetype i = 0; i < now.size(); ++i) {
        const bool fromOld = i < old.size() && now[i] == old[i];
        const bool fromNew = i < written->size() && now[i] == (*written)[i];
        if (!fromOld && !fromNew)
            return InterruptedFile::Changed;
    }
    return InterruptedFile::Cut;
}

void RestoreInterruptedWrites()
{
    const QDir folder(BackupFolder());
    if (!folder.exists())
        return;
    Report report;
    QSet<QString> live;
    for (const QString& name : folder.entryList({"*" + RecordEnding}, QDir::Files | QDir::System)) {
        const QString record = folder.filePath(name);
        Restore(record, record.chopped(RecordEnding.size()) + CopyEnding, report, live);
    }
    for (const QString& name : folder.entryList({"*" + CopyEnding}, QDir::Files | QDir::System))
        if (const QString copy = folder.filePath(name); !live.contains(copy)) {
            // A copy no live rewrite holds and no record names any more.
            const QString record = copy.chopped(CopyEnding.size()) + RecordEnding;
            RemoveUnlessHeld(Encoded(copy), [&] { return !QFileInfo::exists(record); });
        }
    SweepStaleTemporariesIn(folder.path());
    report.Show();
}

} // namespace qm
