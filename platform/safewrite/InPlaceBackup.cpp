#include "platform/safewrite/InPlaceBackup.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>
#include <sys/stat.h>
#include <unistd.h>

namespace qm {

namespace {

// A record begins with this line, then the file's name, its device and inode, the copy's checksum
// and the new bytes. A record of the version before has no device and inode; one of an earlier
// version holds only the file's name.
const QByteArray RecordMark = "Quillmere in-place backup 3\n";
const QByteArray UnpinnedRecordMark = "Quillmere in-place backup 2\n";

QByteArray Encoded(const QString& path)
{
    return QFile::encodeName(path);
}

} // namespace

QString BackupFolder()
{
    return BackupCacheFolder() + "/backups";
}

QByteArray BackupChecksum(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

std::optional<BackupRecord> ParseBackupRecord(const QByteArray& bytes)
{
    const bool pinned = bytes.startsWith(RecordMark);
    if (!pinned && !bytes.startsWith(UnpinnedRecordMark)) {
        if (bytes.isEmpty() || bytes.contains('\0'))
            return std::nullopt;
        return BackupRecord{QString::fromUtf8(bytes), {}, std::nullopt, std::nullopt};
    }
    // The lines after the mark: the name, the identity where recorded, the checksum; the rest is
    // the new bytes.
    QList<QByteArray> lines;
    qsizetype at = RecordMark.size();
    for (int n = pinned ? 3 : 2; n > 0; --n) {
        const qsizetype end = bytes.indexOf('\n', at);
        if (end < 0)
            return std::nullopt;
        lines << bytes.mid(at, end - at);
        at = end + 1;
    }
    if (lines[0].isEmpty())
        return std::nullopt;
    BackupRecord record{QFile::decodeName(QByteArray::fromPercentEncoding(lines[0])), lines.last(), bytes.mid(at),
                        std::nullopt};
    if (pinned) {
        const QList<QByteArray> numbers = lines[1].split(' ');
        bool device = false, inode = false;
        if (numbers.size() == 2)
            record.identity = FileIdentity{numbers[0].toULongLong(&device), numbers[1].toULongLong(&inode)};
        if (!device || !inode)
            return std::nullopt;
    }
    return record;
}

FileResult<> WriteNewFile(ReplacementFile& file, const QString& path, const QByteArray& bytes, mode_t mode,
                          ReplacementFile::AfterCommit after, ReplacementFile::Unfinished unfinished)
{
    FileResult<> done = file.OpenNew(path, mode, unfinished);
    if (done)
        done = file.Write(bytes);
    if (done)
        done = file.Commit(FileSync::ToDisk, after);
    return done;
}

InPlaceBackup::InPlaceBackup() = default;

InPlaceBackup::~InPlaceBackup() = default;

FileResult<> InPlaceBackup::Keep(const QString& target, const struct stat& st, const QByteArray& old,
                                 const QByteArray& written)
{
    const QString folder = BackupFolder();
    FileResult<> made = MakeCacheFolder(BackupCacheFolder());
    if (made)
        made = MakeCacheFolder(folder);
    if (!made)
        return made;
    const QString stem = folder + '/' + QFileInfo(target).fileName().left(32) + '.' + QString::number(::getpid()) +
                         '.' + QString::number(QRandomGenerator::global()->generate(), 36);
    copy = stem + BackupCopyEnding;
    record = stem + BackupRecordEnding;
    copyFile = std::make_unique<ReplacementFile>();
    recordFile = std::make_unique<ReplacementFile>();
    // The record comes last: a copy without one belongs to no unfinished rewrite. A record whole
    // on the disk holds the text being saved: a start that finds it unnamed gives it its name.
    const auto locked = ReplacementFile::AfterCommit::KeepLocked;
    FileResult<> done = WriteNewFile(*copyFile, copy, old, (st.st_mode & 0600) | 0400, locked);
    const QByteArray identity = QByteArray::number(quint64(st.st_dev)) + ' ' + QByteArray::number(quint64(st.st_ino));
    if (done)
        done = WriteNewFile(*recordFile, record,
                            RecordMark + Encoded(target).toPercentEncoding() + '\n' + identity + '\n' +
                                BackupChecksum(old) + '\n' + written,
                            0600, locked, ReplacementFile::Unfinished::Named);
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

} // namespace qm
