#include "packaging/EngineIcon.h"

#include "imaging/PatchRuntimeIcon.h"

#include <QFile>
#include <QtEndian>

namespace qm {

namespace {
// An image header of 40 bytes for 32 by 64 pixels (colour rows and mask rows), one plane, 4 bits
// a pixel, at `offset` of the file, followed by the rest of the 744-byte image.
bool HasIconImageAt(QFile& file, qint64 offset)
{
    if (file.size() < offset + RuntimeIconBytes - 1 || !file.seek(offset))
        return false;
    const QByteArray header = file.read(16);
    if (header.size() < 16)
        return false;
    const uchar* h = reinterpret_cast<const uchar*>(header.constData());
    return qFromLittleEndian<quint32>(h) == 40 && qFromLittleEndian<qint32>(h + 4) == 32
           && qFromLittleEndian<qint32>(h + 8) == 64 && qFromLittleEndian<quint16>(h + 12) == 1
           && qFromLittleEndian<quint16>(h + 14) == 4;
}
} // namespace

bool EngineTakesIcon(const QString& path)
{
    QFile engine(path);
    if (!engine.open(QIODevice::ReadOnly))
        return false;
    const qint64 place = engine.size() > RuntimeIconLengthThreshold ? RuntimeIconLongEngineOffset
                                                                     : RuntimeIconShortEngineOffset;
    return HasIconImageAt(engine, place + 1);
}

bool IconFitsEngine(const QString& path)
{
    QFile icon(path);
    return icon.open(QIODevice::ReadOnly) && HasIconImageAt(icon, RuntimeIconReadOffset + 1);
}

} // namespace qm
