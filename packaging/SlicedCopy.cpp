#include "packaging/SlicedCopy.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace qm {

CopyOutcome CopyInSlices(const QString& source, const QString& target, const BetweenSlices& between)
{
    if (!QFileInfo(source).isFile())
        return CopyOutcome::Failed;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return CopyOutcome::Failed;
    // Unbuffered, with every write checked, so a short write is seen at once; the temporary goes
    // with `out` unless it is committed.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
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
        for (qint64 written = 0; written < read;) {
            const qint64 n = out.write(slice.constData() + written, read - written);
            if (n <= 0)
                return CopyOutcome::Failed;
            written += n;
        }
        copied += read;
        if (copied < size && between && !between(copied))
            return CopyOutcome::Stopped;
    }
    if (!out.commit())
        return CopyOutcome::Failed;
    QFile::setPermissions(target, in.permissions());
    return CopyOutcome::Copied;
}

} // namespace qm
