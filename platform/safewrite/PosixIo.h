#pragma once
// Plain system calls for the file writers, each result checked: whole writes and reads on a file
// handle, syncing a folder, and the system's words for an error number.
#include <QByteArray>
#include <QString>
#include <optional>

namespace qm {

// Writes all `size` bytes at the handle's position; false (errno set) when any byte was not
// written. A write that takes no byte counts as a full disk.
bool WriteAllTo(int fd, const char* data, qint64 size);
// The whole file behind `fd` from its start becomes `data`, on the disk; false (errno set) when any
// step failed.
bool RewriteWhole(int fd, const QByteArray& data);
// The whole file behind the handle from its start, as long as it says it is; nothing (errno set)
// when it could not be read in full, or (EFBIG) when it says it is longer than `cap` bytes.
std::optional<QByteArray> ReadAllFrom(int fd, qint64 cap);
// Forces a folder's entries (a rename, a new name) to the disk; false (errno set) on failure.
// A file system that cannot sync folders is no failure.
bool SyncFolder(const QString& folder);
// The same for the folder behind `fd`; one held only as a path (O_PATH) cannot be synced, which is
// no failure either.
bool SyncFolderAt(int fd);
// The system's description of an error number.
QString ErrorText(int error);

} // namespace qm
