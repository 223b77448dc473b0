// The code window's work after each Enter: indentation, block closers, branch lists, bookmarks.
#include "editor/frmDocument.h"

#include "core/Globals.h"
#include "editor/AutoIndent.h"
#include "editor/BranchLabels.h"
#include "core/Options.h"
#include "editor/SciLines.h"

#include <QPointer>
#include <Qsci/qsciscintilla.h>

namespace qm {

namespace {
using Sci = QsciScintillaBase;

void ReplaceSel(QsciScintilla* view, const QByteArray& text)
{
    view->SendScintilla(Sci::SCI_REPLACESEL, 0UL, text.constData());
}
} // namespace

void frmDocument::AddTab()
{
    const ViewPlace place = RememberPlace();
    long pos = sci->SendScintilla(Sci::SCI_GETCURRENTPOS);
    const int caretLine = int(sci->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos)));
    const int previousLine = caretLine - 1;
    int indent = 0;

    const QByteArray previous = AddTabLineText(SciLineWithEnd(sci, previousLine)).toByteArray();
    if (previousLine >= 0 && IsBookmarkLine(previous))
        sci->SendScintilla(Sci::SCI_MARKERADD, static_cast<unsigned long>(previousLine), long(BookmarkMarker));

    if (CurrentOptions.AutoIndent && previousLine >= 0) {
        indent = int(sci->SendScintilla(Sci::SCI_GETLINEINDENTATION, static_cast<unsigned long>(previousLine)));
        sci->SendScintilla(Sci::SCI_SETLINEINDENTATION, static_cast<unsigned long>(caretLine), long(indent));
        if (const auto closer = BlockCloserFor(previous)) {
            // The new line is emptied: what it held moves below, after the closer at its indentation.
            sci->SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(pos));
            ReplaceSel(sci, "\r\n");
            ReplaceSel(sci, QByteArray(indent, ' ') + closer->closer.toByteArray());
            sci->SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(pos));
            if (closer->addsCase) {
                ReplaceSel(sci, QByteArray(indent, ' ') + "case ");
                pos += 5;
            }
            indent += CurrentOptions.TabSize;
            sci->SendScintilla(Sci::SCI_SETLINEINDENTATION, static_cast<unsigned long>(caretLine), long(indent));
        }
    }
    if (CurrentOptions.LineNums)
        SizeLineNumberMargin();
    sci->SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(pos + indent));
    sci->SendScintilla(Sci::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(place.firstVisibleLine));
    // The lists are refreshed last: the refill lets user events in, and nothing here may run after
    // them on positions taken before.
    if (MayHoldBranchPoint(previous)) {
        QPointer<frmDocument> self(this);
        FillBranchBox();
        if (!self)
            return;
    }
    GrabEditorFocus();
}

} // namespace qm
