#pragma once
// The archive writer under ZipWithOptions: puts files, already chosen and named, into one zip
// archive. It lives in a plug-in library (qm_zip) with the outside library it needs;
// ZipWithOptions loads it when the first archive is written.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

namespace qm {

// Results of a zip run; anything but ZipOk means that no archive was written (an archive that was
// there before stays as it was).
enum ZipResult : qint32 {
    ZipOk = 0,
    ZipNothingToDo = 1,  // no name stood for a file
    ZipNameClash = 2,    // two files would be stored under one name
    ZipReadError = 3,    // a file to zip is missing or can't be read
    ZipWriteError = 4,   // the archive can't be created or written
    ZipBadName = 5,      // a file's name is not a plain file name, so it can't be stored as it is
};

// Called often, on the thread that writes an archive, while it is written, with the share of the work
// done (0 to 1, never going back).
using ZipProgress = std::function<void(double done)>;

struct ZipArchiveJob {
    QString archivePath;      // absolute
    QStringList files;        // absolute paths, each once; never the archive itself
    QStringList storedNames;  // the plain file name each of `files` takes in the archive, each once
    bool update = false;      // add to the archive that is there instead of replacing it
    ZipProgress progress;     // none: the run goes on to its end
};

// The plug-in library's entry: writes the job's archive and returns ZipOk, ZipReadError or
// ZipWriteError; the reasons for a failure are appended to `messages`, a line each.
using WriteZipArchive = qint32(const ZipArchiveJob& job, QStringList& messages);

} // namespace qm
