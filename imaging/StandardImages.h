#pragma once
// The 15 standard toolbar pictures the toolbar maker offers, by standard number: cut, copy,
// paste, undo, redo, delete, new file, open file, save file, print preview, properties, help,
// find, replace and print.
#include <QImage>

namespace qm {

inline constexpr int StandardImageCount = 15;

// Picture n (0 to 14): 16 by 16 pixels on light grey (192, 192, 192); light grey alone for any
// other number.
QImage StandardToolbarImage(int n);

} // namespace qm
