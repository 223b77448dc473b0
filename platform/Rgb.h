#pragma once
// Colours as the program stores them: red + 256 x green + 65536 x blue.
#include <QColor>

namespace qm {

constexpr long RGBValue(int red, int green, int blue)
{
    return red + 256L * green + 65536L * blue;
}
inline QColor ColorOf(long rgb)
{
    return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}
inline long RGBOf(const QColor& c)
{
    return RGBValue(c.red(), c.green(), c.blue());
}

} // namespace qm
