// Auto-indent and block closing: what the Enter key does in the main view of a code window.
#include "editor/CodeWindowStage.h"

#include "editor/AutoIndent.h"
#include "core/Options.h"

#include <QKeyEvent>
#include <QPushButton>

using namespace qm;
using namespace qm::test;

namespace {
// A press or release of Enter as the window system delivers it.
struct KeyStroke {
    // True for a press of the key, false for a release; the send helper picks the event type from
    // it.
    bool press;
    // The window-system time stamp put on the event; rows count on from the first press, which is
    // always stamped 1000.
    quint64 time;
    // Passed as the autorepeat argument of the QKeyEvent the test builds.
    bool flagged;  // marked as an auto-repeat
};
} // namespace
// Lets QTest hold a list of strokes as a data column and fetch it back with QFETCH.
Q_DECLARE_METATYPE(QList<KeyStroke>)

class tst_AutoIndent : public QObject {
    Q_OBJECT
    CodeWindowStage stage;
    // Set by each test to the window it opens; cleanup closes every window, so the pointer is only
    // good inside one test.
    frmDocument* doc = nullptr;

    // Waits until a release of Enter has counted: no key followed it in time. The wait
    // may end without handling what became due during it (on a busy machine), hence the last pass.
    static void AfterRelease()
    {
        // Twice the hook's release wait, so a release with no key after it has had time to count.
        QTest::qWait(2 * EditorHook::ReleaseWaitMs);
        QCoreApplication::processEvents();
    }
    // Presses and releases Enter in `view` (the main view when none is given), as the user would.
    void Enter(QWidget* view = nullptr)
    {
        // keyClick sends a press and then a release, and the release only counts once the wait has
        // passed, so every Enter here ends with AfterRelease.
        QTest::keyClick(view ? view : Probe(doc).sci(), Qt::Key_Return);
        AfterRelease();
    }
    // Puts the caret at the end of `line` and presses Enter there.
    void EnterAtEndOf(int line)
    {
        // SCI_GETLINEENDPOSITION gives the position in front of the line's end characters, so the
        // caret lands after the last visible character and not on the next line.
        Send(Probe(doc).sci(), Sci::SCI_GOTOPOS, Send(Probe(doc).sci(), Sci::SCI_GETLINEENDPOSITION, line));
        Enter();
    }
    // Byte position of the caret; subtracting LineStart gives the caret's column in bytes, as the
    // tests compare it.
    long Caret() const { return Send(Probe(doc).sci(), Sci::SCI_GETCURRENTPOS); }
    long LineStart(int line) const { return Send(Probe(doc).sci(), Sci::SCI_POSITIONFROMLINE, line); }

private slots:
    // Runs before each test and each data row, so a test that turns AutoIndent off does not carry
    // into the next; a tab size of 4 gives the four-blank indent steps the expected texts hold.
    void init()
    {
        CurrentOptions.AutoIndent = true;
        CurrentOptions.TabSize = 4;
        CurrentOptions.LineNums = true;
    }
    // Closes every window after each test, leaving doc dangling until the next test sets it.
    void cleanup() { stage.CloseAllWindows(); }

