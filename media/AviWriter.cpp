#include "media/AviWriter.h"

#include "platform/Module.h"
#include "platform/ReplacementFile.h"
#include "tools/cDIB.h"

#include <QImage>
#include <QFile>
#include <algorithm>
#include <cstring>
#include <optional>

namespace qm {

struct AviWriter::Private {
    ReplacementFile film;  // the new file beside the target, renamed over it when complete
    QFile file;            // the encoder's way to it
    std::unique_ptr<FilmEncoder> encoder;
    DIBFormat dibFormat;
    bool open = false;

    bool Stop()
    {
        open = false;
        return false;
    }

    bool Fail(QString& error, const QString& what)
    {
        error = what;
        return Stop();
    }

    // The frame's pixels as bottom-up rows of blue, green, red, each row padded to 4 bytes: the
    // pixel bytes themselves for an uncompressed 24-bit bitmap, a conversion otherwise.
    std::optional<QByteArray> Rows(const cDIB& dib) const
    {
        const qsizetype size = FilmRowBytes(dib.Width()) * dib.Height();
        if (dib.BitCount() == 24 && dib.Compression() == 0 && dib.Height() > 0 && dib.SizeImage() >= size)
            return QByteArray::fromRawData(reinterpret_cast<const char*>(dib.PointerToBits()), size);
        const QImage image = ImageOfDIB(dib).convertToFormat(QImage::Format_BGR888);
        if (image.isNull() || image.width() != dibFormat.width || image.height() != std::abs(dibFormat.height))
            return std::nullopt;
        QByteArray rows(FilmRowBytes(image.width()) * image.height(), '\0');
        for (int y = 0; y < image.height(); ++y)
            memcpy(rows.data() + FilmRowBytes(image.width()) * (image.height() - 1 - y), image.constScanLine(y),
                   size_t(image.width()) * 3);
        return rows;
    }
};

AviWriter::AviWriter() = default;
AviWriter::~AviWriter() = default;  // an unfinished film is removed, never renamed

bool AviWriter::Open(const QString& path, const cDIB& first, int fps, AviCompressor compressor, QString& error)
{
    d = std::make_unique<Private>();
    d->dibFormat = FormatOf(first);
    if (d->dibFormat.width <= 0 || d->dibFormat.height == 0 || !first.PointerToBits())
        return d->Fail(error, QStringLiteral("The first bitmap has no pixels."));
    const auto make = ModuleFunction<MakeFilmEncoder>(QStringLiteral("qm_film"), "qm_MakeFilmEncoder", error);
    if (!make)
        return d->Fail(error, QStringLiteral("Films cannot be written: ") + error);
    d->encoder.reset(make());
    if (const FileResult<> opened = d->film.Open(path); !opened) {
        error = opened.error();
        return d->Stop();
    }
    // Unbuffered, so a write the disk refuses fails at once and the encoder sees it.
    if (!d->file.open(d->film.Handle(), QIODevice::ReadWrite | QIODevice::Unbuffered, QFileDevice::DontCloseHandle))
        return d->Fail(error, d->file.errorString());
    if (!d->encoder->Open(d->file, d->dibFormat.width, std::abs(d->dibFormat.height), std::max(1, fps), compressor, error))
        return d->Stop();
    d->open = true;
    return true;
}

bool AviWriter::WriteFrame(const cDIB& frame, QString& error)
{
    if (!d || !d->open) {
        error = QStringLiteral("The AVI file is not open.");
        return false;
    }
    const DIBFormat f = FormatOf(frame);
    if (f.width != d->dibFormat.width || std::abs(f.height) != std::abs(d->dibFormat.height)
        || f.bitCount != d->dibFormat.bitCount)
        return d->Fail(error, QStringLiteral("The bitmap differs in size or depth from the first one."));
    const std::optional<QByteArray> rows = d->Rows(frame);
    if (!rows)
        return d->Fail(error, QStringLiteral("The bitmap's pixels cannot be read."));
    return d->encoder->WriteFrame(*rows, error) || d->Stop();
}

bool AviWriter::Finish(QString& error)
{
    if (!d || !d->open) {
        error = QStringLiteral("The AVI file is not open.");
        return false;
    }
    if (!d->encoder->Finish(error))
        return d->Stop();
    d->open = false;
    d->file.close();
    const FileResult<> committed = d->film.Commit(FileSync::ToDisk);
    if (!committed)
        error = committed.error();
    return bool(committed);
}

} // namespace qm
