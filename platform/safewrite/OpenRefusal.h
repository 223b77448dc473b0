#pragma once
// The system's answer to opening a file, with a stand-in for tests: a user with every right (as
// tests often run) is refused nothing, so a test that needs a file it may not read or write names
// that file here, as the atomic write's tests name a folder that refuses new files.
#include "platform/FileResult.h"

#include <QString>
#include <functional>

namespace qm {

enum class FileAccess { Read, Write };

// True: opening `path` (as the opener names it) for `access` is refused as for a file without the
// right. An empty function restores the system's own answer.
using OpenRefusal = std::function<bool(const QString& path, FileAccess access)>;
void SetOpenRefusal(OpenRefusal refusal);

// ::open(path, flags) on the encoded name, or -1 with errno EACCES when the stand-in refuses
// the access the flags ask for.
int OpenFile(const QString& path, int flags);
// The same for `path` as the entry `name` of the folder behind `folder` (::openat).
int OpenFileAt(int folder, const QString& path, const QByteArray& name, int flags);

// Whether the existing file `path` can be opened for writing; nothing is written. A failure gives
// the system's reason.
FileResult<> OpensForWriting(const QString& path);

} // namespace qm
