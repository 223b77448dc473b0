/*
 * Builds the GUI builder's tool palette as a plain widget of buttons placed in twips. A caption
 * strip with a close button sits on top, then 22 tool buttons laid out from the ToolPlaces table,
 * then the checkable lock and grid buttons on the bottom row. Every picture is painted at run time
 * into a 20 by 20 transparent pixmap; the lock and grid buttons carry a second picture for their
 * pressed state. Clicks become signals, and the palette keeps no state of its own beyond the two
 * buttons' checked states.
 */
#include "designer/GuiPalette.h"

#include "core/Controls.h"
#include "core/Twips.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <functional>

namespace qm {

namespace {

// Tooltip, left and top (twips) of each palette button, by index.
struct ToolPlace {
    // Shown as the button's tooltip and also used as its accessible name, since the button shows
    // only a picture.
    const char* tooltip;
    // Left and top are in twips. Each button is 360 by 360 twips, so left 0 or 360 puts it in the
    // first or second column.
    int left;
    int top;
};
// The array index is the button's index everywhere: in the name cmdTools(i), in PaintTool and in
// toolClicked(i). Rows are 360 twips apart, so {"Save Gui Form", 360, 600} is the second column of
// the third row.
const ToolPlace ToolPlaces[22] = {
    {"New Gui Form", 0, 240},
    {"Compile to BAS Code with Outline", 360, 3840},
    {"Load Gui Form", 0, 600},
    {"Save Gui Form", 360, 600},
    {"Command Button", 0, 960},
    {"BmpButton", 360, 960},
    {"StaticText", 0, 1320},
    {"GroupBox", 360, 1320},
    {"TextBox", 0, 1680},
    {"TextEditor", 360, 1680},
    {"CheckBox", 0, 2040},
    {"RadioButton", 360, 2040},
    {"ListBox", 0, 2400},
    {"ComboBox", 360, 2400},
    {"GraphicBox", 0, 2760},
    {"Window Defaults", 360, 240},
    {"Open Menu Editor", 360, 2760},
    {"Compile GUI Code", 0, 3840},
    {"API TrackBar", 0, 3120},
    {"API TabStrip", 360, 3120},
    {"API Listview", 0, 3480},
    {"API Treeview", 360, 3480},
};

// The four plain colours shared by the drawing helpers: outlines, button face, grey shading and
// white fill.
const QColor Ink(0, 0, 0);
const QColor Face(192, 192, 192);
const QColor Shade(128, 128, 128);
const QColor Paper(255, 255, 255);

// A white entry field with a grey border, the base for the text, list, combo and view pictures.
void Field(QPainter& p, const QRect& r)
{
    p.setPen(Shade);
    p.setBrush(Paper);
    p.drawRect(r);
}

// A grey face with a black outline. The white lines on its inner top and left edges are drawn
// after the rectangle so they lie on top and give the raised look.
void Raised(QPainter& p, const QRect& r)
{
    p.setPen(Ink);
    p.setBrush(Face);
    p.drawRect(r);
    p.setPen(Paper);
    p.drawLine(r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
    p.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 1);
}

// Draws `count` black horizontal lines `step` pixels apart, standing for text. For example,
// Lines(p, 7, 15, 4, 4) draws at y 4, 7, 10 and 13.
void Lines(QPainter& p, int left, int right, int top, int count, int step = 3)
{
    p.setPen(Ink);
    for (int i = 0; i < count; ++i)
        p.drawLine(left, top + i * step, right, top + i * step);
}

// A grey-framed strip 4 pixels wide from `top` to `bottom`, standing for a scroll bar at the right
// of a field.
void ScrollBar(QPainter& p, int x, int top, int bottom)
{
    p.setPen(Shade);
    p.setBrush(Face);
    p.drawRect(x, top, 4, bottom - top);
}

// The picture of palette button `index`, 20 by 20 pixels.
void PaintTool(QPainter& p, int index)
{
    // Antialiasing is off so the small rectangles and lines fall on whole pixels. Only the round
    // shapes turn it on, and each icon gets its own painter, so that setting does not carry over
    // to the next picture.
    p.setRenderHint(QPainter::Antialiasing, false);
    switch (index) {
    case 0: // new form: a page with a folded corner
        p.setPen(Ink);
        p.setBrush(Paper);
        p.drawPolygon(QPolygon({QPoint(4, 1), QPoint(12, 1), QPoint(16, 5), QPoint(16, 18), QPoint(4, 18)}));
        p.drawPolyline(QPolygon({QPoint(12, 1), QPoint(12, 5), QPoint(16, 5)}));
        break;
    // Both compile buttons share the page of code; only the mark at its left differs.
    case 1: // compile with outline: a page of code with an outline bracket
    case 17: // compile: a page of code with an arrow
        p.setPen(Ink);
        p.setBrush(Paper);
        p.drawRect(5, 1, 12, 17);
        Lines(p, 7, 15, 4, 4);
        // The brush is chosen before the pen is removed, so the bracket or arrow is filled without
        // an outline.
        p.setBrush(index == 1 ? QColor(0, 0, 192) : QColor(0, 128, 0));
        p.setPen(Qt::NoPen);
        if (index == 1)
            p.drawRect(1, 4, 3, 12);
        else
            p.drawPolygon(QPolygon({QPoint(0, 9), QPoint(6, 14), QPoint(0, 19)}));
        break;
    case 2: // load: an open folder
        p.setPen(Ink);
        p.setBrush(QColor(255, 255, 128));
        p.drawPolygon(QPolygon({QPoint(1, 5), QPoint(7, 5), QPoint(9, 7), QPoint(16, 7), QPoint(16, 16), QPoint(1, 16)}));
        p.setBrush(QColor(224, 192, 64));
        p.drawPolygon(QPolygon({QPoint(1, 16), QPoint(5, 10), QPoint(19, 10), QPoint(16, 16)}));
        break;
    case 3: // save: a diskette
        p.setPen(Ink);
        p.setBrush(QColor(0, 0, 128));
        p.drawRect(2, 2, 15, 15);
        p.setBrush(Paper);
        p.drawRect(5, 2, 9, 6);
        p.setBrush(Face);
        p.drawRect(5, 11, 9, 6);
        break;
    case 4: // button
        Raised(p, QRect(1, 5, 17, 9));
        Lines(p, 6, 13, 9, 1);
        break;
    case 5: // bitmap button
        Raised(p, QRect(1, 1, 17, 17));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 128, 128));
        p.drawRect(4, 4, 12, 12);
        p.setBrush(QColor(0, 160, 0));
        p.drawPolygon(QPolygon({QPoint(4, 16), QPoint(9, 8), QPoint(16, 16)}));
        break;
    case 6: { // static text: a letter
        QFont f = p.font();
        f.setPixelSize(16);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Ink);
        p.drawText(QRect(0, 0, 20, 20), Qt::AlignCenter, QStringLiteral("A"));
        break;
    }
    case 7: // group box: a frame with its caption
        p.setPen(Shade);
        p.setBrush(Qt::NoBrush);
        p.drawRect(1, 5, 17, 13);
        // The face-coloured patch breaks the frame's top edge, and the caption line is drawn into
        // that gap.
        p.fillRect(3, 3, 8, 5, Face);
        Lines(p, 4, 9, 5, 1);
        break;
    case 8: // text box
        Field(p, QRect(1, 5, 17, 9));
        Lines(p, 3, 9, 9, 1);
        // The upright line after the text stands for the text cursor.
        p.drawLine(11, 7, 11, 12);
        break;
    case 9: // text editor
        Field(p, QRect(1, 1, 17, 17));
        Lines(p, 3, 11, 4, 4);
        ScrollBar(p, 14, 1, 18);
        break;
    case 10: // check box
        Field(p, QRect(3, 3, 13, 13));
        // A 2-pixel pen makes the tick readable at this size.
        p.setPen(QPen(Ink, 2));
        p.drawPolyline(QPolygon({QPoint(6, 9), QPoint(9, 12), QPoint(14, 5)}));
        break;
    case 11: // radio button
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Shade);
        p.setBrush(Paper);
        p.drawEllipse(QRectF(3, 3, 13, 13));
        p.setPen(Qt::NoPen);
        p.setBrush(Ink);
        p.drawEllipse(QRectF(7, 7, 5, 5));
        break;
    case 12: // list box
        Field(p, QRect(1, 1, 17, 17));
        Lines(p, 3, 11, 4, 5);
        ScrollBar(p, 14, 1, 18);
        break;
    case 13: // combobox
        Field(p, QRect(1, 5, 17, 9));
        // The drop-down button sits over the right end of the field, and the black triangle is
        // drawn on top of it.
        Raised(p, QRect(11, 5, 7, 9));
        p.setPen(Qt::NoPen);
        p.setBrush(Ink);
        p.drawPolygon(QPolygon({QPoint(12, 8), QPoint(17, 8), QPoint(14, 11)}));
        break;
    case 14: // graphic box: a yellow box with shapes
        p.setPen(Ink);
        p.setBrush(QColor(255, 255, 0));
        p.drawRect(1, 1, 17, 17);
        p.setBrush(QColor(192, 0, 0));
        p.drawEllipse(QRect(4, 4, 7, 7));
        p.setBrush(QColor(0, 0, 192));
        p.drawRect(9, 10, 7, 6);
        break;
    case 15: // window defaults: a window with its title bar
        p.setPen(Ink);
        p.setBrush(Face);
        p.drawRect(1, 2, 17, 15);
        p.fillRect(2, 3, 16, 4, QColor(0, 0, 128));
        break;
    case 16: // menu editor: a menu bar with a dropped menu
        p.setPen(Ink);
        p.setBrush(Face);
        p.drawRect(1, 2, 17, 4);
        p.setBrush(Paper);
        p.drawRect(4, 6, 10, 12);
        // Three item lines at y 9, 12 and 15 inside the dropped menu.
        Lines(p, 6, 12, 9, 3, 3);
        break;
    case 18: // trackbar
        p.setPen(Shade);
        p.drawLine(2, 9, 17, 9);
        Lines(p, 2, 2, 14, 1);
        // Tick marks at x 2, 7, 12 and 17 under the track.
        for (int x = 2; x <= 17; x += 5)
            p.drawLine(x, 14, x, 16);
        // The thumb is drawn last so it covers the track line.
        Raised(p, QRect(8, 4, 4, 8));
        break;
    case 19: // tab strip
        p.setPen(Ink);
        p.setBrush(Face);
        p.drawRect(1, 6, 17, 12);
        p.drawRect(1, 2, 7, 4);
        p.setBrush(Shade);
        p.drawRect(8, 3, 7, 3);
        break;
    case 20: // list view: a table
        Field(p, QRect(1, 1, 17, 17));
        p.fillRect(2, 2, 16, 3, Face);
        p.setPen(Shade);
        // The column divider. The two calls after it draw three rows at y 8, 12 and 16 in each
        // column.
        p.drawLine(9, 1, 9, 18);
        Lines(p, 3, 7, 8, 3, 4);
        Lines(p, 11, 16, 8, 3, 4);
        break;
    case 21: // tree view
        Field(p, QRect(1, 1, 17, 17));
        p.setPen(Shade);
        p.drawLine(5, 5, 5, 15);
        p.drawLine(5, 10, 9, 10);
        p.drawLine(5, 15, 9, 15);
        // Black blocks stand for the root node and two child nodes on the grey connector lines.
        p.fillRect(3, 3, 5, 4, Ink);
        p.fillRect(10, 9, 6, 3, Ink);
        p.fillRect(10, 14, 6, 3, Ink);
        break;
    }
}

