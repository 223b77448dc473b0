#pragma once
// The application core's process-wide globals: folders, paths, options and shared state that
// every window reads directly. The editor's colours and display flags live in core/EditorSettings.h.
#include "platform/ProgramTitle.h"

#include <QString>
#include <array>

namespace qm {


// Folders (no trailing separator)
inline QString SystemFolder;
inline QString DataFolder;

// Paths of the language's programs; "no path" when unset
inline const QString NoPath = QStringLiteral("no path");
inline QString EvPath;
inline QString EvHelpPath;
inline QString OptionalHelpPath;
inline QString EvTessaformPath;
inline QString EvRuntimePath;

// Editor font and behaviour
inline QString FontName;
inline int FontHeight = 0;
inline bool FontBold = false;
inline int TabSize = 0;
inline int SyntaxColor = 0;

// Option flags
inline bool QuitQuery = false;
inline bool OpenFileOn = false;
inline bool NewFileOn = false;
inline bool AddComments = false;
inline bool UpdateSave = false;
inline bool ShowTips = false;
inline bool TopToolbarOn = false;
inline bool SideToolbarOn = false;

inline QString LastDir;

// User applications, slots 1 to 10 (index 0 unused); "none" marks an empty slot
inline std::array<QString, 11> UserApps;

// Screen scale
inline double TwipsPerPixelX = 15;
inline double TwipsPerPixelY = 15;

// Search state
inline int SearchFlags = 0;
inline bool FindFromStart = true;
inline QString LastFindText;
inline long FoundPos = -1;

// Image tools
inline int StdImageIndex = 0;

} // namespace qm
