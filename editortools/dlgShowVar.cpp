/*
 * Builds the Variables dialog over one code window. The constructor lays out a fixed-size form in
 * twips, wires the buttons, header clicks and double clicks, and runs Form_Load. Form_Load reads
 * each line of the window's main editor through Scintilla messages, hands it to ScanAssignments
 * and adds one row for each name found. The editor is held through a QPointer because the scan
 * calls processEvents and the window may close meanwhile; exec then refuses to show a dialog whose
 * load did not complete. Go To Line reads the line number back from the row's second column.
 */
#include "editortools/dlgShowVar.h"

#include "core/Controls.h"
#include "core/Ansi.h"
#include "core/Globals.h"
#include "core/Twips.h"
#include "editor/LineText.h"
#include "editortools/VariableScan.h"
#include "editor/frmDocument.h"
#include "platform/MsgBox.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <Qsci/qsciscintilla.h>
#include <exception>

namespace qm {

namespace {
using Sci = QsciScintillaBase;
} // namespace

dlgShowVar::dlgShowVar(frmDocument* doc, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      doc(doc)
{
    setObjectName("dlgShowVar");
    IgnoreEscape(this);  // no cancel button
    setWindowTitle("Variables");
    setFixedSize(FormPixelsX(this, 3735), FormPixelsY(this, 5070));

    Label1 = MakeControl<QLabel>(this, "Label1", "Click a column header to sort. Click again to reverse the direction of the sort.");
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceTwips(Label1, 120, 120, 3495, 435);

    lvVar = MakeControl<QTreeWidget>(this, "lvVar");
    lvVar->setColumnCount(2);
    lvVar->setHeaderLabels({"Variable Name", "Line #"});
    lvVar->setRootIsDecorated(false);
    lvVar->setItemsExpandable(false);
    lvVar->setUniformRowHeights(true);
    lvVar->setAllColumnsShowFocus(true);
    lvVar->setSelectionMode(QAbstractItemView::SingleSelection);
    lvVar->header()->setStretchLastSection(false);
    PlaceTwips(lvVar, 120, 600, 3495, 3855);

    cmdGoto = MakeControl<QPushButton>(this, "cmdGoto", "Go To Line");
    cmdGoto->setDefault(true);
    PlaceTwips(cmdGoto, 120, 4575, 1695, 375);

    cmdExit = MakeControl<QPushButton>(this, "cmdExit", "Close");
    cmdExit->setAutoDefault(false);
    PlaceTwips(cmdExit, 1920, 4575, 1695, 375);

    connect(cmdGoto, &QPushButton::clicked, this, &dlgShowVar::cmdGoto_Click);
    connect(cmdExit, &QPushButton::clicked, this, &dlgShowVar::cmdExit_Click);
    // A double click on a row runs the same handler as Go To Line.
    connect(lvVar, &QTreeWidget::itemDoubleClicked, this, &dlgShowVar::cmdGoto_Click);
    connect(lvVar->header(), &QHeaderView::sectionClicked, this, &dlgShowVar::lvVar_ColumnClick);
    Form_Load();
}

int dlgShowVar::exec()
{
    // Rejected without showing when there was no document or the editor went away during the scan.
    return loaded ? QDialog::exec() : QDialog::Rejected;
}

void dlgShowVar::Form_Load()
{
    // Without a document, loaded stays false, so exec returns Rejected at once.
    if (!doc)
        return;
    sci = doc->MainView();
    const int width = lvVar->width();
    // The name column takes two thirds of the list width less a margin, and the line column a
    // quarter: a 240-pixel list gives 160 less the margin, and 60.
    lvVar->setColumnWidth(0, width * 2 / 3 - FormPixelsX(lvVar, 100));
    lvVar->setColumnWidth(1, width / 4);
    // The list sorts only when a header is clicked; the headers stay clickable for that.
    lvVar->setSortingEnabled(false);
    lvVar->header()->setSectionsClickable(true);
    FillVariableList();
    // Set to descending so that the first header click, which flips the order, sorts ascending.
    sortOrder = Qt::DescendingOrder;
    // The scan yields to the user, who may have closed the code window meanwhile.
    loaded = !sci.isNull();
    if (lvVar->topLevelItemCount() > 0)
        lvVar->setCurrentItem(lvVar->topLevelItem(0));
}

void dlgShowVar::FillVariableList()
{
    try {
        // The count is read once. The loop also tests sci on each round, because processEvents
        // below may destroy the editor, which nulls the QPointer.
        const long count = sci->SendScintilla(Sci::SCI_GETLINECOUNT);
        for (long line = 0; line < count && sci; ++line) {
            const long length = sci->SendScintilla(Sci::SCI_LINELENGTH, static_cast<unsigned long>(line));
            // The buffer is one byte longer than the line and is cut back to the line's length
            // afterwards. The bytes include the line end, which WithoutLineEnd strips before the
            // scan.
            QByteArray text(length + 1, '\0');
            sci->SendScintilla(Sci::SCI_GETLINE, static_cast<unsigned long>(line), text.data());
            text.resize(length);
            for (const QByteArray& name : ScanAssignments(WithoutLineEnd(text)))
                new QTreeWidgetItem(lvVar, {FromAnsi(name), QString::number(line + 1)});
            QCoreApplication::processEvents();
        }
    } catch (const std::exception& e) {
        // An exception ends the scan, and the rows added so far stay in the list.
        MsgBox(QString::fromLocal8Bit(e.what()), vbCritical, "Error");
    }
}

void dlgShowVar::lvVar_ColumnClick(int column)
{
    // The order flips on every click, whatever the column: after an ascending sort by name, a
    // click on "Line #" sorts descending.
    sortOrder = sortOrder == Qt::DescendingOrder ? Qt::AscendingOrder : Qt::DescendingOrder;
    lvVar->header()->setSortIndicatorShown(true);
    lvVar->header()->setSortIndicator(column, sortOrder);
    lvVar->sortItems(column, sortOrder);
}

void dlgShowVar::cmdGoto_Click()
{
    const QList<QTreeWidgetItem*> selected = lvVar->selectedItems();
    if (selected.isEmpty()) {
        MsgBox("No variable is selected.", vbCritical, "Error");
        return;
    }
    if (sci) {
        const auto line = static_cast<unsigned long>(selected.first()->text(1).toLong() - 1);
        sci->SendScintilla(Sci::SCI_GOTOLINE, line);
        // Scroll by display lines, so the line comes to the top with wrapped lines above it too.
        const long first = sci->SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE);
        sci->SendScintilla(Sci::SCI_LINESCROLL, 0UL, sci->SendScintilla(Sci::SCI_VISIBLEFROMDOCLINE, line) - first);
        sci->SendScintilla(Sci::SCI_GRABFOCUS);
    }
    // The dialog closes even when the editor has gone meanwhile.
    accept();
}

void dlgShowVar::cmdExit_Click()
{
    reject();
}

} // namespace qm
