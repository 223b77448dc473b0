/*
 * Works out where a picture sits in the preview, builds its size caption, and writes the program
 * text of the [loadBmps] and [unloadBmps] subroutines for a list of pictures.
 */
#include "imaging/BitmapPreview.h"

#include <cmath>

namespace qm {

PreviewFit FitPicture(int W, int H, int viewWidth, int viewHeight)
{
    // The fit starts at the picture's own size, so a picture that fits both ways is only centred,
    // never enlarged.
    PreviewFit fit{0, 0, W, H, false};
    if (W > viewWidth || H > viewHeight) {
        const float rx = float(viewWidth) / float(W);
        const float ry = float(viewHeight) / float(H);
        // The smaller ratio makes both sides fit. For example, 800 by 400 in a 400 by 400 view
        // gives rx 0.5 and ry 1, so r is 0.5, the size becomes 400 by 200, and the fit is placed
        // at x 0, y 100.
        const float r = rx >= ry ? ry : rx;
        fit.width = int(std::nearbyint(float(W) * r));
        fit.height = int(std::nearbyint(float(H) * r));
        fit.scaled = true;
    }
    fit.x = int(std::floor((viewWidth - fit.width) / 2.0));
    fit.y = int(std::floor((viewHeight - fit.height) / 2.0));
    return fit;
}

QString PreviewSizeLine(int W, int H, bool scaled)
{
    return QString("Size:  %1 x %2  ").arg(W).arg(H) + (scaled ? "Image has been scaled down for viewing!" : "");
}

QString LoadBmpCode(const QVector<LoadBmpEntry>& entries, bool withDll, bool withPaths)
{
    const QString crlf = "\r\n";
    // Drops the last four characters, the extension such as ".bmp"; a name shorter than four
    // characters becomes empty.
    const auto name = [](const LoadBmpEntry& e) { return e.fileName.left(qMax(0, int(e.fileName.size()) - 4)); };
    QString text = "[loadBmps]" + crlf;
    if (withDll)
        text += "    'be sure jpeg.dll is in same directory as program file" + crlf +
                "    open \"jpeg.dll\" for DLL as #j" + crlf;
    for (const LoadBmpEntry& e : entries) {
        // Without paths, each file is named relative to DefaultDir$ with a backslash separator;
        // with paths, the short path is quoted as it is.
        const QString path = withPaths ? "\"" + e.shortPath + "\"" : "DefaultDir$ + \"\\" + e.fileName + "\"";
        text += "    loadbmp \"" + name(e) + "\", " + (withDll ? "LoadImageFile(0, " + path + ")" : path) + crlf;
    }
    if (withDll)
        text += "    close #j" + crlf;
    text += "    RETURN";
    text += crlf + crlf + "[unloadBmps]" + crlf;
    for (const LoadBmpEntry& e : entries)
        text += "    unloadbmp \"" + name(e) + "\"" + crlf;
    text += "    RETURN" + crlf + crlf;
    // The LoadImageFile function is appended only with the library, because only then do the
    // loadbmp lines call it.
    if (withDll)
        text += crlf + "Function LoadImageFile(hWnd, file$)" + crlf + "    calldll #j, \"LoadImageFile\",_" + crlf +
                "    hWnd as ulong, file$ as ptr,_" + crlf + "    LoadImageFile As ulong" + crlf + "    End Function" +
                crlf;
    return text;
}

} // namespace qm
