/*
 * Holds a 24-bit picture as a bottom-up buffer of blue, green, red bytes in a QByteArray, with
 * each row padded to a multiple of 4 bytes. It converts to and from QImage by flipping the row
 * order and swapping red with blue. It can fill itself with random levels, resample into a new
 * cDIBSection bilinearly, and write a BMP file made of a 14-byte file header, a 40-byte info
 * header and the raw buffer. Create must succeed before the pixel methods do anything.
 */
#include "imaging/cDIBSection.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTime>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace qm {

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;

void PutLE32(QByteArray& out, int offset, uint32_t value)
{
    qToLittleEndian<uint32_t>(value, out.data() + offset);
}

// Rounds to the nearest integer, halves to the even one.
double RoundEven(double v)
{
    // std::nearbyint rounds halves to even in the default rounding mode, without raising the
    // inexact exception.
    return std::nearbyint(v);
}

} // namespace

cDIBSection::~cDIBSection()
{
    ClearUp();
}

bool cDIBSection::CopyToClipboard(bool bAsDIB, const std::function<void(const QString&)>& tell)
{
    // A DIB is always refused, with the message passed to tell when one is given; only the QImage
    // form is put on the clipboard.
    if (bAsDIB) {
        if (tell)
            tell("I don't know how to put a DIB on the clipboard! Copy as bitmap instead!!!");
        return false;
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard || !hDib())
        return false;
    clipboard->setImage(ToImage());
    return true;
}

bool cDIBSection::CreateDIB(int32_t lWidth, int32_t lheight)
{
    // The sizes are stored before the checks so that BytesPerScanLine uses the new width. For
    // example, 100 × 50 gives 300 × 50 = 15000 bytes. The width limit keeps 3 × width + 3 within
    // int32, and the total must also fit in int32.
    m_width = lWidth;
    m_height = lheight;
    const qint64 size = qint64(BytesPerScanLine()) * lheight;
    if (lWidth <= 0 || lheight <= 0 || lWidth > (INT32_MAX - 3) / 3 || size > INT32_MAX)
        return false;
    m_bits = QByteArray(size, '\0');
    return true;
}

void cDIBSection::CreateFromPicture(const QImage& picThis)
{
    // If Create fails, nothing is loaded.
    if (Create(picThis.width(), picThis.height()))
        LoadPictureBlt(picThis, 0, 0, -1, -1);
}

bool cDIBSection::Create(int32_t lWidth, int32_t lheight)
{
    // Clearing first drops any earlier buffer; clearing again removes any partial state after a
    // refused size.
    ClearUp();
    if (CreateDIB(lWidth, lheight))
        return true;
    ClearUp();
    return false;
}

int32_t cDIBSection::BytesPerScanLine() const
{
    // Rounds 3 × width up to a multiple of 4; for example, width 5 gives 16 bytes and width 4
    // gives 12.
    return int32_t((int64_t(m_width) * 3 + 3) & ~int64_t(3));
}

void cDIBSection::LoadPictureBlt(const QImage& src, int32_t lSrcLeft, int32_t lSrcTop,
                                 int32_t lSrcWidth, int32_t lSrcHeight)
{
    if (!hDib() || src.isNull())
        return;
    // A negative width or height means the whole of this picture, and both are capped at its size.
    // Source pixels outside the picture are skipped, leaving those bytes as they were.
    const int w = std::min(lSrcWidth < 0 ? m_width : lSrcWidth, m_width);
    const int h = std::min(lSrcHeight < 0 ? m_height : lSrcHeight, m_height);
    const QImage rgb = src.convertToFormat(QImage::Format_RGB888);
    const int bpl = BytesPerScanLine();
    for (int y = 0; y < h; ++y) {
        const int sy = lSrcTop + y;
        if (sy < 0 || sy >= rgb.height())
            continue;
        const uint8_t* in = rgb.constScanLine(sy);
        // Picture row y goes to buffer row m_height - 1 - y, because the buffer is bottom-up.
        uint8_t* out = DIBSectionBitsPtr() + qint64(m_height - 1 - y) * bpl;
        for (int x = 0; x < w; ++x) {
            const int sx = lSrcLeft + x;
            if (sx < 0 || sx >= rgb.width())
                continue;
            out[3 * x] = in[3 * sx + 2];
            out[3 * x + 1] = in[3 * sx + 1];
            out[3 * x + 2] = in[3 * sx];
        }
    }
}

