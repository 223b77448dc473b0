/*
 * Draws a toolbar icon from an SVG kept in the program's resources into a square, transparent
 * pixmap sized for the screen's pixel ratio.
 */
#include "mainwindow/ToolbarPictures.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

// The resources live in a static library; register them before first use.
static void InitToolbarResources()
{
    // The static local makes the resource registration run only once, on the first call.
    static const bool done = [] { Q_INIT_RESOURCE(toolbar); return true; }();
    (void)done;
}

namespace qm {

QIcon ToolbarPicture(const QString& name, int size, qreal ratio)
{
    InitToolbarResources();
    QSvgRenderer drawing(QStringLiteral(":/toolbar/%1.svg").arg(name));
    if (!drawing.isValid())
        return QIcon();
    // With size 24 and ratio 1.5 the image is 36 pixels square.
    const int pixels = qRound(size * ratio);
    QImage picture(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        // The painter closes at the end of this block, before the image becomes a pixmap.
        QPainter painter(&picture);
        drawing.render(&painter);
    }
    QPixmap pixmap = QPixmap::fromImage(picture);
    // This keeps the pixmap's logical size at `size`, 24 in the example above.
    pixmap.setDevicePixelRatio(ratio);
    return QIcon(pixmap);
}

} // namespace qm
