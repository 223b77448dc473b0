#pragma once
// Checks of what the user typed into the designer's dialogs. A refused text is reported in a
// message box naming the box and why, and the box gets the focus for correction.
#include <QString>
#include <optional>

class QLineEdit;

namespace qm {

// The largest place or size, in pixels, that a box of the dialogs accepts.
inline constexpr double MaxTypedPixels = 10000;

// The number in `box` when it is a plain decimal number from `low` to `high`.
std::optional<double> TypedNumber(QLineEdit* box, const QString& what, double low, double high);
// True when a form file can hold the text of `box` (with `starAllowed` false, no "*" either).
bool TypedText(QLineEdit* box, const QString& what, bool starAllowed = true);
// Refuses `box` with `reason`: a message, then the focus on the box.
void RefuseTyped(QLineEdit* box, const QString& reason);

} // namespace qm
