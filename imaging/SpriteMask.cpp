#include "imaging/SpriteMask.h"

namespace qm {

QImage MaskedSprite(const QImage& sprite)
{
    const QImage picture = sprite.convertToFormat(QImage::Format_RGB32);
    const int w = picture.width(), h = picture.height();
    QImage masked(w, 2 * h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        QRgb* mask = reinterpret_cast<QRgb*>(masked.scanLine(y));
        QRgb* copy = reinterpret_cast<QRgb*>(masked.scanLine(h + y));
        for (int x = 0; x < w; ++x) {
            mask[x] = (in[x] & 0xffffff) == 0 ? 0xffffffff : 0xff000000;
            copy[x] = in[x];
        }
    }
    return masked;
}

} // namespace qm
