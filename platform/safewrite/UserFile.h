#pragma once
// Reading a user's file: only a regular file is read, never a device, pipe, socket or folder (a
// pipe can block for ever and a device can give bytes without end), and never more than the
// reader's size cap. The kind and the size are taken from the handle that is read, so a file
// swapped after a check is still refused.
#include "platform/FileResult.h"

#include <QByteArray>
#include <QString>

class QFile;

namespace qm {

// Opens `path` into `file` for reading when it is a regular file of at most `cap` bytes; refused
// otherwise, with what was refused and why, naming the file.
FileResult<> OpenUserFile(const QString& path, qint64 cap, QFile& file);

// The whole content of the regular file `path` when it holds at most `cap` bytes (also when it
// grows while it is read); refused otherwise, with the reason, naming the file. Uses no Qt
// object, so it may run on any thread, before the application exists too.
FileResult<QByteArray> ReadUserFile(const QString& path, qint64 cap);

} // namespace qm
