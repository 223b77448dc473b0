// Syntax tips and keyword completion in the code window.
#include "editor/CodeWindowStage.h"

#include "core/Ansi.h"
#include "editor/KeywordTables.h"
#include "editor/SyntaxLookup.h"

#include <QImage>
#include <QMdiArea>
#include <QScreen>
#include <QPushButton>

using namespace qm;
using namespace qm::test;

namespace {
// What a test can see of the editing component's call tip: its picture.
QImage ShownTip()
{
    // Matches the tip window by its class name; the first visible one found is grabbed.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && QByteArray(w->metaObject()->className()) == "QsciSciCallTip")
            return w->grab().toImage();
    // A null image means no tip is shown; tests check for it with isNull.
    return {};
}
} // namespace

class tst_SyntaxHelp : public QObject {
    Q_OBJECT
    CodeWindowStage stage;
    // Each test sets this to the window it opens; cleanup closes all windows after every test.
    frmDocument* doc = nullptr;

    long Caret() const { return Send(Probe(doc).sci(), Sci::SCI_GETCURRENTPOS); }

    // The tip as it looks when shown with `text` at `pos`, its syntax line highlighted.
    QImage ExpectedTip(long pos, const QString& text)
    {
        // Shows the tip directly through the component, giving the reference picture that
        // ShowSyntax must reproduce.
        Probe(doc).sci()->SendScintilla(Sci::SCI_CALLTIPSHOW, static_cast<unsigned long>(pos), ToAnsi(text).constData());
        // Highlights from 0 through the first '\n': for "cls\n'clear", indexOf gives 3, so bytes 0
        // to 4; with no newline, -1 + 1 gives 0 and nothing is highlighted.
        Send(Probe(doc).sci(), Sci::SCI_CALLTIPSETHLT, 0, long(text.indexOf('\n') + 1));
        const QImage tip = ShownTip();
        // Cancelled so the tip that ShowSyntax shows later is the only one on screen.
        Send(Probe(doc).sci(), Sci::SCI_CALLTIPCANCEL);
        return tip;
    }

private slots:
    // The entry indexes in termFindsItsEntry_data are tied to the table's content.
    void initTestCase() { QCOMPARE(SyntaxCount, 231); }
    void cleanup() { stage.CloseAllWindows(); }

