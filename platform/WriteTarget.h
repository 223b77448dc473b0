#pragma once
// Where a write of a path lands: the file itself, found through the file system as the kernel
// would find it, with every link on the way followed under the kernel's own rule for shared folders.
#include "platform/FileResult.h"

#include <QString>

namespace qm {

// The absolute `path` as the name of the file a write must replace (which need not exist yet): its
// folder resolved by the file system (so ".." after a linked folder is the real parent), and a
// link at its end followed to the file it leads to. Refused, with a message naming it, when that
// is something other than a regular file (a folder, device, FIFO or socket), when the links go
// round, or when a link stands in a shared sticky folder and belongs neither to this user nor
// to the folder's owner: such a link may have been planted by another user. A relative `path`
// is refused: every caller names the file in full.
FileResult<QString> WriteTarget(const QString& path);

// "<path> is a folder, not a regular file." (`path` absolute) or, through a link, "<path> leads to <target>, which
// is ...": the refusal of anything but a regular file.
QString NotRegular(const QString& path, const QString& target, unsigned mode);

} // namespace qm
