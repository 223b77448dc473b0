// The code window's language help: syntax tips and keyword completion.
#include "editor/frmDocument.h"

#include "core/Ansi.h"
#include "core/Globals.h"
#include "editor/KeywordTables.h"
#include "editor/SyntaxLookup.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QScreen>
#include <QMdiSubWindow>
#include <Qsci/qsciscintilla.h>

#include <algorithm>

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
// The start of the line of `pos`; in a view scrolled past it, the first character of that line
// shown whole, so that a tip put there starts inside the view, not left of it.
long LineStartShown(QsciScintilla* view, long pos)
{
    const auto line = static_cast<unsigned long>(view->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos)));
    const long start = view->SendScintilla(Sci::SCI_POSITIONFROMLINE, line);
    long textLeft = view->SendScintilla(Sci::SCI_GETMARGINLEFT);
    for (unsigned long margin = 0; margin < static_cast<unsigned long>(view->SendScintilla(Sci::SCI_GETMARGINS)); ++margin)
        textLeft += view->SendScintilla(Sci::SCI_GETMARGINWIDTHN, margin);
    auto x = [view](long at) { return view->SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, at); };
    if (x(start) >= textLeft)
        return start;
    const long end = view->SendScintilla(Sci::SCI_GETLINEENDPOSITION, line);
    long shown = view->SendScintilla(Sci::SCI_POSITIONFROMPOINT, static_cast<unsigned long>(textLeft),
                                     view->SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, start));
    if (shown < end && x(shown) < textLeft)
        shown = view->SendScintilla(Sci::SCI_POSITIONAFTER, static_cast<unsigned long>(shown));
    return std::clamp(shown, start, end);
}

// The component places its completion list below the caret and as wide as its longest item, and
// keeps only its height on the screen: near the screen's right edge the list, scroll bar and all,
// would lie partly off it. It is moved left (or right, or up) as far as it must.
void KeepListOnScreen(QsciScintilla* view)
{
    for (QWidget* list : view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!list->isWindow() || !list->isVisible() || !list->inherits("QListWidget"))
            continue;
        const QScreen* screen = QGuiApplication::screenAt(list->geometry().center());
        if (!screen)
            screen = view->screen();
        const QRect room = screen->availableGeometry();
        QRect place = list->geometry();
        place.moveRight(std::min(place.right(), room.right()));
        place.moveLeft(std::max(place.left(), room.left()));
        place.moveBottom(std::min(place.bottom(), room.bottom()));
        place.moveTop(std::max(place.top(), room.top()));
        list->setGeometry(place);
    }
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

    // A tip that would run past the window's right edge starts at the start of its line, or at the
    // first character of it shown where the view is scrolled past the start.
    const QByteArray firstLine = ToAnsi(TipFirstLine(tip));
    const long w = sci->SendScintilla(Sci::SCI_TEXTWIDTH, 32UL, firstLine.constData());
    const long x = sci->SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, tipPos);
    if (width() * TwipsPerPixelX / 15 - 12 < w + x)
        tipPos = LineStartShown(sci, tipPos);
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
    KeepListOnScreen(sci);
}

} // namespace qm
