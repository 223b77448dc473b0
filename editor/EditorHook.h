#pragma once
// The hook on the active code window's main view through which the editor adds its own key,
// scroll and margin behaviours.
class QsciScintilla;

namespace qm {

inline QsciScintilla* HookedWnd = nullptr;
inline bool IsHooked = false;

// Hooks `window` (hook true) or removes the hook when `window` is the hooked one (hook false).
// While hooked, the view of the active code window adds to its own behaviour:
// - releasing Enter runs the window's AddTab (once per press, not per auto-repeat) when the press
//   broke a line there: not when it accepted a completion or closed a list, nor when only the
//   release reached the view;
// - scrolling by the scroll bars (dragging, arrows, track) closes the syntax tip; the wheel does not;
// - a right click in the bookmark margin toggles the bookmark of the line at that height and
//   reaches the editor no further (no caret move of its own, no context menu).
void HookWindow(QsciScintilla* window, bool hook);

} // namespace qm
