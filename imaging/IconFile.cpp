/*
 * Writes the editor's icon as a fixed-size icon file of one 32 by 32, 16-colour image, or as a
 * bitmap. It also decodes one icon image, either PNG or a bitmap with its mask, into ARGB with the
 * bit depth it had.
 */
#include "imaging/IconFile.h"

#include "imaging/cDIBSection.h"
#include "platform/safewrite/AtomicFile.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

namespace qm {

namespace {

constexpr int kMaxBitmapSide = 256;
constexpr int kMaxPngSide = 1024;

void Put16(QByteArray& out, int offset, quint16 v)
{
    qToLittleEndian<quint16>(v, out.data() + offset);
}

void Put32(QByteArray& out, int offset, quint32 v)
{
    qToLittleEndian<quint32>(v, out.data() + offset);
}

quint16 Get16(QByteArrayView d, qsizetype offset)
{
    return qFromLittleEndian<quint16>(d.data() + offset);
}

quint32 Get32(QByteArrayView d, qsizetype offset)
{
    return qFromLittleEndian<quint32>(d.data() + offset);
}

DecodedIcon DecodePng(QByteArrayView data)
{
    QByteArray bytes = data.toByteArray();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    // The size is read from the header before decoding, so a PNG larger than 1024 on either side
    // is never decoded.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxPngSide || size.height() > kMaxPngSide)
        return {};
    DecodedIcon icon{reader.read().convertToFormat(QImage::Format_ARGB32), 32};
    // A failed read gives a null image whose size differs from the header's, so it is refused too.
    if (icon.image.size() != size)
        return {};
    return icon;
}

} // namespace

QByteArray IconFileBytes(const IconImage& icon)
{
    // The buffer starts zeroed so that pixel and mask bits can be ORed in, and every field not
    // written stays zero.
    QByteArray out(IconFileSize, '\0');
    Put16(out, 2, 1);   // an icon
    Put16(out, 4, 1);   // one image
    out[6] = 32;
    out[7] = 32;
    out[8] = 16;
    Put32(out, 14, 744);
    Put32(out, 18, 22);
    Put32(out, 22, 40);
    Put32(out, 26, 32);
    Put32(out, 30, 64);  // colour rows and mask rows
    Put16(out, 34, 1);
    Put16(out, 36, 4);
    // Palette entries are stored blue, green, red, with the fourth byte left zero.
    for (int i = 0; i < 16; ++i) {
        const QRgb c = IconPalette[i];
        out[62 + 4 * i] = char(qBlue(c));
        out[63 + 4 * i] = char(qGreen(c));
        out[64 + 4 * i] = char(qRed(c));
    }
    // Rows are written bottom first: 16 colour bytes a row, two pixels a byte with the left one in
    // the high nibble, and 4 mask bytes a row, leftmost pixel in the high bit. For example, x 3
    // goes in colour byte 1, low nibble, and x 9 in mask byte 1, bit 0x40.
    for (int row = 0; row < 32; ++row) {
        const int y = 31 - row;  // bottom row first
        for (int x = 0; x < 32; ++x) {
            const QRgb c = icon.Pixel(x, y);
            // A transparent pixel only sets its mask bit and keeps colour index 0.
            if (c == TransparentColor) {
                out[638 + 4 * row + x / 8] = char(out[638 + 4 * row + x / 8] | (0x80 >> (x % 8)));
                continue;
            }
            const int index = NearestIconColour(c);
            char& b = out[126 + 16 * row + x / 2];
            b = char(b | (x % 2 ? index : index << 4));
        }
    }
    return out;
}

FileResult<> WriteIconFile(const QString& path, const IconImage& icon)
{
    return WriteFileAtomically(path, IconFileBytes(icon));
}

FileResult<> WriteIconBitmap(const QString& path, const IconImage& icon)
{
    return SavePictureAsBitmap(path, icon.ToImage());
}

DecodedIcon DecodeIconImage(QByteArrayView data)
{
    if (data.startsWith("\x89PNG\r\n\x1a\n"))
        return DecodePng(data);
    if (data.size() < 40)
        return {};
    const quint32 headerSize = Get32(data, 0);
    const qint32 width = qint32(Get32(data, 4));
    const qint32 doubleHeight = qint32(Get32(data, 8));
    const int bitCount = Get16(data, 14);
    const quint32 compression = Get32(data, 16);
    quint32 colours = Get32(data, 32);
    // The stored height covers both the colour rows and the mask rows, so it is halved: 64 gives
    // 32.
    const qint32 height = doubleHeight / 2;
    if (headerSize < 40 || headerSize > quint32(data.size()) || width < 1 || width > kMaxBitmapSide ||
        height < 1 || height > kMaxBitmapSide)
        return {};
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)
        return {};
    // Uncompressed rows; 32-bit images may also name their channel masks.
    if (compression != 0 && !(compression == 3 && bitCount == 32))
        return {};
    // Only images of 8 bits or fewer have a colour table; a count of 0 or more than the bits allow
    // means the full 2 to the power of bitCount.
    if (bitCount > 8)
        colours = 0;
    else if (colours == 0 || colours > (1u << bitCount))
        colours = 1u << bitCount;

