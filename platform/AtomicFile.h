#pragma once
// Writing a whole file safely: an existing file is replaced only by a new one written in full.
#include <QByteArray>
#include <QString>

namespace qm {

// Writes `data` as the file `path` through a temporary beside it and one rename, checking that
// every byte was written (a write that stops short, as on a full disk, is a failed write), so a
// failure leaves an existing file as it was. Where the folder refuses new files but the file
// itself may be written, the file is written in place and its old bytes are put back when that
// write fails. False on failure, with the reason in `error`.
bool WriteFileAtomically(const QString& path, const QByteArray& data, QString* error = nullptr);

} // namespace qm
