#pragma once
// Command buttons wrap a caption that is wider than their face onto further lines, broken at its
// blanks, as the language's own buttons do.
#include <QFontMetrics>
#include <QString>

class QPushButton;

namespace qm {

// `caption` broken at its blanks into lines no wider than `width`; a word wider than that stands
// on a line of its own.
QString WrappedCaption(const QString& caption, const QFontMetrics& metrics, int width);

// Wraps `button`'s caption to the room its face gives; its accessible name stays the caption.
void WrapButtonCaption(QPushButton* button);

} // namespace qm
