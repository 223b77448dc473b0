/*
 * Shows the character chart as one self-deleting tool window. A guarded module-level pointer
 * tracks the open chart, so Open, ShowChart and ShowNewChart find it, show it or replace it. The
 * list shows AsciiChartItems in nine columns that fill top to bottom. Choosing a row copies its
 * character into a large read-only box over the list's corner.
 */
#include "tools/frmASCII.h"

#include "core/Blanks.h"
#include "core/Controls.h"
#include "core/ToolWindows.h"
#include "core/Twips.h"
#include "tools/KeyTables.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

namespace qm {

namespace {
// Turns null by itself when the chart closes, because WA_DeleteOnClose deletes the window and
// QPointer clears on deletion.
QPointer<frmASCII> openChart;
constexpr int kColumns = 9;
} // namespace

frmASCII::frmASCII(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName("frmASCII");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("ASCII Chart - Printable Characters - Click or Scroll to Zoom");
    setFixedSize(FormPixelsX(this, 9255), FormPixelsY(this, 5565));

    lst64 = MakeControl<QListWidget>(this, "lst64");
    QFont listFont("Courier New");
    listFont.setPointSizeF(8.25);
    lst64->setFont(listFont);
    QPalette p = lst64->palette();
    // The list takes the button colour as its background.
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    lst64->setPalette(p);
    PlaceTwips(lst64, 0, 0, 9255, 5520);
    lst64->setFlow(QListView::TopToBottom);
    lst64->setWrapping(true);
    lst64->setUniformItemSizes(true);
    // Each grid cell is a ninth of the list's inner width and one text line plus 2 pixels tall, so
    // top-to-bottom wrapping yields nine columns.
    lst64->setGridSize(QSize((lst64->width() - 2 * lst64->frameWidth()) / kColumns, lst64->fontMetrics().height() + 2));

    txtChar = MakeControl<QLineEdit>(this, "txtChar", "Character");
    txtChar->setReadOnly(true);
    txtChar->setAlignment(Qt::AlignCenter);
    QFont zoom("Courier New");
    zoom.setPointSizeF(27.75);
    zoom.setBold(true);
    txtChar->setFont(zoom);
    PlaceTwips(txtChar, 8100, 4440, 975, 700);
    // Raised so the zoom box is drawn above the list, which covers the whole window.
    txtChar->raise();

    connect(lst64, &QListWidget::currentRowChanged, this, &frmASCII::lst64_Click);
    Form_Load();
}

void frmASCII::Form_Load()
{
    lst64->addItems(AsciiChartItems());
    // Selecting row 0 goes through currentRowChanged, so the box shows the first entry's character
    // from the start.
    lst64->setCurrentRow(0);
}

void frmASCII::lst64_Click()
{
    const QListWidgetItem* item = lst64->currentItem();
    if (!item)
        return;
    const QString text = item->text();
    // The character is the trimmed text after the first double blank found past the first
    // position; a row with no such blank empties the box.
    const qsizetype blanks = text.indexOf(QStringLiteral("  "), 1);
    txtChar->setText(blanks < 0 ? QString() : TrimBlanks(text.mid(blanks)));
}

frmASCII* frmASCII::Open()
{
    return openChart.data();
}

frmASCII* frmASCII::ShowChart(QWidget* owner)
{
    ShowToolWindow(openChart, owner);
    return openChart;
}

frmASCII* frmASCII::ShowNewChart(QWidget* closesWith)
{
    // Deleting the old chart clears openChart, so ShowChart creates a fresh one with no owner.
    delete openChart.data();
    frmASCII* chart = ShowChart(nullptr);
    // Without an owner it would outlive the main window; it closes with it.
    if (closesWith)
        QObject::connect(closesWith, &QObject::destroyed, chart, &QWidget::close);
    return chart;
}

} // namespace qm
