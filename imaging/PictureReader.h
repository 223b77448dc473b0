#pragma once
// Reads a picture file for the image tools, refusing absurd sizes before decoding anything.
#include "imaging/ImageConstants.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace qm {

// The picture in `path` when it can be read and its sides are within `largest`; a null image
// otherwise.
QImage ReadPicture(const QString& path, QSize largest = {kMaxSide, kMaxSide});

} // namespace qm
