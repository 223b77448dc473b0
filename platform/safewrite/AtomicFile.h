#pragma once
// Writing a whole file safely: an existing file is replaced only by a new one written in full.
// The safe writes' face: a writer that makes its file piece by piece uses ReplacementFile.
#include "platform/FileResult.h"
#include "platform/safewrite/ReplacementFile.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace qm {

// The largest file a save writes, and so the largest copy of old bytes, record or temporary a
// start reads back: anything larger is none of the program's.
inline constexpr qint64 MaxSaveSize = qint64(1) << 30;

// Writes `data` as the file `path` through a new file beside it and one rename, checking every
// step (each byte written, the sync, the close), so a failure leaves an existing file as it was.
// The new file keeps the old one's owner, group, permissions (without set-user and set-group
// marks) and extended attributes. A link is followed to the file it leads to (see WriteTarget.h);
// a link or path to anything but a regular file (a folder, device, FIFO or socket) is refused.
// Where the folder refuses the new file or its rename, or the file is a mount point or has other
// names or an owner or attributes a new file could not keep, the file is rewritten in place
// instead, after a copy of its old bytes is kept in the user's cache folder (see InPlaceBackup.h)
// until the new bytes are on the disk; a failed write puts the old bytes back, and where even that
// fails the copy is kept and named in the reason of the failure. Data, or a file to rewrite in
// place, larger than MaxSaveSize is refused.
FileResult<> WriteFileAtomically(const QString& path, const QByteArray& data, FileSync sync = FileSync::ToDisk);

// The same, except that a regular file that already holds exactly `data` is left as it is: for
// files the program writes again from its own copy, such as at every start.
FileResult<> WriteFileUnlessSame(const QString& path, const QByteArray& data);

// Stands in for a folder's answer to a new file (true: refused), for tests: a user with every
// right is never refused one. An empty function restores the system's answer.
using NewFileRefusal = std::function<bool(const QString& folder)>;
void SetNewFileRefusal(NewFileRefusal refusal);

// The steps of a rewrite in place, for tests that stop or race a save at each: the old bytes are
// kept, then the new ones are on the disk (the backup not yet dropped). An empty function: none.
enum class SaveStep { BackupKept, Rewritten };
using SaveStepHook = std::function<void(SaveStep)>;
void SetSaveStepHook(SaveStepHook hook);

} // namespace qm
