/*
 * Keeps two parallel arrays of names and values sharing one index, looks values up by name and
 * names by value, first match first, and turns a value into a QColor. Packed values hold red in
 * the low byte, green in the next and blue in the third; negative values stand for system colours
 * and are taken from the application palette.
 */
#include "designer/ColorTable.h"

#include "designer/GuiDesign.h"

#include <QGuiApplication>
#include <QPalette>

namespace qm {
inline namespace designer {

const std::array<QString, ColorCount> ColorNames = {
    QStringLiteral("Black"),    QStringLiteral("White"),     QStringLiteral("Lightgray"),
    QStringLiteral("Darkgray"), QStringLiteral("Red"),       QStringLiteral("Darkred"),
    QStringLiteral("Yellow"),   QStringLiteral("Brown"),     QStringLiteral("Green"),
    QStringLiteral("Darkgreen"), QStringLiteral("Cyan"),     QStringLiteral("Darkcyan"),
    QStringLiteral("Blue"),     QStringLiteral("Darkblue"),  QStringLiteral("Pink"),
    QStringLiteral("Darkpink"), QStringLiteral("Buttonface"),
};

namespace {
constexpr qint32 Rgb(int r, int g, int b)
{
    // Rgb(128, 0, 0) is 128, Rgb(0, 128, 0) is 32768 and Rgb(0, 0, 128) is 8388608.
    return r + 256 * g + 65536 * b;
}
} // namespace

const std::array<qint32, ColorCount> ColorValues = {
    Rgb(0, 0, 0),     Rgb(255, 255, 255), Rgb(192, 192, 192), Rgb(128, 128, 128), Rgb(255, 0, 0),
    Rgb(128, 0, 0),   Rgb(255, 255, 0),   Rgb(128, 128, 0),   Rgb(0, 255, 0),     Rgb(0, 128, 0),
    Rgb(0, 255, 255), Rgb(0, 128, 128),   Rgb(0, 0, 255),     Rgb(0, 0, 128),     Rgb(255, 0, 255),
    Rgb(128, 0, 128), SysColorButtonFace,
};

std::optional<qint32> ColorNameValue(const QString& name)
{
    for (int i = 0; i < ColorCount; ++i)
        if (ColorNames[std::size_t(i)] == name)
            return ColorValues[std::size_t(i)];
    return std::nullopt;
}

qint32 ColorNameToRGB(const QString& name)
{
    // An unknown name gives 0, the same value as Black; ColorNameValue tells the two cases apart.
    return ColorNameValue(name).value_or(0);
}

QString RGBToColorName(qint32 value)
{
    for (int i = 0; i < ColorCount; ++i)
        if (ColorValues[std::size_t(i)] == value)
            return ColorNames[std::size_t(i)];
    return {};
}

QColor ColorValueToQColor(qint32 value)
{
    // Unpacks the low three bytes, e.g. 0x0080FF gives red 255, green 128, blue 0. Any negative
    // value is a system colour: SysColorWindow maps to the palette's Base role, every other
    // negative value to Button.
    if (value >= 0)
        return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
    const QPalette palette = QGuiApplication::palette();
    return palette.color(value == SysColorWindow ? QPalette::Base : QPalette::Button);
}

} // namespace designer
} // namespace qm
