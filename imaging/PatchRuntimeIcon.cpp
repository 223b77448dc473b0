#include "imaging/PatchRuntimeIcon.h"

#include <QFile>
#include <QFileInfo>

namespace qm {

QString PatchRuntimeIcon(const QString& iconPath, const QString& enginePath)
{
    QFile icon(iconPath);
    if (!icon.open(QIODevice::ReadOnly))
        return icon.errorString();
    QByteArray image;
    if (icon.seek(RuntimeIconReadOffset))
        image = icon.read(RuntimeIconBytes);
    icon.close();
    // An icon file shorter than the usual 766 bytes gives zero bytes for what it lacks.
    image = image.leftJustified(RuntimeIconBytes, '\0', true);

    const QFileInfo engineInfo(enginePath);
    const qint64 lengthBefore = engineInfo.isFile() ? engineInfo.size() : 0;
    const qint64 offset = lengthBefore > RuntimeIconLengthThreshold ? RuntimeIconLongEngineOffset
                                                                    : RuntimeIconShortEngineOffset;

    QFile engine(enginePath);
    if (!engine.open(QIODevice::ReadWrite))
        return engine.errorString();
    // A short engine is extended with zero bytes up to the icon's place.
    const bool placed = (engine.size() >= offset || engine.resize(offset)) && engine.seek(offset);
    if (!placed || engine.write(image) != image.size() || !engine.flush())
        return engine.errorString();
    return QString();
}

} // namespace qm
