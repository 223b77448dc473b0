/*
 * Runs the colour and font dialogs. Each Run function answers through the installed responder when
 * one is set, and otherwise shows the Qt dialog over the active window. Responders live in
 * function-local statics; setting an empty function brings back the real dialogs.
 */
#include "platform/ColorFontDialog.h"

#include "platform/Rgb.h"

#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>

namespace qm {

namespace {
ColorDialogResponder& ColorResponder()
{
    static ColorDialogResponder r;
    return r;
}
FontDialogResponder& FontResponder()
{
    static FontDialogResponder r;
    return r;
}
} // namespace

void SetColorDialogResponder(ColorDialogResponder responder)
{
    ColorResponder() = std::move(responder);
}

void SetFontDialogResponder(FontDialogResponder responder)
{
    FontResponder() = std::move(responder);
}

std::optional<long> RunColorDialog(const ColorDialogRequest& request)
{
    if (ColorResponder())
        return ColorResponder()(request);
    // Without CC_RGBINIT the dialog starts from black; the colour is converted from its packed
    // long form.
    const QColor initial = (request.flags & CC_RGBINIT) ? ColorOf(request.color) : QColor(Qt::black);
    const QColor chosen = QColorDialog::getColor(initial, QApplication::activeWindow(), request.title);
    // An invalid colour is how QColorDialog reports Cancel.
    if (!chosen.isValid())
        return std::nullopt;
    return RGBOf(chosen);
}

std::optional<FontChoice> RunFontDialog(const FontDialogRequest& request)
{
    if (FontResponder())
        return FontResponder()(request);
    QFont initial(request.font.name);
    // A size of zero or less keeps QFont's default point size.
    if (request.font.size > 0)
        initial.setPointSizeF(request.font.size);
    initial.setBold(request.font.bold);
    bool ok = false;
    // Screen fonts are all this platform has; the flag needs no counterpart here.
    const QFont chosen = QFontDialog::getFont(&ok, initial, QApplication::activeWindow());
    if (!ok)
        return std::nullopt;
    return FontChoice{chosen.family(), chosen.pointSizeF(), chosen.bold()};
}

} // namespace qm
