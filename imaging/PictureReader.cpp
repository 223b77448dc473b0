#include "imaging/PictureReader.h"

#include "imaging/Metafile.h"
#include "platform/safewrite/UserFile.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>
#include <bit>
#include <limits>

namespace qm {

namespace {
constexpr qint64 kLargestMetafile = qint64(64) << 20;

// One colour channel's mask in a bitmap's pixels, and how the toolkit widened it: it multiplies
// a channel of n bits by 2^(8-n), so that 5-bit white comes out as 248.
struct Channel {
    quint32 mask;
    int Bits() const { return std::popcount(mask); }
    int Widen(int value) const
    {
        const int bits = Bits();
        if (bits < 1 || bits >= 8)
            return value;
        const int top = (1 << bits) - 1;
        const int own = value >> (8 - bits);
        return (own * 255 + top / 2) / top;
    }
};

// The sides of a picture as its reader gives them. A bitmap whose rows run from the top down
// says so with a negative height, which the reader hands on; the decoder reads it upright.
QSize ReaderSides(QSize given, bool bitmap)
{
    if (bitmap && given.height() < 0 && given.height() != std::numeric_limits<int>::min())
        given.setHeight(-given.height());
    return given;
}
} // namespace

void WidenNarrowChannels(QImage& image, const QByteArray& head)
{
    if (head.size() < 34 || !head.startsWith("BM"))
        return;
    const auto u16 = [&head](int at) { return qFromLittleEndian<quint16>(head.constData() + at); };
    const auto u32 = [&head](int at) { return head.size() >= at + 4 ? qFromLittleEndian<quint32>(head.constData() + at) : 0u; };
    const int bits = u16(28);
    const quint32 compression = u32(30);
    Channel red{0x7C00}, green{0x03E0}, blue{0x001F};
    if (compression == 3 || compression == 6)
        red.mask = u32(54), green.mask = u32(58), blue.mask = u32(62);
    else if (bits != 16)
        return;
    if (bits != 16 && bits != 32)
        return;
    if (red.Bits() >= 8 && green.Bits() >= 8 && blue.Bits() >= 8)
        return;
    image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x];
            line[x] = qRgba(red.Widen(qRed(c)), green.Widen(qGreen(c)), blue.Widen(qBlue(c)), qAlpha(c));
        }
    }
}

QImage ReadPicture(const QString& path, QSize largest)
{
    // Read from a vetted handle: a pipe or device by a picture's name never reaches the decoder.
    QFile file;
    if (!OpenUserFile(path, MaxPictureFileSize, file))
        return {};
    const QByteArray head = file.peek(128);
    if (IsMetafile(head)) {
        if (file.size() > kLargestMetafile)
            return {};
        return PlayMetafile(file.readAll(), largest);
    }
    // The name's ending chooses the decoder first, as when the reader is given the name; bytes of
    // another kind under that name (a picture rewritten in 256 colours is a bitmap) choose their own.
    QImageReader reader(&file, QFileInfo(path).suffix().toLower().toLatin1());
    if (!reader.canRead()) {
        reader.setDevice(&file);
        reader.setDecideFormatFromContent(true);
    }
    const bool bitmap = reader.format() == "bmp";  // asked first: after the read it is empty
    const QSize size = ReaderSides(reader.size(), bitmap);
    if (!size.isValid() || size.width() > largest.width() || size.height() > largest.height())
        return {};
    QImage picture = reader.read();
    if (bitmap)
        WidenNarrowChannels(picture, head);
    return picture;
}

} // namespace qm
