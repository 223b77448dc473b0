#pragma once
// Gives a copy of the run-time engine another icon: the image of a 766-byte 32x32 16-colour icon
// file is written over the icon image that the engine carries. Neither file is parsed;
// the bytes go from a fixed position of the icon file to one of two fixed positions of the
// engine, chosen by the engine's length.
#include "platform/FileResult.h"

#include <QString>

namespace qm {

inline constexpr qint64 RuntimeIconBytes = 745;            // the zero byte before the image, then the image
inline constexpr qint64 RuntimeIconReadOffset = 21;        // in the icon file
inline constexpr qint64 RuntimeIconShortEngineOffset = 21663;
inline constexpr qint64 RuntimeIconLongEngineOffset = 21735;
inline constexpr qint64 RuntimeIconLengthThreshold = 1048064;  // engines longer than this use the long offset

// Patches the icon at `iconPath` into the engine at `enginePath` (created when missing); fails
// with the file error's description. When either file cannot be opened the engine is left as it
// was.
[[nodiscard]] FileResult<> PatchRuntimeIcon(const QString& iconPath, const QString& enginePath);

} // namespace qm
