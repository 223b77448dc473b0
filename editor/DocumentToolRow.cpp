/*
 * Builds the code window's tool row and places its controls from designed rectangles in twips. The
 * constructor makes each control by object name, draws the bookmark icons, gives both branch lists
 * models of their own and keeps every control but the lists out of keyboard focus. Layout reads
 * the row's current width, turns twips into pixels and gives the lists what the buttons leave.
 * ShowSortCaption only swaps the Sort caption, and Layout's widths already allow for either
 * caption.
 */
#include "editor/DocumentToolRow.h"

#include "core/Controls.h"
#include "core/Globals.h"
#include "core/Twips.h"
#include "editor/BranchItemList.h"
#include "editor/DropDownList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPainter>
#include <QPushButton>
#include <QStringListModel>
#include <QStyle>
#include <QToolButton>

namespace qm {

namespace {
// Designed places of the tool row, in twips: left, top, width, height.
struct TwipRect {
    int left, top, width, height;
};
// Only the four bookmark buttons and the lists are placed at their designed left; the buttons
// after the lists take their top, height and least width from here, but their left from the
// running sum in Layout.
constexpr TwipRect kToggle{0, 120, 200, 285}, kNext{200, 120, 200, 285}, kPrev{400, 120, 200, 285},
    kClear{600, 120, 200, 285}, kLabels{840, 120, 2640, 315}, kBranch{3480, 120, 735, 285},
    kSort{4200, 120, 735, 285}, kWrap{4920, 120, 735, 255}, kSplit{5640, 120, 495, 285},
    kZoom{6240, 120, 255, 285};

// Left and width come in as twips, as Layout computes them in doubles; a size under one pixel is
// raised to 1, so no control is placed with no width or height.
void Place(QWidget* w, double left, const TwipRect& r, double width)
{
    w->setGeometry(TwipsToPixelsX(left), TwipsToPixelsY(r.top), std::max(1, TwipsToPixelsX(width)),
                   std::max(1, TwipsToPixelsY(r.height)));
}

// The Sort button's captions: the first while the unsorted list shows, the second while the sorted one does.
const char* const kSortCaptions[] = {"Sort", "No Sort"};

// The pixels a button or check box needs to show its whole caption; the Sort button's, either of
// its captions, so that the row stays as it is when the caption changes.
int TextWidth(QWidget* w)
{
    // Only buttons and check boxes have a caption to measure; anything else returns 0, so Layout
    // keeps its designed width.
    const auto* button = qobject_cast<QAbstractButton*>(w);
    if (!button)
        return 0;
    int width = button->fontMetrics().horizontalAdvance(button->text());
    if (w->objectName() == "cmdSort")
        for (const char* caption : kSortCaptions)
            width = std::max(width, button->fontMetrics().horizontalAdvance(caption));
    // A fixed 12 pixels are added beyond the text's advance; a check box also adds its indicator
    // and the gap before its label.
    width += 12;
    if (qobject_cast<QCheckBox*>(w))
        width += button->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                 button->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
    return width;
}

// Kinds 0, 1 and 2 are the marker and the down and up arrows, in the constructor's order of
// toggle, next and previous; any other kind draws the red cross.
QIcon BookmarkIcon(int kind)
{
    // Drawn here so the buttons need no image files: a marker, arrows down and up, a cross.
    QPixmap pm(12, 12);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(255, 255, 0));
    switch (kind) {
    case 0: p.drawRoundedRect(1, 2, 10, 8, 3, 3); break;
    case 1: p.drawPolygon(QPolygon({QPoint(1, 3), QPoint(11, 3), QPoint(6, 10)})); break;
    case 2: p.drawPolygon(QPolygon({QPoint(1, 9), QPoint(11, 9), QPoint(6, 2)})); break;
    default:
        p.setPen(QPen(Qt::red, 2));
        p.drawLine(2, 2, 10, 10);
        p.drawLine(10, 2, 2, 10);
    }
    return QIcon(pm);
}

} // namespace

