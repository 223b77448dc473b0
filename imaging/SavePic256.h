#pragma once
// Rewrites an existing image file as an 8-bit BMP whose colour table is the halftone palette.
#include <QString>

namespace qm {

// The error's description, or an empty text when the file was rewritten; a missing file or one
// that holds no picture is left as it was.
QString RewriteAs256Colours(const QString& bName);

} // namespace qm
