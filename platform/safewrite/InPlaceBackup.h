#pragma once
// The copy of a file's old bytes that a rewrite in place keeps until the new bytes are on the
// disk: a file in the user's cache folder beside a record of the file it belongs to and of the
// bytes the rewrite writes, so that a rewrite cut short by the program's end can be undone at the
// next start, and only then (see InterruptedWrites.h).
#include "platform/safewrite/AtomicFile.h"
#include "platform/safewrite/CacheFolder.h"
#include "platform/FileResult.h"
#include "platform/safewrite/ReplacementFile.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <sys/stat.h>

namespace qm {

class InPlaceBackup {
public:
    InPlaceBackup();
    ~InPlaceBackup();
    InPlaceBackup(const InPlaceBackup&) = delete;
    InPlaceBackup& operator=(const InPlaceBackup&) = delete;

    // Keeps `old`, the content of the file `target` (which `st` describes), readable by no one the
    // file itself does not let read it, and then the record naming `target`, its device and inode,
    // and `written`, what the rewrite puts there. Both stay locked while this object lives: a
    // start of the program leaves a live rewrite's backup alone. Fails with the reason when either
    // could not be written.
    FileResult<> Keep(const QString& target, const struct stat& st, const QByteArray& old, const QByteArray& written);
    // Removes the record and then the copy: the rewrite is complete.
    void Drop();
    // The copy's file.
    const QString& Path() const { return copy; }

private:
    QString copy;
    QString record;
    std::unique_ptr<ReplacementFile> copyFile, recordFile;
};

// The folder in the user's cache folder that holds the backups. Each backup is a copy
// ending in BackupCopyEnding and a record of the same stem ending in BackupRecordEnding; while a
// start puts the old bytes back, a marker of that stem ending in BackupPutBackEnding names where
// it kept the text being saved.
QString BackupFolder();
// The largest record a save writes: its lines, and the bytes of a save.
inline constexpr qint64 MaxBackupRecordSize = MaxSaveSize + 65536;
inline const QString BackupCopyEnding = QStringLiteral(".old");
inline const QString BackupRecordEnding = QStringLiteral(".path");
inline const QString BackupPutBackEnding = QStringLiteral(".back");

// Which file a record names: the same device and inode, not merely the same name.
struct FileIdentity {
    quint64 device;
    quint64 inode;
    bool Of(const struct stat& st) const { return quint64(st.st_dev) == device && quint64(st.st_ino) == inode; }
};

// What a record says: the file rewritten, the checksum of the copy of its old bytes, and the bytes
// the rewrite was writing. A record of an earlier version names only the file, or does not say
// which file it was.
struct BackupRecord {
    QString target;
    QByteArray copySum;                    // empty in an earlier version's record
    std::optional<QByteArray> written;     // unknown in an earlier version's record
    std::optional<FileIdentity> identity;  // unknown in an earlier version's record
};
// Nothing where the bytes are no record (cut short, or naming no file).
std::optional<BackupRecord> ParseBackupRecord(const QByteArray& bytes);
QByteArray BackupChecksum(const QByteArray& bytes);

// A new file of `bytes` named `path`, on the disk, with `mode`; never in place of a file of that
// name.
FileResult<> WriteNewFile(ReplacementFile& file, const QString& path, const QByteArray& bytes, mode_t mode,
                          ReplacementFile::AfterCommit after,
                          ReplacementFile::Unfinished unfinished = ReplacementFile::Unfinished::Removed);

} // namespace qm
