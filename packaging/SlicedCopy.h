#pragma once
// Copying a file a slice at a time, so that whoever copies can let window events run between the
// slices (its windows stay painted, a Cancel click is heard) and stop part way through a large file.
#include <QString>
#include <QtGlobal>
#include <functional>

namespace qm {

// The bytes copied between two calls of a copy's `between`.
inline constexpr qint64 CopySliceBytes = 1024 * 1024;

enum class CopyOutcome { Copied, Failed, Stopped };

// Called between two slices of a copy with the bytes copied so far; false stops the copy.
using BetweenSlices = std::function<bool(qint64 copied)>;

// Copies `source` over `target` through a temporary file beside it that is renamed into place only
// when every byte was written, so a copy that fails or is stopped leaves `target` as it was and no
// part of a file behind. `between` is called after each slice that leaves more to copy, so never
// for a file of one slice. The target takes the source's permissions.
CopyOutcome CopyInSlices(const QString& source, const QString& target, const BetweenSlices& between);

} // namespace qm