void cDIBSection::PaintPicture(QImage& dest, int32_t lDestLeft, int32_t lDestTop,
                               int32_t lDestWidth, int32_t lDestHeight, int32_t lSrcLeft,
                               int32_t lSrcTop) const
{
    if (!hDib() || dest.isNull())
        return;
    // A negative size means this picture's size. The copy is one to one without scaling, and
    // pixels outside either image are skipped.
    const int w = lDestWidth < 0 ? m_width : lDestWidth;
    const int h = lDestHeight < 0 ? m_height : lDestHeight;
    const int bpl = BytesPerScanLine();
    for (int y = 0; y < h; ++y) {
        const int sy = lSrcTop + y, dy = lDestTop + y;
        if (sy < 0 || sy >= m_height || dy < 0 || dy >= dest.height())
            continue;
        const uint8_t* in = DIBSectionBitsPtr() + qint64(m_height - 1 - sy) * bpl;
        for (int x = 0; x < w; ++x) {
            const int sx = lSrcLeft + x, dx = lDestLeft + x;
            if (sx < 0 || sx >= m_width || dx < 0 || dx >= dest.width())
                continue;
            dest.setPixel(dx, dy, qRgb(in[3 * sx + 2], in[3 * sx + 1], in[3 * sx]));
        }
    }
}

uint8_t* cDIBSection::DIBSectionBitsPtr()
{
    return hDib() ? reinterpret_cast<uint8_t*>(m_bits.data()) : nullptr;
}

const uint8_t* cDIBSection::DIBSectionBitsPtr() const
{
    return hDib() ? reinterpret_cast<const uint8_t*>(m_bits.constData()) : nullptr;
}

void cDIBSection::RandomiseBits(bool bGray)
{
    if (!hDib())
        return;
    // The seed is the second of the day, so calls within the same second repeat the same pattern.
    QRandomGenerator rnd(quint32(QTime::currentTime().msecsSinceStartOfDay() / 1000));
    auto level = [&rnd] { return uint8_t(RoundEven(rnd.generateDouble() * 255.0)); };
    const int bpl = BytesPerScanLine();
    uint8_t* bits = DIBSectionBitsPtr();
    // Grey mode fills rows in order and sets all three bytes to one level. Colour mode walks
    // columns first and sets blue to 0, with random green and red.
    if (bGray) {
        for (int r = 0; r < m_height; ++r) {
            for (int x = 0; x < m_width; ++x) {
                uint8_t* p = bits + qint64(r) * bpl + 3 * x;
                p[0] = p[1] = p[2] = level();
            }
        }
        return;
    }
    for (int x = 0; x < m_width; ++x) {
        for (int r = 0; r < m_height; ++r) {
            uint8_t* p = bits + qint64(r) * bpl + 3 * x;
            p[0] = 0;
            p[1] = level();
            p[2] = level();
        }
    }
}

void cDIBSection::ClearUp()
{
    m_bits.clear();
}

// The height is passed before the width. An equal size is a plain copy; any other size needs at
// least 2 × 2 source pixels.
FileResult<std::unique_ptr<cDIBSection>> cDIBSection::Resample(int32_t lNewHeight, int32_t lNewWidth) const
{
    auto target = std::make_unique<cDIBSection>();
    if (!target->Create(lNewWidth, lNewHeight))
        return FileFailure{QStringLiteral("A picture of %1 by %2 pixels cannot be made.").arg(lNewWidth).arg(lNewHeight)};
    if (lNewWidth == m_width && lNewHeight == m_height) {
        if (hDib())
            std::memcpy(target->DIBSectionBitsPtr(), DIBSectionBitsPtr(), m_bits.size());
        return target;
    }
    // The interpolation reads one pixel to the right of and one row above each sample.
    if (!hDib() || m_width < 2 || m_height < 2)
        return FileFailure{QStringLiteral("A picture less than 2 pixels wide or high cannot be resized.")};
    ResampleBilinear(*target);
    return target;
}

