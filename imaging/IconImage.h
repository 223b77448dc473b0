#pragma once
// The icon editor's picture: 32 by 32 colours, pixel (x, y) with x from the left and y from the
// top, together with the transforms that move its pixels around.
#include <QImage>
#include <QRgb>
#include <array>

namespace qm {

// The colour of transparent pixels: red 255, green 238, blue 170.
inline constexpr QRgb TransparentColor = 0xffffeeaa;
// The lines of the magnified view: red 64, green 64, blue 0.
inline constexpr QRgb GridColor = 0xff404000;

// The 16 colours an icon is drawn in, numbered 0 to 15.
inline constexpr std::array<QRgb, 16> IconPalette = {
    0xff000000, 0xff000080, 0xff008000, 0xff008080, 0xff800000, 0xff800080, 0xff808000, 0xffc0c0c0,
    0xff808080, 0xff0000ff, 0xff00ff00, 0xff00ffff, 0xffff0000, 0xffff00ff, 0xffffff00, 0xffffffff};

// The number of the icon colour nearest to `colour` (squared distance; the lower number on ties).
int NearestIconColour(QRgb colour);

class IconImage {
public:
    static constexpr int Size = 32;

    IconImage() { Fill(TransparentColor); }

    QRgb Pixel(int x, int y) const { return m_pixels[y * Size + x]; }
    void SetPixel(int x, int y, QRgb colour) { m_pixels[y * Size + x] = colour | 0xff000000; }
    void Fill(QRgb colour);
    // Replaces every pixel of colour `from` by `to`.
    void ReplaceColour(QRgb from, QRgb to);

    void Mirror();      // (x, y) takes (31 - x, y)
    void Flip();        // (x, y) takes (x, 31 - y)
    void Rotate();      // 90 degrees clockwise: (x, y) takes (y, 31 - x)
    void ShiftLeft();   // column 0 moves to column 31
    void ShiftRight();
    void ShiftUp();     // row 0 moves to row 31
    void ShiftDown();

    // The picture drawn over TransparentColor at 32 by 32 (scaled smoothly when it has another
    // size); partly transparent pixels are blended with it.
    static IconImage DrawnOver(const QImage& picture);
    QImage ToImage() const;
    // Every pixel either TransparentColor or the nearest of the 16 icon colours, as an icon file
    // of the editor keeps it.
    IconImage ReducedTo16Colours() const;

    bool operator==(const IconImage&) const = default;

private:
    template <class Source>
    void Remap(Source source);

    std::array<QRgb, Size * Size> m_pixels;
};

// The area of `surface` with its corner at (left, top), `width` by `height` pixels, stretched to
// 32 by 32 by taking the nearest pixel; a negative width mirrors the area and a negative height
// flips it. Points outside the surface take `outside`; an empty area gives all `outside`.
QImage StretchArea(const QImage& surface, int left, int top, int width, int height, QRgb outside);

} // namespace qm
