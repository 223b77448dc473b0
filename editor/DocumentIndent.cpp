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

// Gives line `line` of the document `view` shows `indent` columns of blanks before its text, as an
// edit of `document`; a line indented so already is left alone.
void SetIndentation(CodeDocument& document, QsciScintilla* view, int line, int indent)
{
    const auto at = static_cast<unsigned long>(line);
    if (view->SendScintilla(Sci::SCI_GETLINEINDENTATION, at) == indent)
        return;
    document.Replace(view->SendScintilla(Sci::SCI_POSITIONFROMLINE, at),
                     view->SendScintilla(Sci::SCI_GETLINEINDENTPOSITION, at), QByteArray(indent, ' '));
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
        SetIndentation(*document, sci, caretLine, indent);
        if (const auto closer = BlockCloserFor(previous)) {
            // The new line is emptied: what it held moves below, after the closer at its indentation.
            document->Replace(pos, pos, "\r\n" + QByteArray(indent, ' ') + closer->closer.toByteArray());
            if (closer->addsCase) {
                document->Replace(pos, pos, QByteArray(indent, ' ') + "case ");
                pos += 5;
            }
            indent += CurrentOptions.TabSize;
            SetIndentation(*document, sci, caretLine, indent);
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
