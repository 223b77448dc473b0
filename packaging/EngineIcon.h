#pragma once
// Checks made before an icon is written into a copy of the run-time engine: the icon patch copies
// bytes blindly, so an engine that carries no 32-by-32 16-colour icon image where the patch
// writes, or an icon file that holds no such image, would be damaged or given garbage.
#include <QString>

namespace qm {

// The engine at `path` carries the icon image at the place the patch writes to.
bool EngineTakesIcon(const QString& path);
// The icon file at `path` holds a 32-by-32 16-colour image where the patch reads it.
bool IconFitsEngine(const QString& path);

} // namespace qm
