/*
 * Shows a fixed four-by-four chart of colour names, each cell filled with its own colour, and a
 * note about buttonface. The chart is drawn once into an image when the window is built, and every
 * repaint copies that image to the window's corner. Each cell's fill comes from looking its name
 * up with ColorNameToRGB. Esc reaches Form_KeyDown through keyPressEvent and closes the window.
 */
#include "tools/frmColorNames.h"

#include "core/Controls.h"
#include "core/ColorTable.h"
#include "core/RecentFiles.h"
#include "platform/Rgb.h"
#include "core/Twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace qm {

namespace {
// The cells row by row; the first and third columns hold the dark colours.
constexpr const char* kChart[4][4] = {{"Darkred", "Red", "Darkpink", "Pink"},
                                      {"Darkblue", "Blue", "Darkcyan", "Cyan"},
                                      {"Darkgreen", "Green", "Brown", "Yellow"},
                                      {"Darkgray", "Lightgray", "Black", "White"}};
// Cells are in pixels. Columns start 75 apart but are 73 wide, so a 2-pixel black gap shows
// between them. The last column ends at 227 + 73 = 300, inside the 303-pixel image.
constexpr int kColumnLeft[4] = {2, 77, 152, 227};
constexpr int kRowTop[4] = {1, 25, 51, 75};
// Row heights differ, so rows are placed by their own tops. Row 3 runs from 75 to 98, inside the
// 101-pixel height.
constexpr int kRowHeight[4] = {22, 24, 22, 23};
constexpr int kCellWidth = 73;
} // namespace

frmColorNames::frmColorNames(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , picture(ChartPicture())
{
    setObjectName("frmColorNames");
    setWindowTitle(QStringLiteral("Razoraz EVOZE Color Names"));
    setFixedSize(FormPixelsX(this, 4515), FormPixelsY(this, 1965));

    Label1 = MakeControl<QLabel>(this, "Label1", QStringLiteral("buttonface -- varies according to user's color scheme."));
    PlaceTwips(Label1, 367, 1680);
}

QImage frmColorNames::ChartPicture()
{
    QImage image(303, 101, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            const QString name = QString::fromLatin1(kChart[row][column]);
            const QRect cell(kColumnLeft[column], kRowTop[row], kCellWidth, kRowHeight[row]);
            // A name the lookup does not know falls back to the value 0 passed to ColorOf, and the
            // cell is still drawn.
            painter.fillRect(cell, ColorOf(ColorNameToRGB(name).value_or(0)));
            // Columns 0 and 2 hold the dark colours, so they get white text; columns 1 and 3 get
            // black text.
            painter.setPen(column % 2 == 0 ? Qt::white : Qt::black);
            painter.drawText(cell, Qt::AlignCenter, name.toLower());
        }
    return image;
}

void frmColorNames::paintEvent(QPaintEvent*)
{
    // The image is drawn unscaled at the top-left corner.
    QPainter(this).drawImage(0, 0, picture);
}

// The window sees every key first: Esc closes it, other keys do nothing.
void frmColorNames::keyPressEvent(QKeyEvent* event)
{
    Form_KeyDown(event->key());
}

void frmColorNames::Form_KeyDown(int keyCode)
{
    if (keyCode == Qt::Key_Escape)
        close();
}

} // namespace qm
