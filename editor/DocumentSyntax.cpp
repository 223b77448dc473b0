// The code window's language help: syntax tips and keyword completion.
#include "editor/frmDocument.h"

#include "core/Ansi.h"
#include "core/Globals.h"
#include "editor/KeywordTables.h"
#include "editor/SyntaxLookup.h"
#include <QMdiArea>

#include <QMdiSubWindow>
#include <Qsci/qsciscintilla.h>

namespace qm {

namespace {
using Sci = QsciScintillaBase;

// No keyword is longer; a longer selection is no term of the table.
constexpr long kLongestTerm = 1024;

QByteArray TextRange(QsciScintilla* view, long start, long end)
{
    QByteArray text(end - start, Qt::Uninitialized);
    if (!text.isEmpty())
        view->SendScintilla(Sci::SCI_GETTEXTRANGE, start, end, text.data());
    return text;
}
} // namespace

void frmDocument::ShowSyntax()
{
    sci->SendScintilla(Sci::SCI_AUTOCCANCEL);
    sci->SendScintilla(Sci::SCI_CALLTIPCANCEL);
    const long pos = sci->SendScintilla(Sci::SCI_GETCURRENTPOS);
    const long selStart = sci->SendScintilla(Sci::SCI_GETSELECTIONSTART);
    const long selEnd = sci->SendScintilla(Sci::SCI_GETSELECTIONEND);
    // The term is the selection, or else the part of the word before the caret.
    long tipPos = selStart;
    long termEnd = selEnd;
    if (selStart == selEnd) {
        tipPos = sci->SendScintilla(Sci::SCI_WORDSTARTPOSITION, static_cast<unsigned long>(pos), 1L);
        termEnd = pos;
    }
    const QString tip =
        termEnd - tipPos > kLongestTerm ? DefaultSyntaxTip : SyntaxTip(FromAnsi(TextRange(sci, tipPos, termEnd)));

    // A tip that would run past the window's right edge starts at the start of its line.
    const QByteArray firstLine = ToAnsi(TipFirstLine(tip));
    const long w = sci->SendScintilla(Sci::SCI_TEXTWIDTH, 32UL, firstLine.constData());
    const long x = sci->SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, tipPos);
    if (width() * TwipsPerPixelX / 15 - 12 < w + x)
        tipPos = sci->SendScintilla(Sci::SCI_POSITIONFROMLINE,
                                    static_cast<unsigned long>(sci->SendScintilla(
                                        Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(tipPos))));
    sci->SendScintilla(Sci::SCI_CALLTIPSHOW, static_cast<unsigned long>(tipPos), ToAnsi(tip).constData());
    // The syntax line is highlighted, its line feed included.
    sci->SendScintilla(Sci::SCI_CALLTIPSETHLT, 0UL, long(tip.indexOf('\n') + 1));
    sci->SendScintilla(Sci::SCI_SETSEL, static_cast<unsigned long>(pos), pos);
}

void frmDocument::HideSyntax()
{
    // The GUI designer, when it is the active child, keeps its own tips.
    const QMdiSubWindow* active = mdiArea() ? mdiArea()->currentSubWindow() : nullptr;
    if (active && active->inherits("qm::frmGui"))
        return;
    sci->SendScintilla(Sci::SCI_CALLTIPCANCEL);
}

void frmDocument::InsertKeyword()
{
    sci->SendScintilla(Sci::SCI_CALLTIPCANCEL);
    sci->SendScintilla(Sci::SCI_AUTOCCANCEL);
    sci->SendScintilla(Sci::SCI_AUTOCSETIGNORECASE, 1UL);
    // The keyword list is not strictly sorted; the component indexes it itself, so that every
    // keyword can be reached by typing, and shows it in its own order.
    sci->SendScintilla(Sci::SCI_AUTOCSETORDER, static_cast<unsigned long>(Sci::SC_ORDER_CUSTOM));
    const long pos = sci->SendScintilla(Sci::SCI_GETCURRENTPOS);
    const long start = sci->SendScintilla(Sci::SCI_WORDSTARTPOSITION, static_cast<unsigned long>(pos), 1L);
    // With a partial word typed, the list stays open even when no keyword matches it.
    if (start < pos)
        sci->SendScintilla(Sci::SCI_AUTOCSETAUTOHIDE, 0UL);
    sci->SendScintilla(Sci::SCI_AUTOCSHOW, static_cast<unsigned long>(pos - start), ToAnsi(AutoCompleteList).constData());
}

} // namespace qm
