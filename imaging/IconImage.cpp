/*
 * Implements the 32-by-32 editor picture. Its pixels sit row by row in one array, and each writer
 * ORs in a full alpha byte, so stored values compare exactly with TransparentColor and the palette
 * entries. Mirror, Flip, Rotate and the four shifts all go through Remap, which reads from a copy
 * of the picture. The QImage conversions, the 16-colour reduction and StretchArea each walk the
 * same 32 by 32 grid.
 */
#include "imaging/IconImage.h"

#include <QPainter>
#include <cmath>
#include <limits>

namespace qm {

int NearestIconColour(QRgb colour)
{
    // A strict less-than keeps the first of equally near colours, so ties go to the lower number.
    // Alpha plays no part in the distance.
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < int(IconPalette.size()); ++i) {
        const int dr = qRed(IconPalette[i]) - qRed(colour), dg = qGreen(IconPalette[i]) - qGreen(colour),
                  db = qBlue(IconPalette[i]) - qBlue(colour);
        // For example, grey 127 is 3 away from colour 8 (128 per channel) but 12675 away from
        // colour 7 (192), so it maps to 8.
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

void IconImage::Fill(QRgb colour)
{
    // Forcing alpha to 255 keeps every stored pixel opaque, so equality tests against the
    // constants hold.
    m_pixels.fill(colour | 0xff000000);
}

void IconImage::ReplaceColour(QRgb from, QRgb to)
{
    for (QRgb& p : m_pixels)
        if (p == (from | 0xff000000))
            p = to | 0xff000000;
}

template <class Source>
void IconImage::Remap(Source source)
{
    // The copy is needed because a target can read a pixel that the loop has already overwritten;
    // without it, Mirror would copy the right half back onto itself.
    const IconImage before = *this;
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            const auto [sx, sy] = source(x, y);
            SetPixel(x, y, before.Pixel(sx, sy));
        }
}

void IconImage::Mirror()
{
    Remap([](int x, int y) { return std::pair{Size - 1 - x, y}; });
}

void IconImage::Flip()
{
    Remap([](int x, int y) { return std::pair{x, Size - 1 - y}; });
}

void IconImage::Rotate()
{
    // For example, target (31, 0) reads source (0, 0), so the top-left corner ends up at the top
    // right.
    Remap([](int x, int y) { return std::pair{y, Size - 1 - x}; });
}

void IconImage::ShiftLeft()
{
    // Target column 31 reads column 0, so the picture wraps around instead of losing a column.
    Remap([](int x, int y) { return std::pair{(x + 1) % Size, y}; });
}

void IconImage::ShiftRight()
{
    // Adding Size before the modulo keeps the index non-negative: target column 0 reads column 31.
    Remap([](int x, int y) { return std::pair{(x + Size - 1) % Size, y}; });
}

void IconImage::ShiftUp()
{
    Remap([](int x, int y) { return std::pair{x, (y + 1) % Size}; });
}

void IconImage::ShiftDown()
{
    Remap([](int x, int y) { return std::pair{x, (y + Size - 1) % Size}; });
}

IconImage IconImage::DrawnOver(const QImage& picture)
{
    QImage canvas(Size, Size, QImage::Format_ARGB32);
    // The canvas is filled first so that partly transparent pixels blend with TransparentColor and
    // a null picture yields an all-transparent icon.
    canvas.fill(TransparentColor);
    if (!picture.isNull()) {
        QPainter painter(&canvas);
        // Smoothing is used only when scaling; a 32-by-32 picture is copied pixel for pixel.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, picture.size() != QSize(Size, Size));
        painter.drawImage(QRect(0, 0, Size, Size), picture);
    }
    IconImage icon;
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x)
            icon.SetPixel(x, y, canvas.pixel(x, y));
    return icon;
}

QImage IconImage::ToImage() const
{
    QImage image(Size, Size, QImage::Format_RGB32);
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x)
            image.setPixel(x, y, Pixel(x, y));
    return image;
}

IconImage IconImage::ReducedTo16Colours() const
{
    IconImage reduced;
    for (int i = 0; i < Size * Size; ++i)
        reduced.m_pixels[i] = m_pixels[i] == TransparentColor ? TransparentColor : IconPalette[NearestIconColour(m_pixels[i])];
    return reduced;
}

QImage StretchArea(const QImage& surface, int left, int top, int width, int height, QRgb outside)
{
    QImage area(IconImage::Size, IconImage::Size, QImage::Format_RGB32);
    area.fill(outside);
    if (width == 0 || height == 0)
        return area;
    for (int j = 0; j < IconImage::Size; ++j) {
        // Each target cell samples the centre of its share of the area. For example, top 10 and
        // height 64 make rows 0, 1, 2 read 11, 13, 15; a negative height walks upward, which flips
        // the area.
        const int sy = int(std::floor(top + (j + 0.5) * height / IconImage::Size));
        for (int i = 0; i < IconImage::Size; ++i) {
            const int sx = int(std::floor(left + (i + 0.5) * width / IconImage::Size));
            // Coordinates off the surface keep the `outside` fill.
            if (surface.valid(sx, sy))
                area.setPixel(i, j, surface.pixel(sx, sy));
        }
    }
    return area;
}

} // namespace qm
