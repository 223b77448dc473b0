#pragma once
// The include scan: the files named by 'include lines at the top of a program, gathered into
// one text of banner-headed blocks (appended to run copies and project files).
#include "platform/FileResult.h"

#include <QByteArray>
#include <QString>

namespace qm {

// Largest include file that is gathered; a larger one counts as one that cannot be read.
constexpr qint64 MaxIncludeSize = 64LL * 1024 * 1024;

// The file `name` in `folder` (a path ending in a separator, or empty): the exact name, else the
// one entry of the folder whose name differs from it only in letter case (the first in name
// order when there are several). A folder is never found. Empty when there is none.
QString FindIncludeFile(const QString& folder, const QString& name);

// Scans the program `text` (the editor's bytes; lines may end in CR LF, CR or LF) and returns
// the include text, the include files being looked up in `folder` by FindIncludeFile. A named
// file that is missing is left out; one that exists but cannot be read (as well as one that is
// no regular file or larger than MaxIncludeSize) fails the scan, naming that include file, the
// file `program` it was gathered for, and why it was not read.
FileResult<QByteArray> GatherIncludes(const QByteArray& text, const QString& folder, const QString& program);

} // namespace qm
