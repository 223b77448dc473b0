#pragma once
// Forms are designed in twips for a font whose letters average 6 pixels wide and whose lines are
// 13 pixels high at 15 twips a pixel. Where this platform's font is larger, a form and its
// controls grow in proportion, the way dialog units do, so that no text is cut off; positions on
// the screen are plain twips.
#include "core/Globals.h"

#include <QFontMetricsF>
#include <QPointF>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace qm {

// Screen positions.
inline int TwipsToPixelsX(double twips)
{
    return int(std::lround(twips / TwipsPerPixelX));
}
inline int TwipsToPixelsY(double twips)
{
    return int(std::lround(twips / TwipsPerPixelY));
}

// How much the font of `w`'s window is larger than the one the forms were designed for.
inline QPointF FormScale(const QWidget* w)
{
    const QFontMetricsF fm(w->window()->font());
    const double letter = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52;
    return {std::max(1.0, letter / 6), std::max(1.0, fm.height() / 13)};
}

// Lengths within the form of `w`.
inline int FormPixelsX(const QWidget* w, double twips)
{
    return int(std::lround(twips * FormScale(w).x() / TwipsPerPixelX));
}
inline int FormPixelsY(const QWidget* w, double twips)
{
    return int(std::lround(twips * FormScale(w).y() / TwipsPerPixelY));
}

// Places `w` at left,top with the size width by height, all in twips of its form.
inline void PlaceTwips(QWidget* w, double left, double top, double width, double height)
{
    w->setGeometry(FormPixelsX(w, left), FormPixelsY(w, top), FormPixelsX(w, width), FormPixelsY(w, height));
}

// Places `w` at left,top in twips of its form with the size its contents need.
inline void PlaceTwips(QWidget* w, double left, double top)
{
    w->adjustSize();
    w->move(FormPixelsX(w, left), FormPixelsY(w, top));
}

// Widens `w` to the width its text needs, when the designed one is less.
inline void WidenToFit(QWidget* w)
{
    if (w->sizeHint().width() > w->width())
        w->resize(w->sizeHint().width(), w->height());
}

} // namespace qm
