#pragma once
// The zip writer under ZipFiles: puts the files that a list of names and wildcards stands for into
// one archive, each stored under its plain file name, and says, as text, what went wrong.
// Folders are never stored as entries of their own, and the archive never goes into itself. The files are chosen and named here; the plug-in
// library qm_zip (ZipWriter.h) writes the archive.
#include "packaging/ZipWriter.h"

#include <QString>
#include <QStringList>

namespace qm {

struct ZipOptions {
    bool recurse = false;             // wildcards match in sub-folders too; a folder's name stands for all it holds
    bool update = false;              // add to an existing archive instead of replacing it
    bool includeSystemFiles = false;  // wildcards match hidden files too
    QString rootDirectory;            // relative names start here
    QStringList leaveOut;             // files of these names (compared exactly) are not zipped
    ZipProgress progress;             // told how far the writing is
};

// What a zip run gives back: its ZipResult and what it had to say, a line each, CR LF between.
struct ZipOutcome {
    qint32 result = ZipOk;
    QString message;
};

// What the latest zip run had to say (its outcome's message), whichever list ran it; the next run
// replaces it.
inline QString ZipLastMessage;

// The archive that a run for `name` writes: the name with ".zip" added unless it ends in ".zip".
QString ZipArchivePath(const QString& name);

// Zips what `names` stand for into the archive for `archive`. A name is a file, a folder (only
// with recurse), or a folder followed by a wildcard such as "*" or "*.tkn" (matched without
// regard to case). A file whose name is not a plain file name (IsBareName: no folder, drive, "..",
// backslash) is refused. The outcome's message gives the reasons for a failure; without the
// plug-in library the result is ZipWriteError, and the message says what is missing.
// Window events run whenever the writer tells how far it is, so windows stay painted meanwhile.
ZipOutcome ZipWithOptions(const QStringList& names, const QString& archive, const ZipOptions& options);

} // namespace qm
