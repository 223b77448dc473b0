#include "imaging/cDIBSectionSave.h"

#include <QHash>
#include <limits>

namespace qm {

namespace {

QVector<QRgb> HalfTonePalette()
{
    static const int levels[5] = {0, 64, 128, 192, 255};
    QVector<QRgb> colours(256, qRgb(0, 0, 0));
    for (int b = 0; b < 5; ++b)
        for (int g = 0; g < 5; ++g)
            for (int r = 0; r < 5; ++r)
                colours[r + 5 * g + 25 * b] = qRgb(levels[r], levels[g], levels[b]);
    return colours;
}

// The 16 standard colours in the order of a 4-bit colour table.
QVector<QRgb> SixteenColourTable()
{
    return {qRgb(0, 0, 0),       qRgb(0, 0, 128),     qRgb(0, 128, 0),   qRgb(0, 128, 128),
            qRgb(128, 0, 0),     qRgb(128, 0, 128),   qRgb(128, 128, 0), qRgb(192, 192, 192),
            qRgb(128, 128, 128), qRgb(0, 0, 255),     qRgb(0, 255, 0),   qRgb(0, 255, 255),
            qRgb(255, 0, 0),     qRgb(255, 0, 255),   qRgb(255, 255, 0), qRgb(255, 255, 255)};
}

// The entry closest to (r, g, b) by squared distance; the first of equally close entries.
int NearestEntry(const QVector<QRgb>& colours, int r, int g, int b)
{
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < colours.size(); ++i) {
        const int dr = qRed(colours[i]) - r, dg = qGreen(colours[i]) - g, db = qBlue(colours[i]) - b;
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

} // namespace

Raised<bool> cDIBSectionSave::Save(const QString& sFileName, cDIBSection& cDIB,
                                   std::optional<QVector<QRgb>>& cPal, int eOutputColourDepth,
                                   int eColourReductionMethod)
{
    if (eOutputColourDepth == Depth24Bit)
        return cDIB.SavePicture(sFileName);

    Raised<bool> result;
    // The error-diffusing reductions belong to the colour reducer, which this writer does not
    // reach; such a save writes nothing.
    if (eColourReductionMethod == ReducePalette || eColourReductionMethod == ReduceAuto)
        return result;
    if (!cDIB.hDib())
        return result;

    Section section;
    bool created = false;
    switch (eOutputColourDepth) {
    case Depth1Bit: created = CreateMonoSection(section, cDIB.Width(), cDIB.Height()); break;
    case Depth4Bit: created = Create16ColourSection(section, cDIB.Width(), cDIB.Height()); break;
    case Depth8Bit:
        created = Create256ColourSection(section, cDIB.Width(), cDIB.Height(), cPal);
        break;
    default: break;
    }
    if (!created)
        return result;

    MapPixels(section, cDIB, eColourReductionMethod == ReduceNone);
    return cDIBSection::WriteBitmapFile(sFileName, section.info,
                                        reinterpret_cast<const uint8_t*>(section.bits.constData()),
                                        section.bits.size());
}

bool cDIBSectionSave::CreateMonoSection(Section& s, int32_t width, int32_t height)
{
    return CreateSection(s, width, height, 1, {qRgb(0, 0, 0), qRgb(255, 255, 255)});
}

bool cDIBSectionSave::Create16ColourSection(Section& s, int32_t width, int32_t height)
{
    return CreateSection(s, width, height, 4, SixteenColourTable());
}

bool cDIBSectionSave::Create256ColourSection(Section& s, int32_t width, int32_t height,
                                             std::optional<QVector<QRgb>>& cPal)
{
    if (!cPal)
        cPal = HalfTonePalette();
    QVector<QRgb> table = cPal->mid(0, 256);
    table.resize(256, qRgb(0, 0, 0));
    return CreateSection(s, width, height, 8, table);
}

bool cDIBSectionSave::CreateSection(Section& s, int32_t width, int32_t height, int bitCount,
                                    const QVector<QRgb>& colours)
{
    s.width = width;
    s.height = height;
    s.bitCount = bitCount;
    s.colours = colours;
    const int64_t size = int64_t(s.rowLength()) * height;
    if (width <= 0 || height <= 0 || size > std::numeric_limits<int32_t>::max())
        return false;
    s.info = cDIBSection::MakeInfoHeader(width, height, bitCount, uint32_t(size));
    for (QRgb c : colours) {
        const char entry[4] = {char(qBlue(c)), char(qGreen(c)), char(qRed(c)), 0};
        s.info.append(entry, 4);
    }
    s.bits = QByteArray(size, '\0');
    return true;
}

void cDIBSectionSave::MapPixels(Section& s, cDIBSection& cDIB, bool copyBack)
{
    const int srcBpl = cDIB.BytesPerScanLine();
    const int dstBpl = s.rowLength();
    const int perByte = 8 / s.bitCount;
    QHash<QRgb, int> nearest;
    for (int r = 0; r < s.height; ++r) {
        uint8_t* in = cDIB.DIBSectionBitsPtr() + qint64(r) * srcBpl;
        uint8_t* out = reinterpret_cast<uint8_t*>(s.bits.data()) + qint64(r) * dstBpl;
        for (int x = 0; x < s.width; ++x) {
            uint8_t* p = in + 3 * x;
            const QRgb colour = qRgb(p[2], p[1], p[0]);
            auto it = nearest.constFind(colour);
            if (it == nearest.constEnd())
                it = nearest.insert(colour, NearestEntry(s.colours, p[2], p[1], p[0]));
            const int index = it.value();
            // The leftmost pixel of a byte sits in its highest bits.
            const int shift = 8 - s.bitCount * (x % perByte + 1);
            out[x / perByte] |= uint8_t(index << shift);
            if (copyBack) {
                const QRgb written = s.colours[index];
                p[0] = uint8_t(qBlue(written));
                p[1] = uint8_t(qGreen(written));
                p[2] = uint8_t(qRed(written));
            }
        }
    }
}

} // namespace qm
