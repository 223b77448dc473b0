/*
 * Two parallel tables, indexed alike, map each colour name to its value; the lookups scan them
 * linearly in both directions, and ColorValueToQColor turns a value, RGB or system reference, into
 * the colour the desktop shows.
 */
#include "core/ColorTable.h"

#include "platform/Rgb.h"
#include "core/Settings.h"

#include <QGuiApplication>
#include <QPalette>

namespace qm {

const std::array<QString, ColorCount> ColorNames = {
    QStringLiteral("Black"),     QStringLiteral("White"),    QStringLiteral("Lightgray"),
    QStringLiteral("Darkgray"),  QStringLiteral("Red"),      QStringLiteral("Darkred"),
    QStringLiteral("Yellow"),    QStringLiteral("Brown"),    QStringLiteral("Green"),
    QStringLiteral("Darkgreen"), QStringLiteral("Cyan"),     QStringLiteral("Darkcyan"),
    QStringLiteral("Blue"),      QStringLiteral("Darkblue"), QStringLiteral("Pink"),
    QStringLiteral("Darkpink"),  QStringLiteral("Buttonface"),
};

// The last entry is a negative system colour reference, not an RGB triple, so it matches only that
// exact value.
const std::array<long, ColorCount> ColorValues = {
    RGBValue(0, 0, 0),     RGBValue(255, 255, 255), RGBValue(192, 192, 192), RGBValue(128, 128, 128),
    RGBValue(255, 0, 0),   RGBValue(128, 0, 0),     RGBValue(255, 255, 0),   RGBValue(128, 128, 0),
    RGBValue(0, 255, 0),   RGBValue(0, 128, 0),     RGBValue(0, 255, 255),   RGBValue(0, 128, 128),
    RGBValue(0, 0, 255),   RGBValue(0, 0, 128),     RGBValue(255, 0, 255),   RGBValue(128, 0, 128),
    ButtonFaceColor,
};

std::optional<long> ColorNameToRGB(const QString& name)
{
    for (int i = 0; i < ColorCount; ++i)
        if (ColorNames[size_t(i)] == name)
            return ColorValues[size_t(i)];
    return std::nullopt;
}

std::optional<QString> RGBToColorName(const QString& value)
{
    // A value arrives as text and is compared numerically, so "255" finds Red (255 + 0 + 0).
    const auto number = ReadSingle(value);
    if (!number)
        return std::nullopt;
    for (int i = 0; i < ColorCount; ++i)
        if (double(ColorValues[size_t(i)]) == *number)
            return ColorNames[size_t(i)];
    return std::nullopt;
}

// Several names cannot share a value here, but the scan still returns the first match.
QString RGBToColorName(long value)
{
    for (int i = 0; i < ColorCount; ++i)
        if (ColorValues[size_t(i)] == value)
            return ColorNames[size_t(i)];
    return {};
}

QColor ColorValueToQColor(long value)
{
    // Non-negative values unpack low byte first: 0x0080FF gives red 255, green 128, blue 0.
    if (value >= 0)
        return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
    const QPalette palette = QGuiApplication::palette();
    // WindowColor maps to the palette's Base role; every other negative value falls back to
    // Button.
    return palette.color(value == WindowColor ? QPalette::Base : QPalette::Button);
}

} // namespace qm
