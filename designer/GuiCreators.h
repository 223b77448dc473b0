#pragma once
// Drawing a new control: the rectangle a rubber band gives, and the new element with its kind's
// defaults. Twips throughout.
#include "designer/GuiDesign.h"

#include <QPointF>
#include <QRectF>

namespace qm {

// The rectangle of a control drawn from `start` to `release`. A band that was not dragged gives at
// least the kind's default size (a combobox its template's height); a dragged band gives exactly
// its own size, however small on one axis.
QRectF DrawnRect(GuiKind kind, QPointF start, QPointF release, bool dragged, double twipsPerPixelX,
                 double twipsPerPixelY);

// Kinds that lie behind the controls drawn on them: group boxes, graphic boxes, trackbars, list
// views and tree views.
bool SentBack(GuiKind kind);

// Kinds whose new control takes the keyboard focus as it is drawn: all but static texts, group
// boxes, trackbars, tab controls, list views and tree views.
bool FocusedWhenDrawn(GuiKind kind);

// Kinds that take the window's back colour, its fore colour and its font, from their creator and
// again whenever the window's settings are pushed onto the controls.
bool TakesWindowBackColor(GuiKind kind);
bool TakesWindowForeColor(GuiKind kind);
bool TakesWindowFont(GuiKind kind);

// Adds a visible element of `kind` at `rect` with the texts and colours its creator gives it
// ("Button  3", "StaticText 3", the kind's default colour, ...); returns its index.
int AddDesignElement(GuiDesign& design, GuiKind kind, const QRectF& rect);

} // namespace qm
