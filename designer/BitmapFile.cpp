/*
 * Loads a bitmap button's picture, refusing it step by step: a missing path, something that is not
 * a regular file, too many bytes, content no image reader recognises, a declared size over
 * MaxBitmapSide, a failed decode, then a decoded size over MaxBitmapSide. Each refusal is a
 * FileFailure carrying its reason text.
 */
#include "designer/BitmapFile.h"

#include <QFileInfo>
#include <QImageReader>

namespace qm {

FileResult<QImage> LoadButtonBitmap(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return FileFailure{QStringLiteral("the file does not exist")};
    if (!info.isFile())
        return FileFailure{QStringLiteral("it is not a file")};
    // The byte limit is checked before any decoding is attempted.
    if (info.size() > MaxBitmapFileBytes)
        return FileFailure{QStringLiteral("the file is larger than a button's picture can be")};
    QImageReader reader(path);
    // The format comes from the bytes, not the file suffix, so a misnamed file still loads.
    reader.setDecideFormatFromContent(true);
    const auto tooLarge = [](QSize size) { return size.width() > MaxBitmapSide || size.height() > MaxBitmapSide; };
    const FileFailure tooLargeFailure{QStringLiteral("the picture is larger than %1 by %1 pixels").arg(MaxBitmapSide)};
    // When the header declares no size, this is an invalid QSize with width and height -1, which
    // passes tooLarge; the decoded size is checked again below.
    const QSize size = reader.size();
    if (!reader.canRead())
        return FileFailure{QStringLiteral("it is not a picture")};
    if (tooLarge(size))
        return tooLargeFailure;
    QImage image = reader.read();
    if (image.isNull())
        return FileFailure{QStringLiteral("it cannot be read: %1").arg(reader.errorString())};
    // A damaged header may tell no size in advance, or another one than the picture read has.
    if (tooLarge(image.size()))
        return tooLargeFailure;
    return image;
}

} // namespace qm
