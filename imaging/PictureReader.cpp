#include "imaging/PictureReader.h"

#include <QImageReader>

namespace qm {

QImage ReadPicture(const QString& path, QSize largest)
{
    QImageReader reader(path);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > largest.width() || size.height() > largest.height())
        return {};
    return reader.read();
}

} // namespace qm
