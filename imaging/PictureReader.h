#pragma once
// Reads a picture file for the image tools, refusing absurd sizes before decoding anything.
#include "imaging/ImageConstants.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace qm {

// The largest picture file that is read: an uncompressed picture of the largest sides, 32 bits a
// pixel, with room for its headers.
inline constexpr qint64 MaxPictureFileSize = qint64(kMaxSide) * kMaxSide * 4 + (1 << 20);

// The picture in `path` when it is a regular file of at most MaxPictureFileSize bytes that can
// be read and its sides are within `largest`; a null image otherwise. Metafiles are played at
// their own size; a bitmap stored from the top down reads upright; a bitmap's channels of fewer
// than 8 bits (16-bit bitmaps) are widened to the whole range, so that their white is white.
QImage ReadPicture(const QString& path, QSize largest = {kMaxSide, kMaxSide});

// Widens the channels of `image`, read from a bitmap file that begins with `head`, that the file
// stores in fewer than 8 bits: each to its nearest value on the 0 to 255 scale.
void WidenNarrowChannels(QImage& image, const QByteArray& head);

} // namespace qm
