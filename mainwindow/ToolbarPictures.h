#pragma once
// The toolbar's pictures: the program's own drawings, kept in its resources as SVG
// (resources/toolbar/<name>.svg) and drawn at the one size the toolbar shows them.
#include <QIcon>

namespace qm {

// The drawing `name` at `size` pixels square on a screen of pixel ratio `ratio`; a null icon when
// the resources hold no such drawing.
QIcon ToolbarPicture(const QString& name, int size, qreal ratio);

} // namespace qm
