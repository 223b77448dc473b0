/*
 * Holds a background colour, a picture, an outline rectangle and a frame flag; each setter stores
 * its value and schedules a repaint. Painting stacks these layers in that order, and mouse events
 * are passed on as signals in widget pixels.
 */
#include "imaging/PictureBox.h"

#include <QMouseEvent>
#include <QPainter>

namespace qm {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    // Every paint fills the whole widget with the background first, so the toolkit need not clear
    // it beforehand.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::SetBackground(const QColor& colour)
{
    m_background = colour;
    update();
}

void PictureBox::SetPicture(const QImage& picture)
{
    m_picture = picture;
    update();
}

void PictureBox::SetOutline(const QRect& outline)
{
    m_outline = outline;
    update();
}

void PictureBox::SetFramed(bool framed)
{
    m_framed = framed;
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
    if (!m_picture.isNull())
        painter.drawImage(0, 0, m_picture);
    if (!m_outline.isNull()) {
        painter.setPen(palette().color(QPalette::ButtonText));
        // Normalizing lets an outline dragged up or left, with negative sides, draw as the same
        // rectangle.
        painter.drawRect(m_outline.normalized());
    }
    if (m_framed) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        // A 2-pixel pen straddles its path, so insetting by one pixel keeps the frame inside the
        // widget.
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    emit MouseDown(event->button(), event->position().toPoint());
}

void PictureBox::mouseMoveEvent(QMouseEvent* event)
{
    // A move reports every button held, since it has no single button of its own.
    emit MouseMove(event->buttons(), event->position().toPoint());
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    emit MouseUp(event->button(), event->position().toPoint());
}

} // namespace qm
