#pragma once
// The AVI maker's rules for its frame rate and for the bitmaps one film may hold, and the
// pictures of its bitmaps.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

namespace qm {

class cDIB;

// The frames per second a frame-rate text asks for: its leading number rounded to the nearest
// whole number (halves to the even one), then kept within 1 to 30.
int AviFrameRate(const QString& text);

// The size and depth every bitmap of one film shares.
struct DIBFormat {
    qint32 width = 0;
    qint32 height = 0;
    qint32 bitCount = 0;
    friend bool operator==(const DIBFormat&, const DIBFormat&) = default;
};
DIBFormat FormatOf(const cDIB& dib);

// The bitmap as a picture, decoded from its headers and pixel bytes; null when they do not decode.
QImage ImageOfDIB(const cDIB& dib);
// The bitmap's pixels as a frame of a compressed film (FilmEncoder): bottom-up rows of blue, green
// and red bytes, each row padded to 4 bytes, at the bitmap's own size; nothing when they cannot be
// read.
std::optional<QByteArray> FilmFrameRows(const cDIB& dib);

// The bitmap stretched to `box`, as its preview shows it.
QImage DIBPreview(const cDIB& dib, QSize box);

} // namespace qm
