/*
 * Copies a file in slices through a ReplacementFile, calling `between` with the bytes copied so
 * far so the caller can update progress. Every failure returns CopyFailure naming the source, and
 * the new file replaces the target only at the commit.
 */
#include "packaging/SlicedCopy.h"

#include "core/FileHelpers.h"
#include "platform/safewrite/AtomicFile.h"

#include <QFile>
#include <QFileInfo>

namespace qm {

FileResult<> CopyInSlices(const QString& source, const QString& target, const BetweenSlices& between)
{
    // Folders and missing sources fail here, before anything is opened.
    if (!QFileInfo(source).isFile())
        return CopyFailure(source);
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return CopyFailure(source);
    // Every write checked; the new file beside the target goes with `out` unless it is committed.
    ReplacementFile out;
    if (!out.Open(target))
        return CopyFailure(source);
    const qint64 size = in.size();
    QByteArray slice(CopySliceBytes, Qt::Uninitialized);
    qint64 copied = 0;
    for (;;) {
        const qint64 read = in.read(slice.data(), slice.size());
        if (read < 0)
            return CopyFailure(source);
        if (read == 0)
            break;
        if (!out.Write(QByteArray::fromRawData(slice.constData(), read)))
            return CopyFailure(source);
        copied += read;
        // The callback runs only while bytes remain: a file of two and a half slices gets calls
        // after the first two slices, not after the last.
        if (copied < size && between)
            between(copied);
    }
    if (!out.Commit(FileSync::ToDisk))
        return CopyFailure(source);
    // Permissions are copied after the commit, and their result is not checked.
    QFile::setPermissions(target, in.permissions());
    return {};
}

} // namespace qm