DocumentToolRow::DocumentToolRow(QWidget* parent) : QWidget(parent)
{
    cmdToggle = MakeControl<QToolButton>(this, "cmdToggle");
    cmdNext = MakeControl<QToolButton>(this, "cmdNext");
    cmdPrev = MakeControl<QToolButton>(this, "cmdPrev");
    cmdClear = MakeControl<QToolButton>(this, "cmdClear");
    // The index in this list picks the icon kind, so the order must stay toggle, next, previous,
    // clear.
    const QVector<QPair<QToolButton*, QString>> marks = {{cmdToggle, "Toggle Bookmark"}, {cmdNext, "Next Bookmark"},
                                                         {cmdPrev, "Previous Bookmark"}, {cmdClear, "Clear All Bookmarks"}};
    for (int i = 0; i < marks.size(); ++i) {
        marks[i].first->setIcon(BookmarkIcon(i));
        marks[i].first->setToolTip(marks[i].second);
        marks[i].first->setAccessibleName(marks[i].second);
        marks[i].first->setAutoRaise(true);
        marks[i].first->setFocusPolicy(Qt::NoFocus);
    }
    cboLabels = MakeControl<DropDownList>(this, "cboLabels");
    cboSorted = MakeControl<DropDownList>(this, "cboSorted");
    // The unsorted list shows first, matching the Sort button's first caption.
    cboSorted->hide();
    // Models of their own: long lists fill at once.
    sortedItems = new QStringListModel(cboSorted);
    cboSorted->setModel(sortedItems);
    labelItems = new BranchItemList(cboLabels);
    cboLabels->setModel(labelItems);
    for (QComboBox* c : {cboSorted, cboLabels})
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmdBranch = MakeControl<QPushButton>(this, "cmdBranch");
    cmdBranch->setText("Refresh");
    cmdBranch->setToolTip("Refresh Branch Label List");
    cmdSort = MakeControl<QPushButton>(this, "cmdSort");
    cmdSort->setText(kSortCaptions[0]);
    cmdSort->setToolTip("Toggle Branch Label Sort Order");
    chkWrap = MakeControl<QCheckBox>(this, "chkWrap");
    chkWrap->setText("Wrap");
    cmdSplit = MakeControl<QPushButton>(this, "cmdSplit");
    cmdSplit->setText("Split");
    cmdSplit->setToolTip("Split into Two Views");
    cmdZoomSmall = MakeControl<QPushButton>(this, "cmdZoomSmall");
    cmdZoomDefault = MakeControl<QPushButton>(this, "cmdZoomDefault");
    cmdZoomBig = MakeControl<QPushButton>(this, "cmdZoomBig");
    const QVector<std::tuple<QPushButton*, QString, QString>> zooms = {
        {cmdZoomSmall, "-", "Zoom Out - Text Smaller"}, {cmdZoomDefault, "=", "Default Text Size"},
        {cmdZoomBig, "+", "Zoom In - Text Larger"}};
    for (const auto& [button, caption, tip] : zooms) {
        QFont f("MS Sans Serif");
        f.setPointSizeF(9.75);
        f.setBold(true);
        button->setFont(f);
        button->setText(caption);
        button->setToolTip(tip);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{cmdBranch, cmdSort, chkWrap, cmdSplit, cmdZoomSmall,
                                                      cmdZoomDefault, cmdZoomBig})
        w->setFocusPolicy(Qt::NoFocus);
}

void DocumentToolRow::ShowSortCaption(bool sorted)
{
    cmdSort->setText(kSortCaptions[sorted ? 1 : 0]);
}

void DocumentToolRow::Layout()
{
    const int W = width();
    Place(cmdToggle, kToggle.left, kToggle, kToggle.width);
    Place(cmdNext, kNext.left, kNext, kNext.width);
    Place(cmdPrev, kPrev.left, kPrev, kPrev.width);
    Place(cmdClear, kClear.left, kClear, kClear.width);
    // The buttons keep their designed widths unless this system's font would cut their text off.
    const QVector<QPair<QWidget*, TwipRect>> row = {{cmdBranch, kBranch}, {cmdSort, kSort}, {chkWrap, kWrap},
                                                    {cmdSplit, kSplit},   {cmdZoomSmall, kZoom},
                                                    {cmdZoomDefault, kZoom}, {cmdZoomBig, kZoom}};
    QVector<double> widths;
    double rowWidth = 0;
    for (const auto& [w, r] : row) {
        // Widths are kept in twips, taking the larger of the designed width and the caption's
        // need; at 15 twips a pixel, a Sort button needing 60 pixels asks for 900 twips, over its
        // designed 735, and gets 900.
        widths << std::max<double>(r.width, TextWidth(w) * TwipsPerPixelX);
        rowWidth += widths.last();
    }
    const double inner = W * TwipsPerPixelX;
    // The lists take the row's twips less their left, 80 twips of gaps and the buttons' total,
    // never under 10; an 800-pixel row at 15 twips a pixel with designed widths gives 12000 - 840
    // - 50 - 3465 - 30 = 7615.
    const int listWidth = std::max(int(inner - kLabels.left - 50 - rowWidth - 30), 10);
    Place(cboLabels, kLabels.left, kLabels, listWidth);
    // Both lists share one place, since only one of them shows at a time.
    Place(cboSorted, kLabels.left, kLabels, listWidth);
    // The first button starts 10 twips after the lists, and each later one 10 twips after the end
    // of the one before.
    double left = kLabels.left + listWidth + 10;
    for (int i = 0; i < row.size(); ++i) {
        Place(row[i].first, left, row[i].second, widths[i]);
        left += widths[i] + 10;
    }
}

} // namespace qm
