#pragma once
// Copying a file a slice at a time, so that whoever copies can let window events run between the
// slices: its windows stay painted and a Cancel click is heard while a large file is copied.
#include "platform/FileResult.h"

#include <QString>
#include <QtGlobal>
#include <functional>

namespace qm {

// The bytes copied between two calls of a copy's `between`.
inline constexpr qint64 CopySliceBytes = 1024 * 1024;

// Called between two slices of a copy with the bytes copied so far.
using BetweenSlices = std::function<void(qint64 copied)>;

// Copies `source` over `target` through a temporary file beside it that is renamed into place only
// when every byte was written, so a copy that fails leaves `target` as it was and no part of a file
// behind; the failure's reason is CopyFailure's. `between` is called after each slice that leaves
// more to copy, so never for a file of one slice. The target takes the source's permissions.
FileResult<> CopyInSlices(const QString& source, const QString& target, const BetweenSlices& between);

} // namespace qm
