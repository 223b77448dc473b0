#pragma once
// The application core's process-wide globals: folders and shared state that every window reads
// directly. The options live in core/Options.h.
#include "platform/ProgramTitle.h"

#include <QString>
#include <array>

namespace qm {


// Folders (no trailing separator)
inline QString SystemFolder;
inline QString DataFolder;

// "no path": a program's path that is not set
inline const QString NoPath = QStringLiteral("no path");

// Settings kept beside the options (core/Options.h)
inline bool ShowTips = false;

// User applications, slots 1 to 10 (index 0 unused); "none" marks an empty slot
inline std::array<QString, 11> UserApps;

// Screen scale
inline double TwipsPerPixelX = 15;
inline double TwipsPerPixelY = 15;

} // namespace qm
