// The code window's branch-label lists and bookmarks.
#include "editor/frmDocument.h"

#include "editor/BranchItemList.h"
#include "editor/BranchLabels.h"
#include "editor/DocumentToolRow.h"
#include "core/Options.h"
#include "editor/SciLines.h"
#include "platform/FreedMemory.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QStringListModel>
#include <QTimer>
#include <Qsci/qsciscintilla.h>

namespace qm {

namespace {
using Sci = QsciScintillaBase;

// The mask that finds any marker.
constexpr long kAnyMarker = -1;
// The refill lets the user's events in after every so many lines.
constexpr int kLinesPerYield = 16384;

// Where `list` holds the entry `item`, its letter case counted; -1 when it holds none.
int IndexOfItem(const QComboBox* list, const QString& item)
{
    return list->findText(item, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};
} // namespace

void frmDocument::FillBranchBox()
{
    // A refill asked for while one is yielding starts that one over once it gets control back.
    if (fillingBranches) {
        refillBranches = true;
        return;
    }
    QPointer<frmDocument> self(this);
    fillingBranches = true;
    show();
    update();
    WaitCursor wait;
    const QString shown = row->cboLabels->currentText();
    ViewPlace place = RememberPlace();
    BranchItemList::Gathered items;
    for (int line = 0; line < int(sci->SendScintilla(Sci::SCI_GETLINECOUNT));) {
        if (line == 0) {
            items = {};
            row->labelItems->Show({});
            row->sortedItems->setStringList({});
        }
        const SciLines lines(sci);
        const int end = std::min(lines.Count(), line + kLinesPerYield);
        ForEachBranchLine(lines.Span(line, end), line, [&](int at, QByteArrayView bytes) {
            const QByteArrayView text = BranchLineText(bytes);
            if (const auto item = BranchItem(text))
                items.Add(*item);
            else if (IsBookmarkLine(text))
                sci->SendScintilla(Sci::SCI_MARKERADD, static_cast<unsigned long>(at), long(BookmarkMarker));
        });
        line = end;
        if (line >= lines.Count())
            break;
        QCoreApplication::processEvents();
        if (!self)
            return;
        if (closing) {
            fillingBranches = false;
            return;
        }
        // What the user did meanwhile stands: the caret and view are restored as they are now.
        place = RememberPlace();
        if (refillBranches) {
            refillBranches = false;
            line = 0;
        }
    }
    QComboBox* visible = VisibleBranchList();
    const bool none = items.IsEmpty();
    row->labelItems->Show(std::move(items));
    // The sorted list is sorted when it is shown (cmdSort_Click): in a large program the sort
    // costs as much as the fill.
    row->sortedItems->setStringList(visible == row->cboSorted ? SortedBranchItems(row->labelItems->Items()) : QStringList());
    const QString select = shown.isEmpty() && !none ? row->cboLabels->itemText(0) : shown;
    for (QComboBox* list : {row->cboLabels, row->cboSorted})
        list->setCurrentIndex(list == visible ? IndexOfItem(list, select) : -1);
    if (CurrentOptions.LineNums)
        SizeLineNumberMargin();
    RestorePlace(place);
    fillingBranches = false;
    // A fill ends the work of opening a program, and a refill lets go of the lists it replaced:
    // what was let go of (the reading thread's blocks, the old entries) goes back to the system
    // rather than stay in the allocator's pools.
    ReturnFreedMemory();
}

void frmDocument::FillBranchBoxSoon()
{
    QTimer::singleShot(0, this, &frmDocument::FillBranchBox);
}

QComboBox* frmDocument::VisibleBranchList() const
{
    return row->cboSorted->isVisibleTo(body) ? row->cboSorted : row->cboLabels;
}

frmDocument::ViewPlace frmDocument::RememberPlace() const
{
    return {sci->SendScintilla(Sci::SCI_GETSELECTIONSTART), sci->SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE)};
}

void frmDocument::RestorePlace(const ViewPlace& place)
{
    sci->SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(place.caret));
    sci->SendScintilla(Sci::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(place.firstVisibleLine));
}

void frmDocument::ShowLineAtTop(int line)
{
    sci->SendScintilla(Sci::SCI_SETFIRSTVISIBLELINE,
                       static_cast<unsigned long>(sci->SendScintilla(Sci::SCI_VISIBLEFROMDOCLINE,
                                                                     static_cast<unsigned long>(line))));
}