    // Each line is given with its line end; an empty closer means no block closer at all. The rows
    // show how exact the match is: a blank after THEN, words after THEN, a tab after the keyword
    // or a word that only starts with a keyword give none, while letter case does not matter.
    void closerTable_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("closer");  // empty: none
        QTest::addColumn<bool>("addsCase");
        QTest::newRow("if then") << QByteArray("if a > b then\r\n") << QByteArray("end if") << false;
        QTest::newRow("IF THEN in capitals") << QByteArray("IF a THEN\r\n") << QByteArray("end if") << false;
        QTest::newRow("do while") << QByteArray("do while x > 0\r\n") << QByteArray("loop") << false;
        QTest::newRow("do until") << QByteArray("do until x\r\n") << QByteArray("loop") << false;
        QTest::newRow("while") << QByteArray("While x < 3\r\n") << QByteArray("wend") << false;
        QTest::newRow("for") << QByteArray("for i = 1 to 10\r\n") << QByteArray("next") << false;
        QTest::newRow("function") << QByteArray("function f(x)\r\n") << QByteArray("end function") << false;
        QTest::newRow("sub") << QByteArray("sub Draw h$\r\n") << QByteArray("end sub") << false;
        QTest::newRow("select") << QByteArray("select case x\r\n") << QByteArray("end select") << true;
        QTest::newRow("line ended by LF alone") << QByteArray("for i = 1 to 3\n") << QByteArray("next") << false;
        QTest::newRow("if then with trailing blank") << QByteArray("if x then \r\n") << QByteArray() << false;
        QTest::newRow("single-line if") << QByteArray("if x then print x\r\n") << QByteArray() << false;
        QTest::newRow("do alone") << QByteArray("do\r\n") << QByteArray() << false;
        QTest::newRow("if without then") << QByteArray("if x\r\n") << QByteArray() << false;
        QTest::newRow("then without if") << QByteArray("x then\r\n") << QByteArray() << false;
        QTest::newRow("end if") << QByteArray("end if\r\n") << QByteArray() << false;
        QTest::newRow("word starting with for") << QByteArray("format x\r\n") << QByteArray() << false;
        QTest::newRow("tab after the word") << QByteArray("for\ti = 1 to 3\r\n") << QByteArray() << false;
        QTest::newRow("empty line") << QByteArray("\r\n") << QByteArray() << false;
    }
    void closerTable()
    {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, closer);
        QFETCH(bool, addsCase);
        // BlockCloserFor returns an optional, empty when the line opens no block; closer is a
        // view, turned into bytes to compare.
        const auto got = BlockCloserFor(AddTabLineText(line));
        QCOMPARE(got.has_value(), !closer.isEmpty());
        if (got) {
            QCOMPARE(got->closer.toByteArray(), closer);
            // Only the SELECT row expects addsCase, and the Enter test below shows its new line
            // getting a "case " to fill in.
            QCOMPARE(got->addsCase, addsCase);
        }
    }

    // The rows show a loose check: a gosub, "sub" inside the word Subtotal and FUNCTION in
    // capitals all ask for a refresh; only a line with none of these words does not.
    void branchPointTest_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("refresh");
        QTest::newRow("gosub label") << QByteArray("gosub [start]\r\n") << true;
        QTest::newRow("inside a word") << QByteArray("x = Subtotal\r\n") << true;
        QTest::newRow("FUNCTION") << QByteArray("FUNCTION f()\r\n") << true;
        QTest::newRow("plain") << QByteArray("print x\r\n") << false;
    }
    void branchPointTest()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, refresh);
        QCOMPARE(MayHoldBranchPoint(AddTabLineText(line)), refresh);
    }

    // Rows give the line Enter is pressed at the end of, the new line and the line below it as
    // bytes, and the caret's column on the new line. Worked through: "    if a then" has an indent
    // of 4, so the new line holds 4 + 4 = 8 blanks with the caret at 8, and the closer gets the
    // block's 4 blanks in front and the same 4 behind.
    void enterWritesCloserAndIndents_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("newLine");
        QTest::addColumn<QByteArray>("lineBelow");
        QTest::addColumn<int>("caretColumn");
        QTest::newRow("indented if") << QByteArray("    if a > b then") << QByteArray("        \r\n")
                                     << QByteArray("    end if    ") << 8;
        // For SELECT the new line is "case " after one indent step, so the caret sits at 4 + 5 =
        // 9; with 2 blanks in front it is 2 + 4 + 5 = 11.
        QTest::newRow("select") << QByteArray("select case x") << QByteArray("    case \r\n") << QByteArray("end select")
                                << 9;
        QTest::newRow("indented select") << QByteArray("  select case x") << QByteArray("      case \r\n")
                                         << QByteArray("  end select  ") << 11;
        QTest::newRow("for") << QByteArray("for i = 1 to 9") << QByteArray("    \r\n") << QByteArray("next") << 4;
        QTest::newRow("no block") << QByteArray("    print x") << QByteArray("    ") << QByteArray() << 4;
        QTest::newRow("no block, no indent") << QByteArray("print x") << QByteArray("") << QByteArray() << 0;
    }
    void enterWritesCloserAndIndents()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, newLine);
        QFETCH(QByteArray, lineBelow);
        QFETCH(int, caretColumn);
        doc = stage.NewCodeWindow(text);
        EnterAtEndOf(0);
        QCOMPARE(LineBytes(doc, 1), newLine);
        QCOMPARE(LineBytes(doc, 2), lineBelow);
        QCOMPARE(CaretLine(doc), 1);
        QCOMPARE(Caret() - LineStart(1), long(caretColumn));
    }

    // The caret goes to 14, right after "9", so "x = 1" is the rest of the line; Enter puts the
    // closer in front of it, leaving "nextx = 1" on the last line and the caret after the new
    // line's 4 blanks.
    void enterInsideALineMovesTheRestBelowTheCloser()
    {
        doc = stage.NewCodeWindow("for i = 1 to 9x = 1");
        Send(Probe(doc).sci(), Sci::SCI_GOTOPOS, 14);
        Enter();
        QCOMPARE(doc->Text(), QByteArray("for i = 1 to 9\r\n    \r\nnextx = 1"));
        QCOMPARE(Caret(), LineStart(1) + 4);
    }

    void autoIndentOffStillMarksAndRefreshes()
    {
        // With auto-indent off, Enter after "  sub Work" keeps no indent and writes no "end sub",
        // yet the lists still pick up Work and the indented 'bookmark line above is still marked.
        CurrentOptions.AutoIndent = false;
        doc = stage.NewCodeWindow("  'bookmark here\r\n  sub Work");
        EnterAtEndOf(1);
        QCOMPARE(doc->Text(), QByteArray("  'bookmark here\r\n  sub Work\r\n"));
        QCOMPARE(Caret(), LineStart(2));
        QCOMPARE(Items(Probe(doc).cboLabels()), QStringList({"Work"}));
        QCOMPARE(BookmarkedLines(doc), QList<int>({0}));
    }

    void bookmarkCommentOnTheFirstLineIsMarked()
    {
        doc = stage.NewCodeWindow("  'Bookmark: top");
        EnterAtEndOf(0);
        QCOMPARE(BookmarkedLines(doc), QList<int>({0}));
        QCOMPARE(LineBytes(doc, 1), QByteArray("  "));
    }

    void lineWithLabelRefreshesTheLists()
    {
        doc = stage.NewCodeWindow("print 1");
        Send(Probe(doc).sci(), Sci::SCI_DOCUMENTEND);
        Enter();
        QTest::keyClicks(Probe(doc).sci(), "gosub [start]");
        // Typing alone does not fill the lists; only an Enter after the line may.
        QVERIFY(Items(Probe(doc).cboLabels()).isEmpty());
        Enter();
        QTest::keyClicks(Probe(doc).sci(), "[start]");
        Enter();
        // The gosub line gave no entry; the Enter after the label line put "[start]" in the list.
        QCOMPARE(Items(Probe(doc).cboLabels()), QStringList({"[start]"}));
    }

    void enterWidensTheLineNumberMargin()
    {
        // 99 lines need two digits. Style 33 is Scintilla's line-number style, and the expected
        // widths are the text widths of two and of three digits with one more character in front.
        doc = stage.NewCodeWindow(NumberedLines(99));
        doc->SetSciColors(Probe(doc).sci());
        const long narrow = Probe(doc).sci()->SendScintilla(Sci::SCI_TEXTWIDTH, 33UL, "_99");
        const long wide = Probe(doc).sci()->SendScintilla(Sci::SCI_TEXTWIDTH, 33UL, "_999");
        QCOMPARE(Send(Probe(doc).sci(), Sci::SCI_GETMARGINWIDTHN, 0), narrow);
        EnterAtEndOf(98);
        QCOMPARE(Send(Probe(doc).sci(), Sci::SCI_GETMARGINWIDTHN, 0), wide);
        QCOMPARE(Send(Probe(doc).sciSplit(), Sci::SCI_GETMARGINWIDTHN, 0), wide);
    }

    void enterKeepsTheView()
    {
        doc = stage.NewCodeWindow(NumberedLines(300) + "\r\n  while x");
        doc->resize(500, 300);
        Send(Probe(doc).sci(), Sci::SCI_DOCUMENTEND);
        const long top = Send(Probe(doc).sci(), Sci::SCI_GETFIRSTVISIBLELINE);
        QVERIFY(top > 0);
        QTest::keyPress(Probe(doc).sci(), Qt::Key_Return);
        const long afterKey = Send(Probe(doc).sci(), Sci::SCI_GETFIRSTVISIBLELINE);
        QTest::keyRelease(Probe(doc).sci(), Qt::Key_Return);
        AfterRelease();
        QCOMPARE(LineBytes(doc, 302), QByteArray("  wend  "));
        QCOMPARE(Send(Probe(doc).sci(), Sci::SCI_GETFIRSTVISIBLELINE), afterKey);
    }

    void enterCountsEachRealRelease_data()
    {
        // What follows a first press of Enter stamped 1000: releases and presses of the key, each
        // with the time the window system stamps on it and whether it is flagged as repeated.
        QTest::addColumn<QList<KeyStroke>>("strokes");
        // In the held rows, five line ends come from the first press and the four repeated
        // presses; the last release comes on an empty line below another empty line and adds
        // nothing.
        QTest::addColumn<QByteArray>("text");
        // Held down, the key repeats as pairs of a release and a press stamped with one time; only
        // the last release, once the key has stopped repeating, counts. Had a repeat's release run
        // AddTab, a new line would hold the indentation and "next" would close the block.
        const QByteArray held("  for j = 1 to 2\r\n\r\n\r\n\r\n\r\n");
        QTest::newRow("held, repeats flagged")
            << QList<KeyStroke>{{false, 1500, true}, {true, 1500, true}, {false, 1533, true}, {true, 1533, true},
                                {false, 1566, true}, {true, 1566, true}, {false, 1599, true}, {true, 1599, true},
                                {false, 1700, false}}
            << held;
        // As a window system delivers them when it cannot pair each release with its press.
        QTest::newRow("held, some repeats unflagged")
            << QList<KeyStroke>{{false, 1500, false}, {true, 1500, false}, {false, 1533, true}, {true, 1533, true},
                                {false, 1566, false}, {true, 1566, false}, {false, 1599, false}, {true, 1599, false},
                                {false, 1700, false}}
            << held;
        // Two quick presses of the key are two Enters, each indenting and closing what it opened.
        QTest::newRow("pressed again 30 ms after the release")
            << QList<KeyStroke>{{false, 1060, false}, {true, 1090, false}, {false, 1150, false}}
            << QByteArray("  for j = 1 to 2\r\n      \r\n      \r\n  next  ");
    }
    // In the quick row the release at 1060 and the press at 1090 carry different times, so both
    // releases count: the first Enter indents to 2 + 4 = 6 blanks and writes "  next  ", the
    // second indents again on the blank line but closes nothing.
    void enterCountsEachRealRelease()
    {
        QFETCH(QList<KeyStroke>, strokes);
        QFETCH(QByteArray, text);
        doc = stage.NewCodeWindow("  for j = 1 to 2");
        Send(Probe(doc).sci(), Sci::SCI_DOCUMENTEND);
        // Builds the event by hand so it carries the row's time stamp and repeat flag; sendEvent
        // delivers it to the main view at once.
        const auto send = [this](const KeyStroke& stroke) {
            QKeyEvent key(stroke.press ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r",
                          stroke.flagged);
            key.setTimestamp(stroke.time);
            QApplication::sendEvent(Probe(doc).sci(), &key);
        };
        // Every row starts with one unflagged press at 1000.
        send({true, 1000, false});
        for (const KeyStroke& stroke : strokes)
            send(stroke);
        AfterRelease();
        QCOMPARE(doc->Text(), text);
    }

    void keyTypedRightAfterEnterFollowsTheIndentation()
    {
        doc = stage.NewCodeWindow("  if a then");
        Send(Probe(doc).sci(), Sci::SCI_DOCUMENTEND);
        QTest::keyClick(Probe(doc).sci(), Qt::Key_Return);
        // No wait after Enter: the "x" comes before the release has counted, yet it lands after
        // the 6 blanks and above the closer, so the pending release is handled before the key.
        QTest::keyClicks(Probe(doc).sci(), "x");
        QCOMPARE(doc->Text(), QByteArray("  if a then\r\n      x\r\n  end if  "));
    }

    // The first Enter opens the for block; the second comes while the keyword list is open and
    // only accepts "Print" in place of "pri", adding no line, indent or closer, so the caret ends
    // after 4 blanks and 5 letters, at 9.
    void enterThatAcceptsACompletionAddsNothing()
    {
        doc = stage.NewCodeWindow();
        QTest::keyClicks(Probe(doc).sci(), "for i = 1 to 10");
        Enter();
        QTest::keyClicks(Probe(doc).sci(), "pri");
        doc->InsertKeyword();  // the keyword list, as Insert Keyword (F2) shows it
        QVERIFY(Send(Probe(doc).sci(), Sci::SCI_AUTOCACTIVE));
        Enter();
        QCOMPARE(doc->Text(), QByteArray("for i = 1 to 10\r\n    Print\r\nnext"));
        QCOMPARE(Caret(), LineStart(1) + 9);
        // The next Enter breaks a line again, with the block's indentation.
        Enter();
        QCOMPARE(doc->Text(), QByteArray("for i = 1 to 10\r\n    Print\r\n    \r\nnext"));
    }

    void enterThatClosesAListAddsNothing()
    {
        doc = stage.NewCodeWindow("  if a then\r\n  x");
        Send(Probe(doc).sci(), Sci::SCI_DOCUMENTEND);
        Send(Probe(doc).sci(), Sci::SCI_AUTOCSETAUTOHIDE, 0);
        // A list whose only entry is "zzz", with auto-hide off so that text matching nothing
        // leaves it open.
        Probe(doc).sci()->SendScintilla(Sci::SCI_AUTOCSHOW, 0UL, "zzz");
        QTest::keyClicks(Probe(doc).sci(), " q");  // matches nothing; the list stays open
        QVERIFY(Send(Probe(doc).sci(), Sci::SCI_AUTOCACTIVE));
        // This Enter only closes the list: no line break, no indent and no "end if".
        Enter();
        QVERIFY(!Send(Probe(doc).sci(), Sci::SCI_AUTOCACTIVE));
        QCOMPARE(doc->Text(), QByteArray("  if a then\r\n  x q"));
    }

    void enterReleasedAloneAddsNothing()
    {
        // The release of an Enter pressed in another window (a dialog it closed) reaches the view.
        doc = stage.NewCodeWindow("for i = 1 to 3\r\n");
        Send(Probe(doc).sci(), Sci::SCI_DOCUMENTEND);
        // A release with no press before it in this view must not run the indenting or block
        // closing.
        QTest::keyRelease(Probe(doc).sci(), Qt::Key_Return);
        AfterRelease();
        QCOMPARE(doc->Text(), QByteArray("for i = 1 to 3\r\n"));
    }

    // In the split view Enter breaks the line but writes no "end if", unlike the main view.
    void enterInTheSplitViewDoesNothingMore()
    {
        doc = stage.NewCodeWindow("if a then");
        QTest::mouseClick(Probe(doc).cmdSplit(), Qt::LeftButton);
        Send(Probe(doc).sciSplit(), Sci::SCI_DOCUMENTEND);
        Enter(Probe(doc).sciSplit());
        QCOMPARE(doc->Text(), QByteArray("if a then\r\n"));
    }

    void enterAtTheEndOfALongFile()
    {
        // 40000 lines put the last line past 32,767. That last line is a bookmark comment holding
        // "function"; Enter marks it, indents the new line by 4 and writes no closer for the word
        // inside the comment.
        const int count = 40000;
        doc = stage.NewCodeWindow(NumberedLines(count - 1) + "\r\n    'bookmark: function x");
        EnterAtEndOf(count - 1);
        QCOMPARE(BookmarkedLines(doc), QList<int>({count - 1}));
        QCOMPARE(LineBytes(doc, count), QByteArray("    "));
        QCOMPARE(CaretLine(doc), count);
        QTest::keyClicks(Probe(doc).sci(), "do while y");
        Enter();
        QCOMPARE(LineBytes(doc, count + 2), QByteArray("    loop    "));
    }
};

QM_TEST_MAIN(tst_AutoIndent)
#include "tst_AutoIndent.moc"
