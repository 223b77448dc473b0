#pragma once
// Writing a whole file safely: an existing file is replaced only by a new one written in full.
#include <QByteArray>
#include <QString>
#include <functional>

namespace qm {

// Writes `data` as the file `path` through a temporary beside it and one rename, checking that
// every byte was written (a write that stops short, as on a full disk, is a failed write), so a
// failure leaves an existing file as it was. Where the folder refuses new files but the file
// itself may be written, the file is written in place, after a backup copy of its old bytes in
// the user's cache folder where one can be made; a failed write puts the old bytes back, and
// where even that fails the backup is kept and named in `error`. False on failure, with the
// reason in `error`.
bool WriteFileAtomically(const QString& path, const QByteArray& data, QString* error = nullptr);

// Stands in for a folder's answer to a new file (true: refused), for tests: a user with every
// right is never refused one. An empty function restores the system's answer.
using NewFileRefusal = std::function<bool(const QString& folder)>;
void SetNewFileRefusal(NewFileRefusal refusal);

} // namespace qm
