#pragma once
// The program's icon (a quill on a page), drawn at the sizes the desktop asks for, and the
// desktop's entries that name it.
#include <QByteArray>
#include <QIcon>
#include <QList>

namespace qm {

// The sizes, in pixels, the icon is drawn at; `:/icons/quillmere-<size>.png` holds each, and
// `:/icons/quillmere.svg` the drawing itself.
const QList<int>& ProgramIconSizes();
QIcon ProgramIcon();
// Starts reading the icon's pictures on a thread of their own, for ProgramIcon() to take later.
// Needs the application object.
void PreloadProgramIcon();
// The icon's name in the desktop's icon themes.
inline constexpr char ProgramIconName[] = "quillmere";

// A file of the program's resources (the desktop entry, the MIME package, the icon files).
QByteArray DesktopResource(const QString& path);

} // namespace qm
