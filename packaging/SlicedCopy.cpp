#include "packaging/SlicedCopy.h"

#include "platform/ReplacementFile.h"

#include <QFile>
#include <QFileInfo>

namespace qm {

CopyOutcome CopyInSlices(const QString& source, const QString& target, const BetweenSlices& between)
{
    if (!QFileInfo(source).isFile())
        return CopyOutcome::Failed;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return CopyOutcome::Failed;
    // Every write checked; the new file beside the target goes with `out` unless it is committed.
    ReplacementFile out;
    if (!out.Open(target))
        return CopyOutcome::Failed;
    const qint64 size = in.size();
    QByteArray slice(CopySliceBytes, Qt::Uninitialized);
    qint64 copied = 0;
    for (;;) {
        const qint64 read = in.read(slice.data(), slice.size());
        if (read < 0)
            return CopyOutcome::Failed;
        if (read == 0)
            break;
        if (!out.Write(QByteArray::fromRawData(slice.constData(), read)))
            return CopyOutcome::Failed;
        copied += read;
        if (copied < size && between && !between(copied))
            return CopyOutcome::Stopped;
    }
    if (!out.Commit(FileSync::ToDisk))
        return CopyOutcome::Failed;
    QFile::setPermissions(target, in.permissions());
    return CopyOutcome::Copied;
}

} // namespace qm
