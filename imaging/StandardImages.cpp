#include "imaging/StandardImages.h"

#include <QPainter>
#include <QPainterPath>

namespace qm {

namespace {

const QColor Black(0, 0, 0), White(255, 255, 255), Grey(128, 128, 128), Navy(0, 0, 128), Teal(0, 128, 128),
    Yellow(255, 255, 0), Olive(128, 128, 0), Red(255, 0, 0), Maroon(128, 0, 0), Blue(0, 0, 255);

void Page(QPainter& p, int x, int y, int w, int h)
{
    p.setPen(Black);
    p.setBrush(White);
    p.drawRect(x, y, w, h);
}

void Magnifier(QPainter& p, int x, int y)
{
    p.setPen(QPen(Black, 1));
    p.setBrush(QColor(0, 255, 255));
    p.drawEllipse(x, y, 6, 6);
    p.setPen(QPen(Black, 2));
    p.drawLine(x + 6, y + 6, x + 9, y + 9);
}

void Arrow(QPainter& p, bool left)
{
    // A half circle ending in an arrowhead, turning left for undo and right for redo.
    QPainterPath path;
    path.moveTo(left ? 12 : 3, 12);
    path.arcTo(3, 4, 9, 9, left ? 0 : 180, left ? 180 : -180);
    p.setPen(QPen(Navy, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Navy);
    p.setBrush(Navy);
    const int tip = left ? 3 : 12;
    const QPoint head[3] = {{tip - 3, 8}, {tip + 3, 8}, {tip, 12}};
    p.drawPolygon(head, 3);
}

void Draw(QPainter& p, int n)
{
    switch (n) {
    case 0:  // cut: scissors
        p.setPen(QPen(Black, 1));
        p.drawLine(5, 1, 9, 9);
        p.drawLine(10, 1, 6, 9);
        p.setPen(QPen(Navy, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(2, 10, 4, 4);
        p.drawEllipse(9, 10, 4, 4);
        break;
    case 1:  // copy: two pages
        Page(p, 1, 1, 8, 10);
        Page(p, 6, 4, 8, 10);
        break;
    case 2:  // paste: a clipboard with a page
        p.setPen(Black);
        p.setBrush(Olive);
        p.drawRect(2, 2, 10, 12);
        p.setBrush(Grey);
        p.drawRect(5, 1, 4, 2);
        Page(p, 7, 6, 7, 9);
        break;
    case 3:  // undo
    case 4:  // redo
        Arrow(p, n == 3);
        break;
    case 5:  // delete: a cross
        p.setPen(QPen(Red, 2));
        p.drawLine(3, 3, 12, 12);
        p.drawLine(12, 3, 3, 12);
        break;
    case 6:  // new file: a blank page with a folded corner
        Page(p, 3, 1, 10, 14);
        p.drawLine(9, 1, 13, 5);
        break;
    case 7: {  // open file: an opening folder
        p.setPen(Black);
        p.setBrush(Olive);
        p.drawRect(1, 4, 11, 9);
        p.setBrush(Yellow);
        const QPoint lid[4] = {{3, 7}, {15, 7}, {12, 13}, {1, 13}};
        p.drawPolygon(lid, 4);
        break;
    }
    case 8:  // save file: a floppy disk
        p.setPen(Black);
        p.setBrush(Navy);
        p.drawRect(1, 1, 13, 13);
        p.setBrush(White);
        p.drawRect(4, 2, 7, 5);
        p.setBrush(Grey);
        p.drawRect(4, 10, 7, 4);
        break;
    case 9:  // print preview: a page with a magnifier
        Page(p, 1, 1, 9, 13);
        Magnifier(p, 6, 5);
        break;
    case 10:  // properties: a form with a pin
        p.setPen(Black);
        p.setBrush(White);
        p.drawRect(1, 3, 12, 11);
        p.fillRect(2, 4, 11, 2, Navy);
        p.setPen(Grey);
        p.drawLine(3, 8, 10, 8);
        p.drawLine(3, 11, 10, 11);
        p.setPen(QPen(Red, 2));
        p.drawLine(12, 1, 14, 5);
        break;
    case 11: {  // help: an arrow with a question mark
        p.setPen(Black);
        p.setBrush(White);
        const QPoint arrow[7] = {{1, 1}, {1, 12}, {4, 9}, {6, 14}, {8, 13}, {6, 8}, {10, 8}};
        p.drawPolygon(arrow, 7);
        p.setPen(QPen(Blue, 2));
        p.drawArc(10, 1, 5, 5, 180 * 16, -270 * 16);
        p.drawLine(12, 7, 12, 10);
        p.drawPoint(12, 13);
        break;
    }
    case 12:  // find: binoculars
        p.setPen(Black);
        p.setBrush(Black);
        p.drawRect(2, 3, 4, 6);
        p.drawRect(9, 3, 4, 6);
        p.drawRect(6, 4, 3, 3);
        p.setBrush(Teal);
        p.drawEllipse(1, 8, 6, 6);
        p.drawEllipse(8, 8, 6, 6);
        break;
    case 13:  // replace: a magnifier with two arrows
        Magnifier(p, 1, 1);
        p.setPen(QPen(Maroon, 1));
        p.drawLine(8, 10, 15, 10);
        p.drawLine(13, 8, 15, 10);
        p.drawLine(8, 13, 15, 13);
        p.drawLine(8, 13, 10, 15);
        break;
    case 14:  // print: a printer
        Page(p, 4, 1, 7, 6);
        p.setPen(Black);
        p.setBrush(Grey);
        p.drawRect(1, 6, 13, 6);
        p.setBrush(White);
        p.drawRect(3, 11, 9, 3);
        p.fillRect(11, 8, 2, 1, Yellow);
        break;
    }
}

} // namespace

QImage StandardToolbarImage(int n)
{
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(QColor(192, 192, 192));
    QPainter p(&picture);
    Draw(p, n);
    return picture;
}

} // namespace qm
