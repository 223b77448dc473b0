#pragma once
// The include scan: the files named by 'include lines at the top of a program, gathered into
// one text of banner-headed blocks (appended to run copies and project files).
#include <QByteArray>
#include <QString>
#include <optional>

namespace qm {

// Largest include file that is gathered; a larger one is skipped like a missing one.
constexpr qint64 MaxIncludeSize = 64LL * 1024 * 1024;

// Scans the program `text` (the editor's bytes) and returns the include text, the include files
// being looked up in `folder` (a path ending in a separator, or empty). No result when an
// include file exists but cannot be read.
std::optional<QByteArray> GatherIncludes(const QByteArray& text, const QString& folder);

} // namespace qm