    void keyOfAnEntry_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("key");
        QTest::newRow("keyword") << "print #h, x\n'print" << "print";
        QTest::newRow("trailing blank") << "MOD \n'remainder" << "MOD";
        // The key is the text before the first blank; here that blank lies in the description, so
        // the key runs across the line break.
        QTest::newRow("blank only in the description") << "txcount(#handle)\n'return bytes" << "txcount(#handle)\n'return";
        // With no blank anywhere, the key is empty.
        QTest::newRow("no blank") << "cls\n'clear" << "";
    }
    void keyOfAnEntry()
    {
        QFETCH(QString, entry);
        QFETCH(QString, key);
        QCOMPARE(SyntaxKey(entry), key);
    }

    void termFindsItsEntry_data()
    {
        QTest::addColumn<QString>("term");
        QTest::addColumn<int>("index");  // -1: the default tip
        // Lookup ignores case, and when two entries share a key the first one wins.
        QTest::newRow("select finds the first of its two entries") << "select" << 49;
        QTest::newRow("other case") << "SELECT" << 49;
        QTest::newRow("print") << "Print" << 157;
        QTest::newRow("CommandLine$") << "commandline$" << 163;
        QTest::newRow("MOD with its trailing blank") << "mod" << 231;
        // txcount's key is "txcount(#handle)\n'return", so the bare word matches nothing and the
        // default tip is used.
        QTest::newRow("txcount is not its key") << "txcount" << -1;
        // A prefix of a key does not match it.
        QTest::newRow("part of a word") << "pri" << -1;
        QTest::newRow("nothing") << "" << -1;
    }
    void termFindsItsEntry()
    {
        QFETCH(QString, term);
        QFETCH(int, index);
        QCOMPARE(SyntaxTip(term), index < 0 ? DefaultSyntaxTip : SyntaxTable[index]);
        if (index >= 0)
            QCOMPARE(TipFirstLine(SyntaxTable[index]), SyntaxTable[index].section('\n', 0, 0) + '\n');
    }

    void tipShowsTheTermBeforeTheCaret_data()
    {
        QTest::addColumn<long>("caret");
        QTest::addColumn<long>("selectionStart");  // -1: no selection
        QTest::addColumn<long>("tipAt");
        QTest::addColumn<QString>("term");
        // "x = 1 : print #main, Select" ...
        QTest::newRow("after a keyword") << 13L << -1L << 8L << "print";
        // Caret 10 inside "print" takes only "pr", 8 to 9, as the term.
        QTest::newRow("inside a keyword") << 10L << -1L << 8L << "pr";
        // Caret 14 follows the blank at 13, so the term is empty, the default tip is expected and
        // it stands at the caret.
        QTest::newRow("after a blank") << 14L << -1L << 14L << "";
        // "Select" spans 26 to 31 and the text ends at 32, so the selection covers exactly that
        // word.
        QTest::newRow("selected keyword") << 32L << 26L << 26L << "Select";
    }
    void tipShowsTheTermBeforeTheCaret()
    {
        QFETCH(long, caret);
        QFETCH(long, selectionStart);
        QFETCH(long, tipAt);
        QFETCH(QString, term);
        doc = stage.NewCodeWindow("x = 1 : print #main, \"a\", Select");
        doc->resize(700, 300);
        // The reference tip is built before the caret is placed, so placing the caret is not
        // disturbed by it.
        const QImage expected = ExpectedTip(tipAt, SyntaxTip(term));
        QVERIFY(!expected.isNull());
        if (selectionStart >= 0)
            Send(Probe(doc).sci(), Sci::SCI_SETSEL, static_cast<unsigned long>(selectionStart), caret);
        else
            Send(Probe(doc).sci(), Sci::SCI_GOTOPOS, static_cast<unsigned long>(caret));
        doc->ShowSyntax();
        QVERIFY(Send(Probe(doc).sci(), Sci::SCI_CALLTIPACTIVE));
        QCOMPARE(ShownTip(), expected);
        QCOMPARE(Caret(), caret);
        // ShowSyntax keeps the caret and drops any selection: in the selected row the selection
        // start becomes 32, not 26.
        QCOMPARE(Send(Probe(doc).sci(), Sci::SCI_GETSELECTIONSTART), caret);
    }

    // Where the tip shows on the screen: at the term, or, where its syntax line would run past the
    // window's right edge, at the start of the line; in a view scrolled past that start, at the
    // left edge of the text, never left of the view.
    void tipStandsAtTheTermOrItsLine_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("atTerm");  // false: at the left edge of the text
        QTest::newRow("room for it") << 700 << QByteArray("x = 1 : print") << true;
        // Ten blanks put "print" where its syntax line would pass the right edge of a 300-pixel
        // window.
        QTest::newRow("near the right edge") << 300 << QByteArray(10, ' ') + "print" << false;
        // With 36 blanks the view scrolls sideways past the line's start, so the tip stands at the
        // text's left edge.
        QTest::newRow("view scrolled past the line's start") << 300 << QByteArray(36, ' ') + "print" << false;
    }
    void tipStandsAtTheTermOrItsLine()
    {
        QFETCH(int, width);
        QFETCH(QByteArray, text);
        QFETCH(bool, atTerm);
        doc = stage.NewCodeWindow(text);
        doc->resize(width, 300);
        QsciScintilla* sci = Probe(doc).sci();
        // The caret goes to the end, so the term is the word just before it.
        Send(sci, Sci::SCI_DOCUMENTEND);
        doc->ShowSyntax();
        QRect tip;
        // No break: if several tips were visible, the last one found is the one measured.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && QByteArray(w->metaObject()->className()) == "QsciSciCallTip")
                tip = w->geometry();
        QVERIFY(tip.isValid());
        // Word start from the text's end, counting word characters only, gives the start of
        // "print".
        const long term = Send(sci, Sci::SCI_WORDSTARTPOSITION, static_cast<unsigned long>(text.size()), 1);
        // The text area's left edge in viewport coordinates is the left blank margin plus the
        // widths of margins 0 and 1.
        const int textLeft = int(Send(sci, Sci::SCI_GETMARGINLEFT) + Send(sci, Sci::SCI_GETMARGINWIDTHN, 0) +
                                 Send(sci, Sci::SCI_GETMARGINWIDTHN, 1));
        // POINTXFROMPOSITION gives the x of the term in the view as scrolled.
        const int x = atTerm ? int(Send(sci, Sci::SCI_POINTXFROMPOSITION, 0, term)) : textLeft;
        // The tip is a top-level window, so its geometry is in screen coordinates and the expected
        // x is mapped to them too.
        const int expected = sci->viewport()->mapToGlobal(QPoint(x, 0)).x();
        // Allows up to 6 pixels between the tip's left edge and the expected x.
        QVERIFY2(qAbs(tip.left() - expected) <= 6, qPrintable(QString("tip at %1, not %2").arg(tip.left()).arg(expected)));
        // Showing the tip must not move the caret.
        QCOMPARE(Caret(), long(text.size()));
    }

    void hideSyntaxClosesTheTip()
    {
        doc = stage.NewCodeWindow("print");
        Send(Probe(doc).sci(), Sci::SCI_DOCUMENTEND);
        doc->ShowSyntax();
        QVERIFY(Send(Probe(doc).sci(), Sci::SCI_CALLTIPACTIVE));
        doc->HideSyntax();
        QVERIFY(!Send(Probe(doc).sci(), Sci::SCI_CALLTIPACTIVE));
    }

    void updatedKeywordsColourBothViews()
    {
        // "Gizmo" is not yet a keyword, so it must not get style 3 before the list is updated.
        doc = stage.NewCodeWindow("Gizmo x");
        // The split button opens a second view on the same document.
        QTest::mouseClick(Probe(doc).cmdSplit(), Qt::LeftButton);
        Send(Probe(doc).sci(), Sci::SCI_COLOURISE, 0, -1);
        QVERIFY(Send(Probe(doc).sci(), Sci::SCI_GETSTYLEAT, 0) != 3);
        // The new word is lower case while the text says "Gizmo", so matching must ignore case;
        // the trailing blank separates it from later entries.
        LexerKeywords += "gizmo ";
        doc->UpdateKeywords();
        // Either view may style the shared document next; both know the new word.
        for (QsciScintilla* view : {Probe(doc).sciSplit(), Probe(doc).sci()}) {
            // Clearing the styles makes COLOURISE restyle everything with that view's lexer.
            Send(view, Sci::SCI_CLEARDOCUMENTSTYLE);
            Send(view, Sci::SCI_COLOURISE, 0, -1);
            // The document is shared, so styles read through the main view show what either view's
            // lexer wrote.
            QCOMPARE(Send(Probe(doc).sci(), Sci::SCI_GETSTYLEAT, 0), 3L);
        }
        BuildKeywordLists();
    }

    void completionReplacesThePartialWord_data()
    {
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<QByteArray>("chosen");
        // The partial word is replaced by the keyword as the list spells it, "upp" becoming
        // "Upper$".
        QTest::newRow("lower case start") << QByteArray("x = upp") << QByteArray("x = Upper$");
        QTest::newRow("capitals") << QByteArray("PRIN") << QByteArray("Print");
        QTest::newRow("dollar word") << QByteArray("a$ = date$") << QByteArray("a$ = Date$");
        QTest::newRow("word after the unsorted part") << QByteArray("fontd") << QByteArray("FontDialog");
    }
    void completionReplacesThePartialWord()
    {
        QFETCH(QByteArray, typed);
        QFETCH(QByteArray, chosen);
        doc = stage.NewCodeWindow(typed);
        Send(Probe(doc).sci(), Sci::SCI_DOCUMENTEND);
        // The tip is shown first so the test can check that InsertKeyword closes it.
        doc->ShowSyntax();
        doc->InsertKeyword();
        QVERIFY(!Send(Probe(doc).sci(), Sci::SCI_CALLTIPACTIVE));
        QVERIFY(Send(Probe(doc).sci(), Sci::SCI_AUTOCACTIVE));
        QVERIFY(Send(Probe(doc).sci(), Sci::SCI_AUTOCGETIGNORECASE));
        // Auto-hide off keeps the list open when the typed part stops matching, as
        // listStaysOpenWhenNothingMatches relies on.
        QVERIFY(!Send(Probe(doc).sci(), Sci::SCI_AUTOCGETAUTOHIDE));
        // Accepts the list's current item, the first match for the partial word.
        Send(Probe(doc).sci(), Sci::SCI_AUTOCCOMPLETE);
        QCOMPARE(doc->Text(), chosen);
    }

    void completionWithNothingTypedOffersEveryKeyword()
    {
        doc = stage.NewCodeWindow("x = ");
        Send(Probe(doc).sci(), Sci::SCI_DOCUMENTEND);
        // Auto-hide is set beforehand; with nothing typed InsertKeyword leaves it on, unlike with
        // a partial word.
        Send(Probe(doc).sci(), Sci::SCI_AUTOCSETAUTOHIDE, 1);
        doc->InsertKeyword();
        QVERIFY(Send(Probe(doc).sci(), Sci::SCI_AUTOCACTIVE));
        // The list starts at the caret, 4, after "x = ".
        QCOMPARE(Send(Probe(doc).sci(), Sci::SCI_AUTOCPOSSTART), 4L);
        QVERIFY(Send(Probe(doc).sci(), Sci::SCI_AUTOCGETAUTOHIDE));
        Send(Probe(doc).sci(), Sci::SCI_AUTOCCOMPLETE);
        // With nothing typed the first item is Abs.
        QCOMPARE(doc->Text(), QByteArray("x = Abs"));
    }

    // With the window as wide as the screen and the caret near its right edge, the list, scroll
    // bar and all, stays on the screen.
    void completionListStaysOnTheScreen()
    {
        QMdiArea& area = stage.Area();
        const QRect screen = area.screen()->availableGeometry();
        const QRect before = area.geometry();
        // The area takes the whole available screen so a maximized window reaches the screen's
        // right edge.
        area.setGeometry(screen);
        // 400 letters push the partial word " pri" towards the window's right edge.
        doc = stage.NewCodeWindow("x = " + QByteArray(400, 'a') + " pri");
        doc->showMaximized();
        Send(Probe(doc).sci(), Sci::SCI_DOCUMENTEND);
        doc->InsertKeyword();
        QWidget* list = nullptr;
        // The last visible list widget found is the one checked.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->inherits("QListWidget"))
                list = w;
        // Restored before the checks, since a failing QVERIFY returns at once and would leave the
        // area screen-sized for later tests.
        area.setGeometry(before);
        QVERIFY(list);
        QVERIFY2(screen.contains(list->geometry()),
                 qPrintable(QStringLiteral("%1,%2 %3 x %4").arg(list->x()).arg(list->y()).arg(list->width()).arg(list->height())));
    }

    void listStaysOpenWhenNothingMatches()
    {
        // No keyword starts with "zzq", so the list has no match.
        doc = stage.NewCodeWindow("zzq");
        Send(Probe(doc).sci(), Sci::SCI_DOCUMENTEND);
        doc->InsertKeyword();
        QVERIFY(Send(Probe(doc).sci(), Sci::SCI_AUTOCACTIVE));
    }
};

QM_TEST_MAIN(tst_SyntaxHelp)
#include "tst_SyntaxHelp.moc"