void frmDocument::GrabEditorFocus()
{
    sci->SendScintilla(Sci::SCI_GRABFOCUS);
    sci->setFocus();
}

void frmDocument::JumpToBranch(const QString& item)
{
    const SciLines lines(sci);
    long position = 0;
    for (int line = 0; line < lines.Count(); ++line) {
        if (IsLineOfItem(BranchLineText(lines.Next(position)), item)) {
            sci->SendScintilla(Sci::SCI_GOTOLINE, static_cast<unsigned long>(line));
            ShowLineAtTop(line);
            break;
        }
    }
    GrabEditorFocus();
}

void frmDocument::cboLabels_Click(int index)
{
    JumpToBranch(row->cboLabels->itemText(index));
}

void frmDocument::cboSorted_Click(int index)
{
    JumpToBranch(row->cboSorted->itemText(index));
}

void frmDocument::cmdSort_Click()
{
    const ViewPlace place = RememberPlace();
    const bool toSorted = VisibleBranchList() == row->cboLabels;
    QComboBox* from = toSorted ? row->cboLabels : row->cboSorted;
    QComboBox* to = toSorted ? row->cboSorted : row->cboLabels;
    if (toSorted && row->sortedItems->rowCount() != row->labelItems->rowCount())
        row->sortedItems->setStringList(SortedBranchItems(row->labelItems->Items()));
    to->setCurrentIndex(IndexOfItem(to, from->currentText()));
    to->show();
    to->setFocus();
    from->hide();
    row->ShowSortCaption(toSorted);
    RestorePlace(place);
    GrabEditorFocus();
}

int frmDocument::CaretLine() const
{
    return int(sci->SendScintilla(Sci::SCI_LINEFROMPOSITION,
                                  static_cast<unsigned long>(sci->SendScintilla(Sci::SCI_GETCURRENTPOS))));
}

void frmDocument::EndBookmarkCommand()
{
    VisibleBranchList()->setFocus();
    GrabEditorFocus();
}

void frmDocument::cmdToggle_Click()
{
    const auto line = static_cast<unsigned long>(CaretLine());
    if (sci->SendScintilla(Sci::SCI_MARKERGET, line) == 0)
        sci->SendScintilla(Sci::SCI_MARKERADD, line, long(BookmarkMarker));
    else
        sci->SendScintilla(Sci::SCI_MARKERDELETE, line, kAnyMarker);
    EndBookmarkCommand();
}

void frmDocument::cmdNext_Click()
{
    auto found = sci->SendScintilla(Sci::SCI_MARKERNEXT, static_cast<unsigned long>(CaretLine() + 1), kAnyMarker);
    if (found != -1) {
        sci->SendScintilla(Sci::SCI_GOTOLINE, static_cast<unsigned long>(found));
        ShowLineAtTop(int(found));
    } else {
        // Past the last bookmark: round to the first one (to the first line when there is none).
        found = sci->SendScintilla(Sci::SCI_MARKERNEXT, 0UL, kAnyMarker);
        sci->SendScintilla(Sci::SCI_GOTOLINE, static_cast<unsigned long>(std::max(0L, found)));
    }
    EndBookmarkCommand();
}

void frmDocument::cmdPrev_Click()
{
    auto found = sci->SendScintilla(Sci::SCI_MARKERPREVIOUS, static_cast<unsigned long>(CaretLine() - 1), kAnyMarker);
    if (found == -1) {
        // Before the first bookmark: round to the last one, searching back from the last line.
        const long lastLine = sci->SendScintilla(Sci::SCI_GETLINECOUNT) - 1;
        found = sci->SendScintilla(Sci::SCI_MARKERPREVIOUS, static_cast<unsigned long>(lastLine), kAnyMarker);
    }
    sci->SendScintilla(Sci::SCI_GOTOLINE, static_cast<unsigned long>(std::max(0L, found)));
    EndBookmarkCommand();
}

void frmDocument::cmdClear_Click()
{
    sci->SendScintilla(Sci::SCI_MARKERDELETEALL, static_cast<unsigned long>(kAnyMarker));
    EndBookmarkCommand();
}

} // namespace qm
