#pragma once
// The masked sprite the language draws: for a sprite of w by h pixels, a picture of w by 2h whose
// upper half is the mask (white where the sprite is black, black elsewhere) and whose lower half
// is the sprite unchanged. It is made from the sprite stacked over itself, one column at a time.
#include <QImage>

namespace qm {

// The sprite twice, one copy over the other.
QImage StackedSprite(const QImage& sprite);
// Turns column `x` of the upper copy in a stacked sprite into the mask.
void MaskColumn(QImage& stacked, int x);
// The masked sprite, made at once.
QImage MaskedSprite(const QImage& sprite);

} // namespace qm
