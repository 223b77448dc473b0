/*
 * Holds the editable icon and applies each command to it in place. Undo keeps two snapshots:
 * SaveUndo takes BeforeSnapshot before a change, and SaveRedo takes AfterSnapshot after it. A
 * mouse stroke needs the calls in order: PressView saves the undo state and paints the first cell,
 * MoveView paints while Painting is set, and ReleaseView ends the stroke and saves the redo state.
 */
#include "imaging/IconEditModel.h"

namespace qm {

void IconEditModel::BeginChange()
{
    UndoShowsBefore = false;
    UndoEnabled = true;
    RuntimeEnabled = true;
    SaveUndo();
}

void IconEditModel::Undo()
{
    // The first Undo after a change restores the before snapshot, and each later call swaps
    // between the two snapshots. Nothing happens while the needed snapshot is unset.
    const std::optional<IconImage>& snapshot = UndoShowsBefore ? AfterSnapshot : BeforeSnapshot;
    if (!snapshot)
        return;
    Icon = *snapshot;
    UndoShowsBefore = !UndoShowsBefore;
    IconModified = true;
}

void IconEditModel::ClearIcon()
{
    IconModified = false;
    UndoShowsBefore = false;
    UndoEnabled = true;
    SaveUndo();
    // The icon is cleared and snapshotted before and after, but it is left unmodified and the
    // run-time engine button is disabled.
    Icon.Fill(TransparentColor);
    SaveRedo();
    RuntimeEnabled = false;
}

void IconEditModel::Apply(Transform t)
{
    UndoShowsBefore = false;
    SaveUndo();
    switch (t) {
    case Transform::Mirror: Icon.Mirror(); break;
    case Transform::Flip: Icon.Flip(); break;
    case Transform::Rotate: Icon.Rotate(); break;
    case Transform::ShiftUp: Icon.ShiftUp(); break;
    case Transform::ShiftDown: Icon.ShiftDown(); break;
    case Transform::ShiftRight: Icon.ShiftRight(); break;
    case Transform::ShiftLeft: Icon.ShiftLeft(); break;
    }
    SaveRedo();
    IconModified = true;
}

void IconEditModel::ChooseSwatch(int n)
{
    CurrentColor = ShownColor = IconPalette[n];
}

void IconEditModel::ChooseTransparent()
{
    CurrentColor = ShownColor = TransparentColor;
}

QImage IconEditModel::View() const
{
    QImage view(ViewSize, ViewSize, QImage::Format_RGB32);
    for (int Y = 0; Y < ViewSize; ++Y) {
        QRgb* line = reinterpret_cast<QRgb*>(view.scanLine(Y));
        for (int X = 0; X < ViewSize; ++X)
            line[X] = ViewColour(X, Y);
    }
    return view;
}

QRgb IconEditModel::ViewColour(int X, int Y) const
{
    // Every multiple of Zoom is a grid line; any other point lies in the cell X / Zoom, Y / Zoom.
    // For example, X 25 and Y 37 give icon pixel 2, 3.
    if (X < 0 || Y < 0 || X >= ViewSize || Y >= ViewSize || X % Zoom == 0 || Y % Zoom == 0)
        return GridColor;
    return Icon.Pixel(X / Zoom, Y / Zoom);
}

void IconEditModel::PressView(Qt::MouseButton button, int X, int Y)
{
    const QRgb colour = ViewColour(X, Y);
    if (colour == GridColor)
        return;
    if (button == Qt::RightButton) {
        // A right click picks up the colour. Palette and transparent colours also update
        // ShownColor; any other colour sets only CurrentColor.
        for (int n = 0; n < int(IconPalette.size()); ++n)
            if (colour == IconPalette[n]) {
                ChooseSwatch(n);
                return;
            }
        if (colour == TransparentColor)
            ChooseTransparent();
        else
            CurrentColor = colour;
        return;
    }
    if (button != Qt::LeftButton)
        return;
    IconModified = true;
    UndoShowsBefore = false;
    SaveUndo();
    UndoEnabled = true;
    RuntimeEnabled = true;
    // Change-all recolours every pixel of the clicked colour at once and does not start a stroke;
    // the redo state is still saved on release.
    if (CurrentTool == Tool::ChangeAll) {
        if (colour != CurrentColor)
            Icon.ReplaceColour(colour, CurrentColor);
        return;
    }
    Painting = true;
    PaintCell(X, Y);
}

void IconEditModel::MoveView(int X, int Y)
{
    if (Painting)
        PaintCell(X, Y);
}

void IconEditModel::ReleaseView(Qt::MouseButton button)
{
    Painting = false;
    if (button == Qt::LeftButton)
        SaveRedo();
}

void IconEditModel::PaintCell(int X, int Y)
{
    // Only points strictly inside a cell paint it.
    if (X <= 0 || Y <= 0 || X >= ViewSize - 1 || Y >= ViewSize - 1 || X % Zoom == 0 || Y % Zoom == 0)
        return;
    Icon.SetPixel(X / Zoom, Y / Zoom, CurrentColor);
}

} // namespace qm