    const qint64 tableAt = headerSize;
    // Rows are padded to whole 4-byte words. For example, width 32 at 4 bits gives 16 bytes, and
    // its mask row gives 4.
    const qint64 rowBytes = (qint64(width) * bitCount + 31) / 32 * 4;
    const qint64 maskRowBytes = (qint64(width) + 31) / 32 * 4;
    const qint64 bitsAt = tableAt + 4 * qint64(colours);
    const qint64 maskAt = bitsAt + rowBytes * height;
    // The colour rows must be complete. A missing or short mask only leaves every pixel opaque.
    if (maskAt > data.size())
        return {};
    const bool hasMask = maskAt + maskRowBytes * height <= data.size();

    QImage image(width, height, QImage::Format_ARGB32);
    bool anyAlpha = false;
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom first, so image row y reads stored row height - 1 - y.
        const char* row = data.data() + bitsAt + rowBytes * (height - 1 - y);
        QRgb* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (bitCount == 32) {
                const quint32 v = qFromLittleEndian<quint32>(row + 4 * x);
                out[x] = v;
                anyAlpha = anyAlpha || qAlpha(v) != 0;
                continue;
            }
            if (bitCount == 24) {
                const auto* p = reinterpret_cast<const uchar*>(row + 3 * x);
                out[x] = qRgb(p[2], p[1], p[0]);
                continue;
            }
            const int perByte = 8 / bitCount;
            const uchar byte = uchar(row[x / perByte]);
            // Pixels are packed from the high bits. For example, at 4 bits, x 3 gives perByte 2
            // and shift 0, the low nibble of byte 1.
            const int shift = 8 - bitCount * (x % perByte + 1);
            const quint32 index = (byte >> shift) & ((1u << bitCount) - 1);
            // An index beyond the colour table is drawn black.
            if (index >= colours) {
                out[x] = qRgb(0, 0, 0);
                continue;
            }
            const auto* e = reinterpret_cast<const uchar*>(data.data() + tableAt + 4 * index);
            out[x] = qRgb(e[2], e[1], e[0]);
        }
    }
    // The mask decides transparency unless a 32-bit image carries its own alpha.
    if (!(bitCount == 32 && anyAlpha)) {
        for (int y = 0; y < height; ++y) {
            QRgb* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            const char* mask = hasMask ? data.data() + maskAt + maskRowBytes * (height - 1 - y) : nullptr;
            for (int x = 0; x < width; ++x) {
                const bool transparent = mask && (uchar(mask[x / 8]) & (0x80 >> (x % 8)));
                // Masked pixels become fully transparent black, and every other pixel is forced
                // opaque. This also covers a 32-bit image whose alpha is zero everywhere.
                out[x] = transparent ? 0 : (out[x] | 0xff000000);
            }
        }
    }
    return {image, bitCount};
}

} // namespace qm
