/*
 * Saves at 24 bits directly. At 1, 4 or 8 bits, Reduce first recolours the picture, then a Section
 * gets a header, a colour table and zeroed packed bits. MapPixels then stores each pixel as the
 * index of its nearest table colour, and the shared BMP writer takes the section. The picture and
 * the section are both bottom-up, so row r of one fills row r of the other. cPal passes through
 * both steps: Reduce may replace it, and the 8-bit table is read from it.
 */
#include "imaging/cDIBSectionSave.h"

#include "imaging/cColourReduceDIB.h"

#include <QHash>
#include <algorithm>
#include <limits>

namespace qm {

namespace {

// The 16 standard colours in the order of a 4-bit colour table: the 16-colour palette with red
// and blue exchanged.
QVector<QRgb> SixteenColourTable()
{
    cPalette pal;
    pal.Create16Colour();
    QVector<QRgb> table;
    for (int i = 1; i <= pal.Count(); ++i)
        table << qRgb(pal.Blue(i), pal.Green(i), pal.Red(i));
    return table;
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

FileResult<> cDIBSectionSave::Save(const QString& sFileName, cDIBSection& cDIB, std::optional<cPalette>& cPal,
                                   int eOutputColourDepth, int eColourReductionMethod)
{
    if (eOutputColourDepth == Depth24Bit)
        return cDIB.SavePicture(sFileName);

    if (!cDIB.hDib())
        return cDIBSection::NothingToSave();
    if (FileResult<> reduced = Reduce(cDIB, cPal, eOutputColourDepth, eColourReductionMethod); !reduced)
        return reduced;
    // Checked only after the reduction, so method 1 still runs for a depth outside 0 to 3, while
    // the automatic method never does.
    if (eOutputColourDepth < Depth1Bit || eOutputColourDepth > Depth8Bit)
        return FileFailure{QStringLiteral("A bitmap of colour depth %1 cannot be written: the depths are 0 to 3.")
                               .arg(eOutputColourDepth)};

    Section section;
    bool created = false;
    switch (eOutputColourDepth) {
    case Depth1Bit: created = CreateMonoSection(section, cDIB.Width(), cDIB.Height()); break;
    case Depth4Bit: created = Create16ColourSection(section, cDIB.Width(), cDIB.Height()); break;
    // Only the 8-bit depth reaches here after the range check; it may leave the halftone palette
    // in cPal.
    default: created = Create256ColourSection(section, cDIB.Width(), cDIB.Height(), cPal); break;
    }
    // CreateSection sets bitCount before its size check, so the message names the requested depth.
    if (!created)
        return FileFailure{QStringLiteral("The picture is too large for a bitmap of %1 bits a pixel.").arg(section.bitCount)};

    // With method 0 nothing was recoloured beforehand, so copying the chosen table colours back
    // makes cDIB show what the file holds.
    MapPixels(section, cDIB, eColourReductionMethod == ReduceNone);
    return cDIBSection::WriteBitmapFile(sFileName, section.info,
                                        reinterpret_cast<const uint8_t*>(section.bits.constData()),
                                        section.bits.size());
}

FileResult<> cDIBSectionSave::Reduce(cDIBSection& cDIB, std::optional<cPalette>& cPal, int depth, int method)
{
    // The automatic reduction knows the three palette depths only; the caller's palette serves any.
    if (method != ReducePalette && (method != ReduceAuto || depth < Depth1Bit || depth > Depth8Bit))
        return {};
    if (method == ReducePalette && !cPal)
        return FileFailure{QStringLiteral("The colours cannot be reduced to a palette: no palette was given.")};
    cDIBSection work;
    if (!work.Create(cDIB.Width(), cDIB.Height()))
        return {};
    cColourReduceDIB reducer;
    if (method == ReducePalette)
        return reducer.ApplyPalette(cDIB, work, *cPal, true);
    if (depth == Depth1Bit)
        return reducer.BlackAndWhite(cDIB, work);
    cPalette automatic;
    if (depth == Depth4Bit) {
        automatic.Create16Colour();
    } else if (FileResult<> made = automatic.CreateOptimal(cDIB, 236, 6); !made) {
        return made;
    }
    // This replaces any palette the caller passed; at 8 bits the file's colour table is then built
    // from it.
    cPal = automatic;
    return reducer.ApplyPalette(cDIB, work, *cPal, depth == Depth4Bit);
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
                                             std::optional<cPalette>& cPal)
{
    if (!cPal) {
        cPal.emplace();
        cPal->CreateHalfTone();
    }
    // Table entries past the palette's count stay black, and palette entries past 256 are dropped.
    QVector<QRgb> table(256, qRgb(0, 0, 0));
    for (int i = 1; i <= std::min(cPal->Count(), 256); ++i)
        table[i - 1] = cPal->Colour(i);
    return CreateSection(s, width, height, 8, table);
}

bool cDIBSectionSave::CreateSection(Section& s, int32_t width, int32_t height, int bitCount,
                                    const QVector<QRgb>& colours)
{
    s.width = width;
    s.height = height;
    s.bitCount = bitCount;
    s.colours = colours;
    // Rows are padded to whole 32-bit words: 10 pixels at 4 bits give (40 + 31) / 32 = 2 words, 8
    // bytes. The size is taken in 64 bits, so a huge picture is refused instead of overflowing.
    const int64_t size = int64_t(s.rowLength()) * height;
    if (width <= 0 || height <= 0 || size > std::numeric_limits<int32_t>::max())
        return false;
    s.info = cDIBSection::MakeInfoHeader(width, height, bitCount, uint32_t(size));
    for (QRgb c : colours) {
        const char entry[4] = {char(qBlue(c)), char(qGreen(c)), char(qRed(c)), 0};
        s.info.append(entry, 4);
    }
    // Zeroed because MapPixels ORs each index into its byte.
    s.bits = QByteArray(size, '\0');
    return true;
}

void cDIBSectionSave::MapPixels(Section& s, cDIBSection& cDIB, bool copyBack)
{
    const int srcBpl = cDIB.BytesPerScanLine();
    const int dstBpl = s.rowLength();
    const int perByte = 8 / s.bitCount;
    // Each distinct colour is searched for once; later pixels of that colour reuse the cached
    // index.
    QHash<QRgb, int> nearest;
    for (int r = 0; r < s.height; ++r) {
        uint8_t* in = cDIB.DIBSectionBitsPtr() + qint64(r) * srcBpl;
        uint8_t* out = reinterpret_cast<uint8_t*>(s.bits.data()) + qint64(r) * dstBpl;
        for (int x = 0; x < s.width; ++x) {
            uint8_t* p = in + 3 * x;
            // NearestEntry uses squared distance, unlike cPalette::ClosestIndex, which sums the
            // channel differences.
            const QRgb colour = qRgb(p[2], p[1], p[0]);
            auto it = nearest.constFind(colour);
            if (it == nearest.constEnd())
                it = nearest.insert(colour, NearestEntry(s.colours, p[2], p[1], p[0]));
            const int index = it.value();
            // The leftmost pixel of a byte sits in its highest bits.
            const int shift = 8 - s.bitCount * (x % perByte + 1);
            // At 4 bits, x = 2 gives shift 8 - 4 * 1 = 4, the high nibble, and x = 3 gives 0; at 8
            // bits the shift is 0 and x / perByte is x.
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
