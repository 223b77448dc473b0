#pragma once
// The 17 named colours the designer offers, in the order its dialogs list them.
#include <QColor>
#include <QString>
#include <array>
#include <optional>

namespace qm {
// The application core keeps a table of the same names for its own use; this one lives in its own
// inline namespace so that both can be linked into one program.
inline namespace designer {

inline constexpr int ColorCount = 17;
extern const std::array<QString, ColorCount> ColorNames;
// RGB values; "Buttonface" holds the system button-face colour value.
extern const std::array<qint32, ColorCount> ColorValues;

// The value of the first entry named exactly `name`; nothing when no entry has that name.
std::optional<qint32> ColorNameValue(const QString& name);
// The value of the entry named `name`, 0 (black) when the table has no such name.
qint32 ColorNameToRGB(const QString& name);
// The name of the first entry whose value is `value`; empty when none has it.
QString RGBToColorName(qint32 value);
// The colour a colour value shows on this system: an RGB value as it is; the window system colour
// as the desktop's text-field colour, any other system colour as its button face.
QColor ColorValueToQColor(qint32 value);

} // namespace designer
} // namespace qm
