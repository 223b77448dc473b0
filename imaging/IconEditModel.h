#pragma once
// The icon editor's state and every command that changes the icon in place: painting on the
// magnified view (one cell, or every pixel of one colour), picking colours, the transforms and
// the one-step undo that toggles between the icon before and after the last change.
#include "imaging/IconImage.h"

#include <QImage>
#include <QtGlobal>
#include <optional>

namespace qm {

class IconEditModel {
public:
    enum class Tool { SinglePixel, ChangeAll };
    enum class Transform { Mirror, Flip, Rotate, ShiftUp, ShiftDown, ShiftRight, ShiftLeft };

    // The magnified view: each icon pixel a cell of 10 by 10 view pixels, grid lines on every
    // tenth row and column, 321 by 321 pixels in all.
    static constexpr int Zoom = 10;
    static constexpr int ViewSize = IconImage::Size * Zoom + 1;

    IconImage Icon;
    QRgb CurrentColor = IconPalette[0];
    QRgb ShownColor = IconPalette[0];  // the colour the current-colour box shows
    bool IconModified = false;
    bool UndoShowsBefore = false;
    bool Painting = false;
    std::optional<IconImage> BeforeSnapshot;
    std::optional<IconImage> AfterSnapshot;
    Tool CurrentTool = Tool::SinglePixel;
    bool UndoEnabled = false;     // "&Undo" and its button
    bool RuntimeEnabled = false;  // the run-time engine button

    void SaveUndo() { BeforeSnapshot = Icon; }
    void SaveRedo() { AfterSnapshot = Icon; }
    // The start of a change made from outside (an opened icon, a bitmap area): the undo state
    // is taken and the undo and run-time engine buttons are enabled.
    void BeginChange();
    void Undo();
    void ClearIcon();
    void Apply(Transform t);

    void ChooseSwatch(int n);
    void ChooseTransparent();

    // The magnified view of the icon with its grid.
    QImage View() const;
    // The colour the magnified view shows at view pixel (X, Y): the grid colour on a line.
    QRgb ViewColour(int X, int Y) const;
    void PressView(Qt::MouseButton button, int X, int Y);
    void MoveView(int X, int Y);
    void ReleaseView(Qt::MouseButton button);

private:
    void PaintCell(int X, int Y);
};

} // namespace qm
