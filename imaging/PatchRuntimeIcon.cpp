#include "imaging/PatchRuntimeIcon.h"
#include "platform/safewrite/AtomicFile.h"

#include <QFile>
#include <QFileInfo>

namespace qm {

FileResult<> PatchRuntimeIcon(const QString& iconPath, const QString& enginePath)
{
    QFile icon(iconPath);
    if (!icon.open(QIODevice::ReadOnly))
        return FileFailure{icon.errorString()};
    QByteArray image;
    if (icon.seek(RuntimeIconReadOffset))
        image = icon.read(RuntimeIconBytes);
    icon.close();
    // An icon file shorter than the usual 766 bytes gives zero bytes for what it lacks.
    image = image.leftJustified(RuntimeIconBytes, '\0', true);

    QByteArray bytes;
    if (QFileInfo::exists(enginePath)) {
        QFile engine(enginePath);
        if (!engine.open(QIODevice::ReadOnly))
            return FileFailure{engine.errorString()};
        bytes = engine.readAll();
        if (engine.error() != QFileDevice::NoError)
            return FileFailure{engine.errorString()};
    }
    const qint64 offset = bytes.size() > RuntimeIconLengthThreshold ? RuntimeIconLongEngineOffset
                                                                    : RuntimeIconShortEngineOffset;
    // A short engine is extended with zero bytes up to the icon's place.
    if (bytes.size() < offset)
        bytes.append(QByteArray(offset - bytes.size(), '\0'));
    bytes.replace(offset, image.size(), image);
    return WriteFileAtomically(enginePath, bytes);
}

} // namespace qm
