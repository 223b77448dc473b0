#pragma once
// The pictures of bitmap buttons: read only from a regular file of a sane size that holds a picture.
#include "platform/FileResult.h"

#include <QImage>
#include <QString>

namespace qm {

inline constexpr qint64 MaxBitmapFileBytes = 16 * 1024 * 1024;
inline constexpr int MaxBitmapSide = 4096;

// The picture in the file `path`; refused when there is none, with the reason ("the file does not
// exist", "it is not a picture", ...).
FileResult<QImage> LoadButtonBitmap(const QString& path);

} // namespace qm
