#include "media/AviRules.h"

#include "core/Settings.h"
#include "media/FilmEncoder.h"
#include "tools/cDIB.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace qm {

int AviFrameRate(const QString& text)
{
    const double asked = std::clamp(LeadingNumber(text), 1.0, 30.0);
    return std::clamp(int(std::nearbyint(asked)), 1, 30);
}

DIBFormat FormatOf(const cDIB& dib)
{
    return {dib.Width(), dib.Height(), dib.BitCount()};
}

QImage ImageOfDIB(const cDIB& dib)
{
    QByteArray file(14, '\0');
    file[0] = 'B';
    file[1] = 'M';
    const QByteArray info(reinterpret_cast<const char*>(dib.PointerToBitmapInfo()), dib.SizeBitmapInfo());
    const QByteArray bits(reinterpret_cast<const char*>(dib.PointerToBits()), dib.SizeImage());
    qToLittleEndian<quint32>(quint32(14 + info.size() + bits.size()), file.data() + 2);
    qToLittleEndian<quint32>(quint32(14 + info.size()), file.data() + 10);
    return QImage::fromData(file + info + bits, "BMP");
}

namespace {
// Whether the bitmap's pixel bytes are uncompressed 24-bit rows, all of which it holds: the kind
// a film's frames are. Divided rather than multiplied: a header's width and height may be any
// 32-bit numbers.
bool HoldsPlainRows(const cDIB& dib)
{
    const qint64 height = std::abs(qint64(dib.Height()));
    return dib.BitCount() == 24 && dib.Compression() == 0 && dib.Width() > 0 && height > 0 &&
           dib.SizeImage() / FilmRowBytes(dib.Width()) >= height;
}
} // namespace

// The pixel bytes themselves for an uncompressed bottom-up 24-bit bitmap, a conversion otherwise.
std::optional<QByteArray> FilmFrameRows(const cDIB& dib)
{
    if (dib.Height() > 0 && HoldsPlainRows(dib))
        return QByteArray::fromRawData(reinterpret_cast<const char*>(dib.PointerToBits()),
                                       FilmRowBytes(dib.Width()) * dib.Height());
    const QImage image = ImageOfDIB(dib).convertToFormat(QImage::Format_BGR888);
    if (image.isNull() || image.width() != dib.Width() || image.height() != std::abs(dib.Height()))
        return std::nullopt;
    QByteArray rows(FilmRowBytes(image.width()) * image.height(), '\0');
    for (int y = 0; y < image.height(); ++y)
        memcpy(rows.data() + FilmRowBytes(image.width()) * (image.height() - 1 - y), image.constScanLine(y),
               size_t(image.width()) * 3);
    return rows;
}

// Stretched pixel for pixel, as a picture box stretches its picture. An uncompressed 24-bit
// bitmap's rows are scaled where they lie, without decoding the whole picture first: the film's
// frames are of that kind, and one preview is made for each.
QImage DIBPreview(const cDIB& dib, QSize box)
{
    if (HoldsPlainRows(dib)) {
        const int height = int(std::abs(qint64(dib.Height())));
        const QImage rows(dib.PointerToBits(), dib.Width(), height, FilmRowBytes(dib.Width()), QImage::Format_BGR888);
        return rows.scaled(box, Qt::IgnoreAspectRatio, Qt::FastTransformation).mirrored(false, dib.Height() > 0);
    }
    return ImageOfDIB(dib).scaled(box, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace qm
