#include "imaging/SavePic256.h"
#include "imaging/PictureReader.h"

#include "imaging/cDIBSectionSave.h"

#include <QFileInfo>

namespace qm {

namespace {
}

QString RewriteAs256Colours(const QString& bName)
{
    if (!QFileInfo(bName).isFile())
        return QStringLiteral("There is no file named %1.").arg(bName);
    const QImage picture = ReadPicture(bName);
    if (picture.isNull())
        return QStringLiteral("The file holds no picture that can be read.");
    cDIBSection dib256;
    dib256.CreateFromPicture(picture);
    std::optional<cPalette> palette;
    const Raised<bool> saved = cDIBSectionSave().Save(bName, dib256, palette, cDIBSectionSave::Depth8Bit,
                                                      cDIBSectionSave::ReduceNone);
    if (saved.error.raised())
        return saved.error.description;
    return saved.value ? QString() : QStringLiteral("The bitmap could not be written completely.");
}

} // namespace qm
