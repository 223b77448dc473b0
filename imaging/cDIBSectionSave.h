#pragma once
// Writes the image of a cDIBSection as a BMP file of 1, 4, 8 or 24 bits per pixel. At the
// palette depths every pixel becomes the nearest colour of the file's colour table.
#include "imaging/cDIBSection.h"
#include "imaging/cPalette.h"

#include <QRgb>
#include <QVector>
#include <optional>

namespace qm {

class cDIBSectionSave {
public:
    // eOutputColourDepth: 0 = 1 bit, 1 = 4 bits, 2 = 8 bits, 3 = 24 bits.
    enum OutputColourDepth { Depth1Bit = 0, Depth4Bit = 1, Depth8Bit = 2, Depth24Bit = 3 };
    // eColourReductionMethod: 0 = none, 1 = the caller's palette with error diffusion,
    // 2 = automatic by depth.
    enum ColourReductionMethod { ReduceNone = 0, ReducePalette = 1, ReduceAuto = 2 };

    // cPal is the palette of method 1 and of 8-bit saves; an 8-bit save without one, and the
    // automatic reduction at 4 and 8 bits, leave the palette they used in it. After a reduction
    // cDIB holds the reduced picture; with method 0 it shows the written colours. Fails with the
    // reason unless the file was written completely; an empty image and method 1 without a
    // palette are refused before anything changes, a depth outside 0 to 3 after the reduction.
    FileResult<> Save(const QString& sFileName, cDIBSection& cDIB, std::optional<cPalette>& cPal,
                      int eOutputColourDepth, int eColourReductionMethod);

private:
    struct Section {
        QByteArray info;        // header and colour table
        QVector<QRgb> colours;  // the colour table in entry order
        QByteArray bits;
        int bitCount = 0;
        int32_t width = 0;
        int32_t height = 0;
        int32_t rowLength() const { return 4 * int32_t((int64_t(width) * bitCount + 31) / 32); }
    };

    static bool CreateMonoSection(Section& s, int32_t width, int32_t height);
    static bool Create16ColourSection(Section& s, int32_t width, int32_t height);
    static bool Create256ColourSection(Section& s, int32_t width, int32_t height,
                                       std::optional<cPalette>& cPal);
    static bool CreateSection(Section& s, int32_t width, int32_t height, int bitCount,
                              const QVector<QRgb>& colours);
    static void MapPixels(Section& s, cDIBSection& cDIB, bool copyBack);
    static FileResult<> Reduce(cDIBSection& cDIB, std::optional<cPalette>& cPal, int depth, int method);
};

} // namespace qm