// Paints one 20 by 20 picture through `paint` onto a transparent pixmap, so the button face shows
// around the drawing.
QIcon Picture(const std::function<void(QPainter&)>& paint)
{
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    paint(p);
    return QIcon(pixmap);
}

// The grid button: dots, crossed out while the button is pressed (grid off).
QIcon GridPicture()
{
    // The released picture (grid on): black 2-pixel dots every 4 pixels.
    QIcon icon = Picture([](QPainter& p) {
        for (int x = 2; x < 20; x += 4)
            for (int y = 2; y < 20; y += 4)
                p.fillRect(x, y, 2, 2, Ink);
    });
    // Added for QIcon::On, this picture is shown while the checkable button is pressed, which
    // means the grid is off. The dots turn grey and a red diagonal crosses them out.
    icon.addPixmap(Picture([](QPainter& p) {
                       for (int x = 2; x < 20; x += 4)
                           for (int y = 2; y < 20; y += 4)
                               p.fillRect(x, y, 2, 2, Shade);
                       p.setPen(QPen(QColor(192, 0, 0), 2));
                       p.drawLine(2, 2, 17, 17);
                   }).pixmap(20, 20),
                   QIcon::Normal, QIcon::On);
    return icon;
}

// The lock button: an open padlock, closed while the button is pressed.
QIcon LockPicture()
{
    // The shackle is the top half of an ellipse; Qt's arc angles are in sixteenths of a degree, so
    // 180 * 16 is a half turn. The right leg is always drawn, the left leg only when closed, which
    // leaves the open lock's gap. The closed body is also a darker gold.
    auto padlock = [](bool closed) {
        return Picture([closed](QPainter& p) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(Shade, 2));
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRectF(5, 2, 9, 10), 0, 180 * 16);
            p.drawLine(QPointF(14, 7), QPointF(14, 10));
            if (closed)
                p.drawLine(QPointF(5, 7), QPointF(5, 10));
            p.setPen(Ink);
            p.setBrush(closed ? QColor(192, 160, 0) : QColor(224, 208, 128));
            p.drawRect(QRectF(3, 9.5, 13, 8));
        });
    };
    QIcon icon = padlock(false);
    icon.addPixmap(padlock(true).pixmap(20, 20), QIcon::Normal, QIcon::On);
    return icon;
}

