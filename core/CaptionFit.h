#pragma once
// Captions that fit the controls their forms give them: command buttons wrap a caption that is
// wider than their face onto further lines, broken at its blanks, as the language's own buttons
// do; a label or check box in a form of fixed places takes a smaller type where the desktop's font
// is too large for the room its form gives it.
#include <QFontMetrics>
#include <QString>

class QPushButton;
class QWidget;

namespace qm {

// `caption` broken at its blanks into lines no wider than `width`; a word wider than that stands
// on a line of its own.
QString WrappedCaption(const QString& caption, const QFontMetrics& metrics, int width);

// Wraps `button`'s caption to the room its face gives; its accessible name stays the caption.
void WrapButtonCaption(QPushButton* button);

// Lowers the point size of a control's font, half a point at a time and to no less than seven
// points, until its text fits: a wrapped label's lines its height, another's one line its width
// and height.
void ShrinkFontToFit(QWidget* control);

} // namespace qm
