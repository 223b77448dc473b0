#pragma once
// The GUI designer's window defaults and state, shared with the main window and the form files.
#include <QString>

namespace qm {

inline QString guiHandle;
inline int guiDefaultsMark = 0;
inline QString guiFont;
inline QString guiFontSize;
inline bool guiTooltips = false;
inline bool guiStatusbar = false;
inline bool guiGridOn = false;
inline QString guiWindowType;
inline QString guiForeColorName;
inline QString guiBackColorName;
inline QString guiComboboxColorName;
inline QString guiListboxColorName;
inline QString guiTextboxColorName;
inline QString guiTexteditorColorName;
inline bool guiOpen = false;
inline bool guiLocked = false;
inline bool guiChanged = false;

} // namespace qm
