#pragma once
// The masked sprite the language draws: for a sprite of w by h pixels, a picture of w by 2h whose
// upper half is the mask (white where the sprite is black, black elsewhere) and whose lower half
// is the sprite unchanged.
#include <QImage>

namespace qm {

QImage MaskedSprite(const QImage& sprite);

} // namespace qm
