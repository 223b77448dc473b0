#pragma once
// The bitmap previewer's arithmetic and text: fitting a picture into the preview, its size line,
// and the [loadBmps] and [unloadBmps] subroutines for the pictures of the LoadBmp list.
#include <QString>
#include <QVector>

namespace qm {

// Where a picture of W by H pixels is drawn in a view of viewWidth by viewHeight: scaled down by
// the smaller ratio when it is larger either way, centred (rounded down) in the view.
struct PreviewFit {
    int x = 0, y = 0, width = 0, height = 0;
    bool scaled = false;
};
PreviewFit FitPicture(int W, int H, int viewWidth, int viewHeight);
// "Size:  W x H  ", followed by the note when the picture was scaled down.
QString PreviewSizeLine(int W, int H, bool scaled);

inline constexpr int LoadBmpLimit = 150;

// One picture of the LoadBmp list: its short path and its long file name.
struct LoadBmpEntry {
    QString shortPath;
    QString fileName;
};
// The subroutines for the clipboard; withDll loads through the image-loading library, withPaths
// names each file by its path instead of the program's folder.
QString LoadBmpCode(const QVector<LoadBmpEntry>& entries, bool withDll, bool withPaths);

} // namespace qm
