#pragma once
// What the user typed into the designer's dialogs: numbers as the dialogs read them, and the
// checks of texts a form file cannot hold. A refused text is reported in a message box naming the
// box and why, and the box gets the focus for correction.
#include <QString>

class QLineEdit;

namespace qm {

// The number at the start of the text of `box` with its blanks taken out ("12abc" is 12, "1 2" is
// 12); 0 when there is none.
double TypedNumber(const QLineEdit* box);
// Whether a window or control can take `pixels` as a place or size: a 16-bit number of pixels.
// Beyond that a dialog's OK fails as it does for any value its window cannot take.
inline bool FitsPixels(double pixels)
{
    return pixels >= -32768 && pixels <= 32767;
}
// True when a form file can hold the text of `box` in a field split at `mark` (FormTextFault);
// otherwise the refusal, naming the box as `what`.
bool TypedText(QLineEdit* box, const QString& what, const QString& mark = {});

} // namespace qm
