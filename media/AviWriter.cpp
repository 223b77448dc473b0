/*
 * Writes a film into an AVI file by driving a FilmEncoder that is loaded from the qm_film plug-in
 * library, through a ReplacementFile that is renamed over the target only when the film is
 * committed. Callers run Open once, then WriteFrame for each bitmap, then Finish. Private holds
 * all the state. Its `open` flag is set only by a successful Open, and any failure clears it
 * through Stop, so every later WriteFrame or Finish is refused. Finish closes the QFile before
 * committing, with a sync to disk.
 */
#include "media/AviWriter.h"

#include "platform/Module.h"
#include "platform/safewrite/AtomicFile.h"
#include "tools/cDIB.h"

#include <QFile>
#include <algorithm>
#include <cstdlib>
#include <optional>

namespace qm {

struct AviWriter::Private {
    ReplacementFile film;  // the new file beside the target, renamed over it when complete
    QFile file;            // the encoder's way to it
    std::unique_ptr<FilmEncoder> encoder;
    DIBFormat dibFormat;
    AviCompressor compressor = AviCompressor::Uncompressed;
    // True only from a successful Open until a failure or Finish; WriteFrame and Finish check it
    // before touching the encoder.
    bool open = false;

    // Ends the film unwritten with `failure`.
    FileResult<> Stop(FileResult<> failure)
    {
        // Clearing the flag is all it does: the replacement file stays uncommitted, so the target
        // is never touched by a failed film.
        open = false;
        return failure;
    }
};

AviWriter::AviWriter() = default;
AviWriter::~AviWriter() = default;  // an unfinished film is removed, never renamed

FileResult<> AviWriter::Open(const QString& path, const cDIB& first, int fps, AviCompressor compressor)
{
    // Every Open starts from a fresh Private, so an earlier film's state, encoder and uncommitted
    // file are dropped first.
    d = std::make_unique<Private>();
    d->dibFormat = FormatOf(first);
    // The height may be negative (a top-down bitmap), so only zero is refused there, while the
    // width must be positive.
    if (d->dibFormat.width <= 0 || d->dibFormat.height == 0 || !first.PointerToBits())
        return d->Stop(FileFailure{QStringLiteral("The first bitmap has no pixels.")});
    const auto make = ModuleFunction<MakeFilmEncoder>(QStringLiteral("qm_film"), "qm_MakeFilmEncoder");
    if (!make)
        return d->Stop(FileFailure{QStringLiteral("Films cannot be written: ") + make.error()});
    d->encoder.reset((*make)());
    if (FileResult<> opened = d->film.Open(path); !opened)
        return d->Stop(opened);
    // Unbuffered, so a write the disk refuses fails at once and the encoder sees it.
    if (!d->file.open(d->film.Handle(), QIODevice::ReadWrite | QIODevice::Unbuffered, QFileDevice::DontCloseHandle))
        return d->Stop(FileFailure{d->file.errorString()});
    d->compressor = compressor;
    const QByteArray bitmapInfo(reinterpret_cast<const char*>(first.PointerToBitmapInfo()), first.SizeBitmapInfo());
    // The encoder gets the absolute height, and an fps below 1 is raised to 1 (0 becomes 1) so the
    // stream's time base is never 1/0.
    FileResult<> started = d->encoder->Open(d->file, d->dibFormat.width, std::abs(d->dibFormat.height),
                                            std::max(1, fps), compressor, bitmapInfo);
    if (!started)
        return d->Stop(started);
    d->open = true;
    return {};
}

FileResult<> AviWriter::WriteFrame(const cDIB& frame)
{
    if (!d || !d->open)
        return FileFailure{QStringLiteral("The AVI file is not open.")};
    const DIBFormat f = FormatOf(frame);
    // Heights are compared without sign, so a top-down frame of the same size as a bottom-up first
    // bitmap is accepted.
    if (f.width != d->dibFormat.width || std::abs(f.height) != std::abs(d->dibFormat.height)
        || f.bitCount != d->dibFormat.bitCount)
        return d->Stop(FileFailure{QStringLiteral("The bitmap differs in size or depth from the first one.")});
    // An uncompressed film takes the bitmap's pixels as they are; a compressor, rows it can read.
    const std::optional<QByteArray> rows =
        d->compressor == AviCompressor::Uncompressed
            ? std::optional(QByteArray::fromRawData(reinterpret_cast<const char*>(frame.PointerToBits()), frame.SizeImage()))
            : FilmFrameRows(frame);
    if (!rows)
        return d->Stop(FileFailure{QStringLiteral("The bitmap's pixels cannot be read.")});
    FileResult<> written = d->encoder->WriteFrame(*rows);
    return written ? written : d->Stop(written);
}

FileResult<> AviWriter::Finish()
{
    if (!d || !d->open)
        return FileFailure{QStringLiteral("The AVI file is not open.")};
    if (FileResult<> finished = d->encoder->Finish(); !finished)
        return d->Stop(finished);
    d->open = false;
    d->file.close();
    // The file was closed above, so Commit renames a complete file; if Commit fails, the target is
    // left as it was.
    return d->film.Commit(FileSync::ToDisk);
}

} // namespace qm
