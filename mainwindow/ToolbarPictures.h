#pragma once
// The toolbar's pictures. Looking each up in the desktop's icon theme, or making it from the
// style's pictures where the theme has none, takes longer than the rest of the main window; so
// the pictures, as drawn at the toolbar's size, are kept in the user's cache folder and read back
// at later starts for as long as the desktop's look stays the same.
#include <QIcon>
#include <QList>
#include <QStyle>

namespace qm {

struct PictureName {
    QString theme;                    // its name in the desktop's icon theme
    QStyle::StandardPixmap fallback;  // the style's picture, where the theme has none
};

// One icon for each of `names`, for `size` pixels square at the screen's pixel ratio `ratio`.
QList<QIcon> ToolbarPictures(const QList<PictureName>& names, const QStyle& style, int size, qreal ratio);

// The file that keeps them.
QString ToolbarPicturesFile();

} // namespace qm
