#include "designer/BitmapFile.h"

#include <QFileInfo>
#include <QImageReader>

namespace qm {

namespace {
QImage Refused(QString* why, const QString& reason)
{
    if (why)
        *why = reason;
    return {};
}
} // namespace

QImage LoadButtonBitmap(const QString& path, QString* why)
{
    const QFileInfo info(path);
    if (!info.exists())
        return Refused(why, QStringLiteral("the file does not exist"));
    if (!info.isFile())
        return Refused(why, QStringLiteral("it is not a file"));
    if (info.size() > MaxBitmapFileBytes)
        return Refused(why, QStringLiteral("the file is larger than a button's picture can be"));
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (!reader.canRead())
        return Refused(why, QStringLiteral("it is not a picture"));
    if (size.width() > MaxBitmapSide || size.height() > MaxBitmapSide)
        return Refused(why, QStringLiteral("the picture is larger than %1 by %1 pixels").arg(MaxBitmapSide));
    QImage image = reader.read();
    if (image.isNull())
        return Refused(why, QStringLiteral("it cannot be read: %1").arg(reader.errorString()));
    return image;
}

} // namespace qm
