#pragma once
// The widgets that show the designed controls on the design surface: a real control of each kind
// (a painted stand-in for the combobox), named like "btnButton(3)", and transparent for the mouse,
// since the surface takes every press, drag and release itself.
#include "designer/GuiDesign.h"

#include <QRect>

class QWidget;

namespace qm {

// "btnButton(3)": the control array's name and the index.
QString ControlName(GuiKind kind, int index);

// A new widget for element `index` of `kind`, a child of `picBase`, not yet placed or shown, with
// the template's look: the text kinds' font "MS Sans Serif" 9.75 pt, the system's colours (a static
// text's back colour is the button face) and the template's text ("TextBox").
QWidget* MakeDesignedControl(GuiKind kind, int index, QWidget* picBase);

// The element's place and size in pixels of the surface.
QRect ControlRect(const GuiElement& element);
void PlaceDesignedControl(QWidget* control, const GuiElement& element);

// Brings the widget in line with the element's design data: place, size, visibility, label, own
// back colour, picture. A combobox's new back colour erases the label printed into it.
void ShowDesignedControl(QWidget* control, const GuiDesign& design, GuiKind kind, int index);

// What a new control takes of the window's settings when it is drawn: the window's back and fore
// colours and font for the kinds that take them (GuiCreators.h), the word and index as the text of
// a text box, text editor or list box, and a combobox's label, printed before it takes the font.
// False when a step failed (a font size that is no number): the steps before it stand.
bool GiveCreatedLook(QWidget* control, const GuiDesign& design, GuiKind kind, int index);

// One control takes the window's back colour, a fore colour, or the window's font. A combobox's
// label keeps the colour and font it was printed in.
void SetWindowBackColor(QWidget* control, GuiKind kind, qint32 value);
void SetWindowForeColor(QWidget* control, GuiKind kind, qint32 value);
// False when the size is no number: the face is set, the size left as it was.
bool SetWindowFont(QWidget* control, const GuiDesign& design);
// Clears a combobox and prints "Combobox  n" into it, in its present font and fore colour.
void PrintComboLabel(QWidget* combobox, int index);

} // namespace qm
