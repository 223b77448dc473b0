/*
 * Keeps a rewrite's backup as two files in a backups folder under the user's cache location, and
 * reads such records back. Keep writes the copy of the old bytes first, then the record naming the
 * target, the copy's checksum and the new bytes, and holds both ReplacementFile objects so they
 * stay locked. Drop unlinks the record before the copy, so a copy left without a record never
 * counts as an unfinished rewrite.
 */
#include "platform/InPlaceBackup.h"

#include "platform/PosixIo.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <sys/stat.h>
#include <unistd.h>

namespace qm {

namespace {

// A record begins with this line, then the file's name, the copy's checksum and the new bytes.
// A record of an earlier version holds only the file's name.
const QByteArray RecordMark = "Quillmere in-place backup 2\n";

QByteArray Encoded(const QString& path)
{
    return QFile::encodeName(path);
}

} // namespace

QString BackupCacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

QString BackupFolder()
{
    return BackupCacheFolder() + "/backups";
}

// Hex SHA-256 holds no newline, so it fits on its own record line.
QByteArray BackupChecksum(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

std::optional<BackupRecord> ParseBackupRecord(const QByteArray& bytes)
{
    // A record without the mark line comes from the earlier version: its whole content is the
    // file's name, with no checksum and no new bytes.
    if (!bytes.startsWith(RecordMark)) {
        if (bytes.isEmpty() || bytes.contains('\0'))
            return std::nullopt;
        return BackupRecord{QString::fromUtf8(bytes), {}, std::nullopt};
    }
    // nameEnd equal to the mark's length means an empty name. A missing second newline means the
    // checksum line never ended. Either case rejects the record.
    const qsizetype nameEnd = bytes.indexOf('\n', RecordMark.size());
    const qsizetype sumEnd = nameEnd < 0 ? -1 : bytes.indexOf('\n', nameEnd + 1);
    if (sumEnd < 0 || nameEnd == RecordMark.size())
        return std::nullopt;
    // The name was percent-encoded by Keep, so a newline in it cannot end its line early. For
    // example, "%2Fa" decodes to "/a".
    return BackupRecord{QFile::decodeName(QByteArray::fromPercentEncoding(bytes.mid(RecordMark.size(), nameEnd - RecordMark.size()))),
                        bytes.mid(nameEnd + 1, sumEnd - nameEnd - 1), bytes.mid(sumEnd + 1)};
}

FileResult<> WriteNewFile(ReplacementFile& file, const QString& path, const QByteArray& bytes, mode_t mode,
                          ReplacementFile::AfterCommit after, const std::optional<FileOwnership>& ownership)
{
    // With an ownership to give, the file is opened 0600 and keeps that mode unless fchown
    // succeeds.
    FileResult<> done = file.OpenNew(path, ownership ? 0600 : mode);
    if (done)
        done = file.Write(bytes);
    if (done && ownership) {
        // Another user's file's copy is theirs; where this user may not give it away it stays
        // this user's, and private.
        if (::fchown(file.Handle(), ownership->owner, ownership->group) == 0)
            ::fchmod(file.Handle(), ownership->mode & 0777);
    }
    if (done)
        done = file.Commit(FileSync::ToDisk, after);
    return done;
}

InPlaceBackup::InPlaceBackup() = default;

InPlaceBackup::~InPlaceBackup() = default;

FileResult<> InPlaceBackup::Keep(const QString& target, const QByteArray& old, const QByteArray& written, mode_t mode)
{
    const QString folder = BackupFolder();
    if (!MakePrivateFolder(BackupCacheFolder()) || !MakePrivateFolder(folder))
        return FileFailure{"The folder " + QDir::toNativeSeparators(folder) + " could not be made."};
    // The name's first 32 characters, the process id and a random number in base 36 keep two
    // programs' backups of one file apart.
    const QString stem = folder + '/' + QFileInfo(target).fileName().left(32) + '.' + QString::number(::getpid()) +
                         '.' + QString::number(QRandomGenerator::global()->generate(), 36);
    copy = stem + BackupCopyEnding;
    record = stem + BackupRecordEnding;
    copyFile = std::make_unique<ReplacementFile>();
    recordFile = std::make_unique<ReplacementFile>();
    // The record comes last: a copy without one belongs to no unfinished rewrite.
    const auto locked = ReplacementFile::AfterCommit::KeepLocked;
    // The copy is readable by its owner alone and always by them. For example, 0644 becomes 0600
    // and 0444 becomes 0400.
    FileResult<> done = WriteNewFile(*copyFile, copy, old, (mode & 0600) | 0400, locked);
    if (done)
        done = WriteNewFile(*recordFile, record,
                        RecordMark + Encoded(target).toPercentEncoding() + '\n' + BackupChecksum(old) + '\n' + written,
                        0600, locked);
    // On failure the copy is unlinked and both files' objects are released.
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
