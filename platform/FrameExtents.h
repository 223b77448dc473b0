#pragma once
// The frame a window manager puts around a window, asked for before the window first appears, so
// that a window is placed by its frame from the start and never moves once it is on the screen.
#include <QMargins>
#include <optional>

class QWindow;

namespace qm {

// The frame (left, top, right and bottom) the window manager will put around `window`, a native
// window made and not yet shown, as it reads the window's kind and hints now. Nothing where the
// desktop cannot tell: not on X, or a window manager that does not answer the question.
std::optional<QMargins> AskFrameExtents(const QWindow* window);

} // namespace qm
