#include "imaging/PictureReader.h"

#include "platform/UserFile.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace qm {

QImage ReadPicture(const QString& path, QSize largest)
{
    // Read from a vetted handle: a pipe or device by a picture's name never reaches the decoder.
    QFile file;
    if (!OpenUserFile(path, MaxPictureFileSize, file))
        return {};
    // The name's ending chooses the decoder first, as when the reader is given the name.
    QImageReader reader(&file, QFileInfo(path).suffix().toLower().toLatin1());
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > largest.width() || size.height() > largest.height())
        return {};
    return reader.read();
}

} // namespace qm
