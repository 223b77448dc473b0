#pragma once
// Which of the main window's commands are enabled, and the hook on the active code window's
// main view through which the editor adds its own key, scroll and margin behaviours.
class QsciScintilla;

namespace qm {

inline QsciScintilla* HookedWnd = nullptr;
inline bool IsHooked = false;

// The document commands: file, edit and editor-tool commands that need a code window.
void EnableDocCommands(bool enabled);
// The run commands: Run, Make TKN, Debug and their toolbar buttons.
void EnableRunCommands(bool enabled);
// Hooks `window` (hook true) or removes the hook when `window` is the hooked one (hook false).
void HookWindow(QsciScintilla* window, bool hook);

} // namespace qm