void cDIBSection::ResampleBilinear(cDIBSection& target) const
{
    // The column sample points depend only on x, so they are computed once and reused for every
    // row.
    std::vector<SamplePoint> columns(size_t(target.m_width));
    for (int x = 0; x < target.m_width; ++x)
        columns[size_t(x)] = ResamplePoint(x, m_width, target.m_width);
    const int srcBpl = BytesPerScanLine();
    const int dstBpl = target.BytesPerScanLine();
    const uint8_t* src = DIBSectionBitsPtr();
    uint8_t* dst = target.DIBSectionBitsPtr();
    for (int y = 0; y < target.m_height; ++y) {
        // row.pixel is at most m_height - 2, so row1 stays inside the buffer.
        const SamplePoint row = ResamplePoint(y, m_height, target.m_height);
        const float dy = row.fraction;
        const uint8_t* row0 = src + qint64(row.pixel) * srcBpl;
        const uint8_t* row1 = row0 + srcBpl;
        uint8_t* out = dst + qint64(y) * dstBpl;
        for (int x = 0; x < target.m_width; ++x) {
            const int ix = columns[size_t(x)].pixel;
            const float dx = columns[size_t(x)].fraction;
            for (int ch = 0; ch < 3; ++ch) {
                const int c0 = 3 * ix + ch, c1 = 3 * (ix + 1) + ch;
                // Each channel is interpolated vertically at both columns, each result rounded,
                // then interpolated horizontally and rounded again.
                const double a = RoundEven((1.0 - dy) * float(row0[c0]) + double(dy) * float(row1[c0]));
                const double b = RoundEven((1.0 - dy) * float(row0[c1]) + double(dy) * float(row1[c1]));
                const double c = RoundEven((1.0 - dx) * a + double(dx) * b);
                out[3 * x + ch] = uint8_t(std::clamp(c, 0.0, 255.0));
            }
        }
    }
}

SamplePoint ResamplePoint(int32_t index, int32_t sourceSize, int32_t targetSize)
{
    // For example, a source of 5 and a target of 8 gives a scale of 0.5, and index 7 lands at
    // position 3.5, which is pixel 3 with fraction 0.5. The cap at sourceSize - 2 keeps pixel + 1
    // valid.
    const float scale = float(double(sourceSize - 1) / double(targetSize));
    const float position = scale * float(index);
    const int32_t pixel = std::min(int32_t(std::floor(position)), sourceSize - 2);
    return {pixel, position - float(pixel)};
}

FileResult<> cDIBSection::SavePicture(const QString& sFileName, FileSync sync) const
{
    if (!hDib())
        return NothingToSave();
    // The whole buffer, row padding included, is written as the image data.
    return WriteBitmapFile(sFileName, InfoHeader(), DIBSectionBitsPtr(), m_bits.size(), sync);
}

FileFailure cDIBSection::NothingToSave()
{
    return FileFailure{QStringLiteral("There is no picture to save.")};
}

QImage cDIBSection::ToImage() const
{
    QImage image(m_width, m_height, QImage::Format_RGB32);
    if (hDib())
        PaintPicture(image, 0, 0, -1, -1, 0, 0);
    return image;
}

QByteArray cDIBSection::InfoHeader() const
{
    return MakeInfoHeader(m_width, m_height, 24, uint32_t(BytesPerScanLine()) * uint32_t(m_height));
}

QByteArray cDIBSection::MakeInfoHeader(int32_t width, int32_t height, int bitCount,
                                       uint32_t sizeImage)
{
    // Fills the header size, width, a positive height (meaning bottom-up rows), one plane, the bit
    // count and the image size. Every other field stays zero, which includes uncompressed as the
    // compression.
    QByteArray header(kInfoHeaderSize, '\0');
    PutLE32(header, 0, kInfoHeaderSize);
    PutLE32(header, 4, uint32_t(width));
    PutLE32(header, 8, uint32_t(height));
    qToLittleEndian<uint16_t>(1, header.data() + 12);
    qToLittleEndian<uint16_t>(uint16_t(bitCount), header.data() + 14);
    PutLE32(header, 20, sizeImage);
    return header;
}

FileResult<> cDIBSection::WriteBitmapFile(const QString& fileName, const QByteArray& info,
                                          const uint8_t* bits, qint64 sizeImage, FileSync sync)
{
    // With the 40-byte info header the data starts at byte 54. The total file size goes at byte 2
    // and the data offset at byte 10, while the reserved bytes 6 to 9 stay zero.
    const uint32_t offset = uint32_t(kFileHeaderSize + info.size());
    QByteArray bytes(kFileHeaderSize, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutLE32(bytes, 2, offset + uint32_t(sizeImage));
    PutLE32(bytes, 10, offset);
    bytes += info;
    bytes.append(reinterpret_cast<const char*>(bits), sizeImage);
    return WriteFileAtomically(fileName, bytes, sync);
}

FileResult<> SavePictureAsBitmap(const QString& path, const QImage& picture, FileSync sync)
{
    // The picture is converted into a temporary DIB, and whatever SavePicture reports is returned.
    cDIBSection dib;
    dib.CreateFromPicture(picture);
    return dib.SavePicture(path, sync);
}

} // namespace qm
