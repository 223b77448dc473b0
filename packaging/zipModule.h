#pragma once
// The zip writer under ZipFiles: puts the files that a list of names and wildcards stands for into
// one archive and collects, as text, what went wrong. Folders are never stored as entries of their
// own, and the archive never goes into itself.
#include <QString>
#include <QStringList>

namespace qm {

// What the latest zip run had to say, shared by every ZipFiles; cleared when a run starts.
inline QString ZipLastMessage;

// Results of ZipWithOptions; anything but ZipOk means that no archive was written (an archive
// that was there before stays as it was).
enum ZipResult : qint32 {
    ZipOk = 0,
    ZipNothingToDo = 1,  // no name stood for a file
    ZipNameClash = 2,    // two files would be stored under one name
    ZipReadError = 3,    // a file to zip is missing or can't be read
    ZipWriteError = 4,   // the archive can't be created or written
};

struct ZipOptions {
    bool junkFolderNames = false;     // store bare file names instead of paths below the root folder
    bool recurse = false;             // wildcards match in sub-folders too; a folder's name stands for all it holds
    bool update = false;              // add to an existing archive instead of replacing it
    bool includeSystemFiles = false;  // wildcards match hidden files too
    QString rootDirectory;            // relative names start here, and stored paths are taken relative to it
};

// The archive that a run for `name` writes: the name with ".zip" added unless it ends in ".zip".
QString ZipArchivePath(const QString& name);

// Zips what `names` stand for into the archive for `archive`. A name is a file, a folder (only
// with recurse), or a folder followed by a wildcard such as "*" or "*.tkn" (matched without
// regard to case). Returns a ZipResult; the reasons for a failure are in ZipLastMessage.
qint32 ZipWithOptions(const QStringList& names, const QString& archive, const ZipOptions& options);

} // namespace qm
