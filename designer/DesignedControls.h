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

// A new widget for element `index` of `kind`, a child of `picBase`, not yet placed or shown.
QWidget* MakeDesignedControl(GuiKind kind, int index, QWidget* picBase);

// The element's place and size in pixels of the surface.
QRect ControlRect(const GuiElement& element);
void PlaceDesignedControl(QWidget* control, const GuiElement& element);

// Brings the widget in line with the element: place, size, visibility, label, colours, font, picture.
void ShowDesignedControl(QWidget* control, const GuiDesign& design, GuiKind kind, int index);

} // namespace qm
