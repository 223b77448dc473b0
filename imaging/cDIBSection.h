#pragma once
// The in-memory image of the image classes: one 24-bit bottom-up bitmap held in plain memory.
// Rows are BytesPerScanLine() bytes (3 x width rounded up to a multiple of 4), row 0 is the
// bottom row of the picture, and each pixel is blue, green, red. The other image classes walk
// these bytes in place through DIBSectionBitsPtr().
#include "platform/safewrite/AtomicFile.h"
#include "platform/FileResult.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace qm {

class cDIBSection {
public:
    cDIBSection() = default;
    ~cDIBSection();
    cDIBSection(const cDIBSection&) = delete;
    cDIBSection& operator=(const cDIBSection&) = delete;

    // Puts the image on the clipboard as a bitmap; asking for the DIB form only hands `tell` the
    // message that it is not supported, for the caller to show.
    bool CopyToClipboard(bool bAsDIB, const std::function<void(const QString&)>& tell);
    // Fills the header for a lWidth x lheight image and allocates its bits.
    bool CreateDIB(int32_t lWidth, int32_t lheight);
    // Replaces the image with the picture at its own size.
    void CreateFromPicture(const QImage& picThis);
    bool Create(int32_t lWidth, int32_t lheight);
    int32_t BytesPerScanLine() const;
    int32_t Width() const { return m_width; }
    int32_t Height() const { return m_height; }
    // Copies from the picture into the image's top-left corner; a negative size stands for the
    // image's own width or height.
    void LoadPictureBlt(const QImage& src, int32_t lSrcLeft, int32_t lSrcTop, int32_t lSrcWidth,
                        int32_t lSrcHeight);
    // Copies out of the image into the picture, with the same rule for negative sizes.
    void PaintPicture(QImage& dest, int32_t lDestLeft, int32_t lDestTop, int32_t lDestWidth,
                      int32_t lDestHeight, int32_t lSrcLeft, int32_t lSrcTop) const;
    bool hDib() const { return !m_bits.isEmpty(); }
    uint8_t* DIBSectionBitsPtr();
    const uint8_t* DIBSectionBitsPtr() const;
    void RandomiseBits(bool bGray);
    void ClearUp();
    // A copy of lNewWidth x lNewHeight pixels, resampled bilinearly unless the size is the same;
    // refused when the copy cannot be made or a smaller image is less than 2 pixels wide or high.
    FileResult<std::unique_ptr<cDIBSection>> Resample(int32_t lNewHeight, int32_t lNewWidth) const;
    // Writes the image as a 24-bit BMP file; refused when the image is empty.
    FileResult<> SavePicture(const QString& sFileName, FileSync sync = FileSync::ToDisk) const;
    // The refusal of a save with no picture to write.
    static FileFailure NothingToSave();

    // The image as a picture (top row first).
    QImage ToImage() const;
    // The 40-byte header the image was created with, as written to a file.
    QByteArray InfoHeader() const;
    // Shared by every BMP writer of the image classes: the 14-byte file header, the information
    // block (header and colour table) and sizeImage bytes of bits. A file that cannot be written
    // fails with the reason and leaves any earlier file whole.
    static FileResult<> WriteBitmapFile(const QString& fileName, const QByteArray& info,
                                        const uint8_t* bits, qint64 sizeImage,
                                        FileSync sync = FileSync::ToDisk);
    // The header of a bottom-up BI_RGB bitmap (its 40 bytes, little-endian).
    static QByteArray MakeInfoHeader(int32_t width, int32_t height, int bitCount,
                                     uint32_t sizeImage);

private:
    void ResampleBilinear(cDIBSection& target) const;

    QByteArray m_bits;
    int32_t m_width = 0;
    int32_t m_height = 0;
};

// Where pixel `index` of a resampled row or column of `targetSize` pixels samples a source row or
// column of `sourceSize` pixels (at least 2), in single precision as the resampling rule has it:
// the source pixel before the sample and the fraction of the way to the next one. The pixel is
// at most the one before the last, also where the single-precision position of a very long
// target rounds up to the last pixel itself (the fraction is then 1).
struct SamplePoint {
    int32_t pixel;
    float fraction;
};
SamplePoint ResamplePoint(int32_t index, int32_t sourceSize, int32_t targetSize);

// Writes a picture as a 24-bit BMP file through a temporary file; fails with the reason unless
// the file was written completely.
FileResult<> SavePictureAsBitmap(const QString& path, const QImage& picture, FileSync sync = FileSync::ToDisk);

} // namespace qm
