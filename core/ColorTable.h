#pragma once
// The 17 colour names of the language and their values (red + 256 x green + 65536 x blue), in
// the order the dialogs list them.
#include <QColor>
#include <QString>
#include <array>
#include <optional>

namespace qm {

inline constexpr int ColorCount = 17;
// The system colour references for button faces (held by "Buttonface") and for text fields.
inline constexpr long ButtonFaceColor = -2147483633L;
inline constexpr long WindowColor = -2147483643L;

extern const std::array<QString, ColorCount> ColorNames;
extern const std::array<long, ColorCount> ColorValues;

// The value of the entry named exactly `name`; no result for a miss.
std::optional<long> ColorNameToRGB(const QString& name);
// `value` is the decimal text of a colour value; no result for a miss or a text that is no number.
std::optional<QString> RGBToColorName(const QString& value);
// The name of the first entry whose value is `value`; empty when none has it.
QString RGBToColorName(long value);
// The colour a colour value shows on this system: an RGB value as it is; the text-field system
// colour as the desktop's text-field colour, any other system colour as its button face.
QColor ColorValueToQColor(long value);

} // namespace qm
