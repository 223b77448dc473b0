#include "imaging/PatchRuntimeIcon.h"
#include "platform/AtomicFile.h"
#include "platform/OpenRefusal.h"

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

    QByteArray bytes;
    if (QFileInfo::exists(enginePath)) {
        // Replacing the file whole would pass over its read-only mark: it must open for writing.
        QString why;
        if (!OpensForWriting(enginePath, &why))
            return why;
        QFile engine(enginePath);
        if (!engine.open(QIODevice::ReadOnly))
            return engine.errorString();
        bytes = engine.readAll();
        if (engine.error() != QFileDevice::NoError)
            return engine.errorString();
    }
    const qint64 offset = bytes.size() > RuntimeIconLengthThreshold ? RuntimeIconLongEngineOffset
                                                                    : RuntimeIconShortEngineOffset;
    // A short engine is extended with zero bytes up to the icon's place.
    if (bytes.size() < offset)
        bytes.append(QByteArray(offset - bytes.size(), '\0'));
    bytes.replace(offset, image.size(), image);
    QString error;
    return WriteFileAtomically(enginePath, bytes, &error) ? QString() : error;
}

} // namespace qm
