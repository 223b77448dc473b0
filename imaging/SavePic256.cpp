/*
 * Reads the named picture, copies it into a section and saves that section over the same name at 8
 * bits, with no palette given and no reduction step.
 */
#include "imaging/SavePic256.h"
#include "imaging/PictureReader.h"

#include "imaging/cDIBSectionSave.h"

#include <QFileInfo>

namespace qm {

FileResult<> RewriteAs256Colours(const QString& bName)
{
    // Checked first so a missing name gets its own message.
    if (!QFileInfo(bName).isFile())
        return FileFailure{QStringLiteral("There is no file named %1.").arg(bName)};
    const QImage picture = ReadPicture(bName);
    if (picture.isNull())
        return FileFailure{QStringLiteral("The file holds no picture that can be read.")};
    cDIBSection dib256;
    dib256.CreateFromPicture(picture);
    std::optional<cPalette> palette;
    return cDIBSectionSave().Save(bName, dib256, palette, cDIBSectionSave::Depth8Bit, cDIBSectionSave::ReduceNone);
}

} // namespace qm