QToolButton* ToolButton(QWidget* parent, const QString& name, const char* tooltip, int left, int top)
{
    // MakeControl gives the button its object name, e.g. "cmdTools(3)", so it can be found by
    // name.
    auto* button = MakeControl<QToolButton>(parent, name);
    button->setToolTip(QString::fromLatin1(tooltip));
    button->setAccessibleName(button->toolTip());  // it shows only a picture
    button->setIconSize(QSize(20, 20));
    // With autoRaise off, the button frame stays visible even when the pointer is elsewhere.
    button->setAutoRaise(false);
    // Every palette button is 360 twips square, one cell of the grid in ToolPlaces.
    PlaceTwips(button, left, top, 360, 360);
    return button;
}

} // namespace

GuiPalette::GuiPalette(QWidget* parent) : QWidget(parent)
{
    setObjectName("picGui");
    setToolTip("Tools and controls for Gui Builder");
    // The minimum height of 4560 twips is the bottom row's top of 4200 plus the 360-twip button
    // height.
    setFixedWidth(FormPixelsX(this, 765));
    setMinimumHeight(FormPixelsY(this, 4560));

    // The blanks push the "X" toward the right. The cmdGuiX button is then placed over the right
    // part of the strip.
    lblGui = MakeControl<QLabel>(this, "lblGui(1)", "         X");
    lblGui->setToolTip("Close Gui Toolbar");
    lblGui->setAlignment(Qt::AlignCenter);
    lblGui->setAutoFillBackground(true);
    QPalette strip = lblGui->palette();
    // The Active-group highlight colours are set for every colour group, so the strip keeps the
    // same look when the window is inactive.
    strip.setColor(QPalette::Window, strip.color(QPalette::Active, QPalette::Highlight));
    strip.setColor(QPalette::WindowText, strip.color(QPalette::Active, QPalette::HighlightedText));
    lblGui->setPalette(strip);
    QFont bold = lblGui->font();
    bold.setBold(true);
    lblGui->setFont(bold);
    PlaceTwips(lblGui, 0, 0, 720, 255);

    cmdGuiX = MakeControl<QToolButton>(this, "cmdGuiX");
    cmdGuiX->setText("x");
    cmdGuiX->setToolTip("Close Gui Toolbar");
    PlaceTwips(cmdGuiX, 480, 0, 210, 210);

    // The lambda captures `i` by value, so each button reports its own index rather than the
    // loop's final value.
    for (int i = 0; i < 22; ++i) {
        const ToolPlace& place = ToolPlaces[i];
        QToolButton* button = ToolButton(this, QStringLiteral("cmdTools(%1)").arg(i), place.tooltip, place.left,
                                         place.top);
        button->setIcon(Picture([i](QPainter& p) { PaintTool(p, i); }));
        connect(button, &QToolButton::clicked, this, [this, i] { emit toolClicked(i); });
        cmdTools.append(button);
    }
    chkLock = ToolButton(this, "chkLock", "Lock/Unlock Controls", 0, 4200);
    chkLock->setCheckable(true);
    chkLock->setIcon(LockPicture());
    chkGrid = ToolButton(this, "chkGrid", "Sizing Grid On/Off", 360, 4200);
    chkGrid->setCheckable(true);
    chkGrid->setIcon(GridPicture());

    // Qt toggles a checkable button before emitting clicked, so the handlers read the new state.
    connect(chkGrid, &QToolButton::clicked, this, &GuiPalette::chkGrid_Click);
    connect(chkLock, &QToolButton::clicked, this, &GuiPalette::chkLock_Click);
    connect(cmdGuiX, &QToolButton::clicked, this, &GuiPalette::cmdGuiX_Click);
}

bool GuiPalette::GridOn() const
{
    // Inverted on purpose: a released grid button means the grid is on, so the unchecked start
    // shows the grid.
    return !chkGrid->isChecked();
}

bool GuiPalette::ControlsLocked() const
{
    return chkLock->isChecked();
}

void GuiPalette::chkGrid_Click()
{
    emit gridChanged(GridOn());
}

void GuiPalette::chkLock_Click()
{
    emit lockChanged(ControlsLocked());
}

// The palette does not hide itself; the host reacts to `closed`.
void GuiPalette::cmdGuiX_Click()
{
    emit closed();
}

} // namespace qm
