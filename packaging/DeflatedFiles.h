#pragma once
// Compression ahead of writing, for the zip writer: each file is deflated on a worker thread of
// its own into a work file, and the archive then takes the finished streams as they are, so a
// package of many files is compressed on all processors instead of one. A file that compression
// doesn't make smaller is stored as it is.
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>
#include <zip.h>

namespace qm {

struct DeflatedFile {
    QString path;        // the file
    QString streamPath;  // its raw deflate stream
    quint64 size = 0;
    quint64 compressedSize = 0;
    quint32 crc = 0;
    QDateTime modified;
    bool stored = false;  // taken as it is: compressing didn't make it smaller
    QString error;        // why it couldn't be read or compressed; "" when all went well

    // While the archive reads it.
    std::unique_ptr<QFile> reader;
    zip_error_t zipError;
};

// Deflates `paths` into work files in `workFolder`. Meanwhile `between` is called on this thread,
// at once and then every few milliseconds, with the share of the files' bytes read so far.
std::vector<std::unique_ptr<DeflatedFile>> DeflateFiles(const QStringList& paths, const QString& workFolder,
                                                        const std::function<void(double done)>& between);

// A zip source that hands `file` to the archive already compressed (or stored); the entry's
// compression method must be set to match (ZIP_CM_DEFLATE or ZIP_CM_STORE). `file` must outlive
// the archive's writing.
zip_source_t* DeflatedSource(zip_t* archive, DeflatedFile& file);

} // namespace qm
