/*
 * Paints the design surface and forwards its mouse input. SetBackground and SetBand store what to
 * draw and schedule a repaint, and paintEvent draws back colour, dots and band in that order.
 * Every mouse event is accepted and passed to the onMouse callback when one is set.
 */
#include "designer/GuiPictureBox.h"

#include "designer/GuiDesign.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygon>

namespace qm {

GuiPictureBox::GuiPictureBox(QWidget* parent) : QWidget(parent)
{
    // Moves are reported even with no button held.
    setMouseTracking(true);
    // Qt may skip clearing the background, because paintEvent fills the whole exposed area first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GuiPictureBox::SetBackground(const QColor& color, std::optional<QColor> dotColor)
{
    back = color;
    dots = dotColor;
    update();
}

void GuiPictureBox::SetBand(std::optional<QRect> rect, const QColor& color)
{
    band = rect;
    bandColor = color;
    update();
}

void GuiPictureBox::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    const QRect area = event->rect();
    p.fillRect(area, back);
    if (dots) {
        QPolygon points;
        // Rounds down to a multiple of GridStep so the dots stay fixed to the widget's origin
        // whatever area is repainted. For example, left 13 with a step of 5 starts at 10.
        const int firstX = area.left() - area.left() % GridStep;
        const int firstY = area.top() - area.top() % GridStep;
        for (int y = firstY; y <= area.bottom(); y += GridStep)
            for (int x = firstX; x <= area.right(); x += GridStep)
                points << QPoint(x, y);
        p.setPen(*dots);
        p.drawPoints(points);
    }
    if (band) {
        p.setPen(bandColor);
        p.setBrush(Qt::NoBrush);
        p.drawRect(*band);
    }
}

void GuiPictureBox::Forward(QMouseEvent* event)
{
    // Accepting stops the event from going on to the parent widget.
    event->accept();
    if (onMouse)
        onMouse(event);
}

void GuiPictureBox::mousePressEvent(QMouseEvent* event)
{
    Forward(event);
}

void GuiPictureBox::mouseMoveEvent(QMouseEvent* event)
{
    Forward(event);
}

void GuiPictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    Forward(event);
}

void GuiPictureBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    Forward(event);
}

} // namespace qm
