// The zip writer's plug-in library: libzip writes the archive from streams compressed ahead
// (DeflatedFiles).
#include "packaging/ZipWriter.h"

#include "packaging/DeflatedFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <zip.h>

namespace qm {

namespace {

// Compressing takes most of a run's time; copying the finished streams into the archive the rest.
constexpr double CompressingShare = 0.9;

// How far a run is, told to the job's progress when it has one.
void Tell(const ZipProgress& report, double done)
{
    if (report)
        report(done);
}

void TellWriting(zip_t*, double done, void* state)
{
    Tell(*static_cast<const ZipProgress*>(state), CompressingShare + (1 - CompressingShare) * done);
}

QString LibraryError(zip_t* archive)
{
    return QString::fromLocal8Bit(zip_strerror(archive));
}

qint32 WriteArchive(const ZipArchiveJob& job, QStringList& messages)
{
    const QString& archivePath = job.archivePath;
    int openError = 0;
    zip_t* zip = zip_open(QFile::encodeName(archivePath).constData(), ZIP_CREATE | (job.update ? 0 : ZIP_TRUNCATE), &openError);
    if (!zip) {
        zip_error_t error;
        zip_error_init_with_code(&error, openError);
        messages.append(QStringLiteral("Cannot create %1: %2")
                            .arg(QDir::toNativeSeparators(archivePath), QString::fromLocal8Bit(zip_error_strerror(&error))));
        zip_error_fini(&error);
        return ZipWriteError;
    }
    // Compressed ahead in a work folder beside the archive, which goes when the run ends.
    QTemporaryDir work(QFileInfo(archivePath).absolutePath() + "/.zip-work-XXXXXX");
    if (!work.isValid()) {
        messages.append(QStringLiteral("Cannot create %1: %2").arg(QDir::toNativeSeparators(archivePath), work.errorString()));
        zip_discard(zip);
        return ZipWriteError;
    }
    const auto deflated = DeflateFiles(job.files, work.path(), [&](double done) { Tell(job.progress, CompressingShare * done); });
    qint32 result = ZipOk;
    for (const auto& file : deflated)
        if (!file->error.isEmpty()) {
            messages.append(QStringLiteral("Cannot read %1: %2").arg(QDir::toNativeSeparators(file->path), file->error));
            result = ZipReadError;
        }
    if (result != ZipOk) {
        zip_discard(zip);
        return result;
    }

    for (std::size_t i = 0; i < deflated.size(); ++i) {
        DeflatedFile& file = *deflated[i];
        zip_source_t* source = DeflatedSource(zip, file);
        const zip_int64_t index = source ? zip_file_add(zip, job.storedNames[qsizetype(i)].toUtf8().constData(), source,
                                                        ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE)
                                         : -1;
        if (index < 0 || zip_set_file_compression(zip, zip_uint64_t(index), file.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0) < 0) {
            messages.append(QStringLiteral("Cannot add %1: %2").arg(QDir::toNativeSeparators(file.path), LibraryError(zip)));
            if (source && index < 0)
                zip_source_free(source);
            zip_discard(zip);
            return ZipWriteError;
        }
    }
    ZipProgress progress = job.progress;
    zip_register_progress_callback_with_state(zip, 0.01, TellWriting, nullptr, &progress);
    // The archive is written to a temporary file and renamed into place only when all went well.
    if (zip_close(zip) != 0) {
        messages.append(QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(archivePath), LibraryError(zip)));
        zip_discard(zip);
        return ZipWriteError;
    }
    return ZipOk;
}

} // namespace

} // namespace qm

extern "C" Q_DECL_EXPORT qint32 qm_WriteZipArchive(const qm::ZipArchiveJob& job, QStringList& messages)
{
    return qm::WriteArchive(job, messages);
}
