#pragma once
// Reads a picture file for the image tools, refusing absurd sizes before decoding anything.
#include "imaging/ImageConstants.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace qm {

// The largest picture file that is read: an uncompressed picture of the largest sides, 32 bits a
// pixel, with room for its headers.
inline constexpr qint64 MaxPictureFileSize = qint64(kMaxSide) * kMaxSide * 4 + (1 << 20);

// The picture in `path` when it is a regular file of at most MaxPictureFileSize bytes that can
// be read and its sides are within `largest`; a null image otherwise.
QImage ReadPicture(const QString& path, QSize largest = {kMaxSide, kMaxSide});

} // namespace qm
