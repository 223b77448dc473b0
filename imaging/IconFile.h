#pragma once
// Icon files of the icon editor: one 32-by-32 image in 16 colours with a transparency mask, 766
// bytes, written from the editor's icon; and the decoding of one icon image as icon files and
// program resources hold it (a headed bitmap with its mask, or a PNG picture).
#include "imaging/IconImage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include "platform/FileResult.h"

#include <QString>

namespace qm {

inline constexpr int IconFileSize = 766;

// The icon file of `icon`: TransparentColor pixels transparent (mask bit 1, colour 0), every other
// pixel the nearest of the 16 icon colours, which make up the colour table in their own order.
QByteArray IconFileBytes(const IconImage& icon);
// Writes the icon file through a temporary file; fails with the error's description.
FileResult<> WriteIconFile(const QString& path, const IconImage& icon);
// Writes the icon as a 32-by-32 24-bit bitmap, transparent pixels in TransparentColor.
FileResult<> WriteIconBitmap(const QString& path, const IconImage& icon);

struct DecodedIcon {
    QImage image;      // with its transparency; null when the data is no readable icon image
    int bitCount = 0;
};

// One icon image: a bitmap header with 1, 4, 8, 24 or 32 bits a pixel followed by its colour
// table, colour rows and mask rows (the header giving twice the height), or a PNG picture. Sizes
// up to 256 by 256 pixels (PNG pictures up to 1024); anything that would read past `data` is
// refused.
DecodedIcon DecodeIconImage(QByteArrayView data);

} // namespace qm
