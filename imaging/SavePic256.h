#pragma once
// Rewrites an existing image file as an 8-bit BMP whose colour table is the halftone palette.
#include "platform/FileResult.h"

#include <QString>

namespace qm {

// Fails with the reason when the file was not rewritten; a missing file or one that
// holds no picture is left as it was.
FileResult<> RewriteAs256Colours(const QString& bName);

} // namespace qm
