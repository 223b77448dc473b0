/*
 * Stacks the sprite over itself in 32-bit RGB, then rewrites the upper copy pixel by pixel;
 * MaskColumn depends on that format and those two equal halves.
 */
#include "imaging/SpriteMask.h"

#include <QPainter>

namespace qm {

QImage StackedSprite(const QImage& sprite)
{
    const QImage picture = sprite.convertToFormat(QImage::Format_RGB32);
    const int h = picture.height();
    QImage stacked(picture.width(), 2 * h, QImage::Format_RGB32);
    QPainter painter(&stacked);
    // Source mode copies the pixels as they are over the uninitialised image.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, picture);
    painter.drawImage(0, h, picture);
    return stacked;
}

void MaskColumn(QImage& stacked, int x)
{
    for (int y = 0; y < stacked.height() / 2; ++y) {
        QRgb& pixel = reinterpret_cast<QRgb*>(stacked.scanLine(y))[x];
        // Only the colour bits are compared, so 0xff000000 becomes white 0xffffffff.
        pixel = (pixel & 0xffffff) == 0 ? 0xffffffff : 0xff000000;
    }
}

QImage MaskedSprite(const QImage& sprite)
{
    QImage masked = StackedSprite(sprite);
    for (int x = 0; x < masked.width(); ++x)
        MaskColumn(masked, x);
    return masked;
}

} // namespace qm
