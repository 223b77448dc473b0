// The Edit and Edit Tools commands, run through their menu items on the active code window.
#include "editor/CodeWindowSupport.h"

#include "core/Ansi.h"
#include "editor/CodeWindows.h"
#include "editortools/frmFind.h"
#include "platform/InputBox.h"

#include <QAction>
#include <QFile>
#include <QQueue>

using namespace qm;
using namespace qm::test;

namespace {
// Looks up the menu action by its object name and triggers it as a click would. A name with no
// action fails the current test with that name as the message. QVERIFY2 returns only from this
// helper, so the caller keeps running after the test is already marked failed.
void Run(const QString& item)
{
    QAction* action = MainForm->Action(item);
    QVERIFY2(action, qPrintable(item));
    action->trigger();
}

// One data row per item in commandsNeedACodeWindow. Items also listed in kGuarded must report the
// missing code window, and the rest must stay silent.
const QStringList kEditItems = {
    "mnuEditUndo",   "mnuEditRedo",           "mnuEditCut",       "mnuEditCopy",       "mnuEditPaste",
    "mnuEditSelectAll", "mnuEditDelete",      "mnuEditClear",     "mnuEditFind",       "mnuEditFindAgain",
    "mnuLine",       "mnuEditComment",        "mnuEditInsertComments", "mnuEditInsert", "mnuEditSyntax",
    "mnuBookmarkToggle", "mnuBookmarkNext",   "mnuBookmarkPrev",  "mnuBookmarkClear"};
// The commands that tell the user when the active child is no code window.
const QStringList kGuarded = {"mnuEditUndo", "mnuEditRedo",   "mnuEditCut",   "mnuEditCopy",
                              "mnuEditPaste", "mnuEditSelectAll", "mnuEditDelete", "mnuEditClear",
                              "mnuEditFind", "mnuEditFindAgain", "mnuLine",      "mnuEditInsert"};
} // namespace

class tst_EditCommands : public CodeWindowFixture {
    Q_OBJECT
    CodeWindows& Windows() override { return MainForm->Windows(); }
    // The search state lives in the main form's window set, not in the test object, so it carries
    // over from one test to the next unless init resets it.
    static FindEngine& Finder() { return MainForm->Windows().Finder(); }

private slots:
    void initTestCase() { StartProgram(); }
    void init()
    {
        // Clears the shared search state before every test (no last text, no flags, search from
        // the start), so findAgain rows and the guard test never inherit an earlier search.
        Finder().SetLastFindText(QString());
        Finder().SetSearchFlags(0);
        Finder().SetFindFromStart(true);
    }
    void cleanup()
    {
        // The find dialog is looked up through Loaded and can outlive a test. Hiding it keeps a
        // dialog left open by findShowsTheDialogWithTheSelection from breaking the not-visible
        // check in commandsNeedACodeWindow.
        if (frmFind* dialog = frmFind::Loaded())
            dialog->hide();
        CloseAllWindows();
    }

    void commandsNeedACodeWindow_data()
    {
        QTest::addColumn<QString>("item");
        for (const QString& item : kEditItems)
            QTest::newRow(qPrintable(item)) << item;
    }
    void commandsNeedACodeWindow()
    {
        QFETCH(QString, item);
        Finder().SetLastFindText("ab");  // so that only the guard keeps Find Again from searching
        // Both scripted boxes record each call instead of showing modal UI. That lets the test
        // assert that no message box and no Go to Line prompt appeared.
        ScriptedMsgBox boxes;
        ScriptedInputBox input;

        // With no child window a command does nothing at all.
        CloseAllWindows();
        Run(item);
        QVERIFY(boxes.shown.isEmpty());

        // With another kind of child window active the guarded commands say so.
        auto* other = new QMdiSubWindow;
        // Closing this plain subwindow also deletes it, so it needs no explicit delete.
        other->setAttribute(Qt::WA_DeleteOnClose);
        MainForm->Windows().AddChild(other);
        // The plain subwindow must be the active child, so the commands meet a child that is not a
        // code window rather than no child at all.
        QCOMPARE(MainForm->ActiveForm(), other);
        // Queues the OK answer for the single critical box that a guarded command is expected to
        // show.
        boxes.answer(vbOK);
        Run(item);
        if (kGuarded.contains(item)) {
            QCOMPARE(boxes.shown.size(), 1);
            QCOMPARE(boxes.shown[0].text, QString("No code window is active!"));
            QCOMPARE(boxes.shown[0].style, int(vbCritical));
            QCOMPARE(boxes.shown[0].title, AppTitle);
        } else {
            QVERIFY(boxes.shown.isEmpty());
        }
        QVERIFY(input.shown.isEmpty());
        // Find must not show its dialog either. The dialog may exist, hidden, from an earlier
        // test, so only visibility is checked.
        QVERIFY(!frmFind::Loaded() || !frmFind::Loaded()->isVisible());
    }

    void editingCommands_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QByteArray>("result");
        // Anchor and caret both at 1 means no selection; Select All must widen it so that Delete
        // empties the text.
        QTest::newRow("select all and delete")
            << QByteArray("abc\r\ndef") << 1 << 1 << QStringList{"mnuEditSelectAll", "mnuEditDelete"} << QByteArray();
        QTest::newRow("delete the selection")
            << QByteArray("abcdef") << 1 << 3 << QStringList{"mnuEditDelete"} << QByteArray("adef");
        QTest::newRow("clear all without a question")
            << QByteArray("abc\r\ndef") << 2 << 2 << QStringList{"mnuEditClear"} << QByteArray();
        // Cut removes "hello " (offsets 0 to 6) and leaves the caret at 0, so the two pastes give
        // "hello hello world".
        QTest::newRow("cut, then paste twice")
            << QByteArray("hello world") << 0 << 6 << QStringList{"mnuEditCut", "mnuEditPaste", "mnuEditPaste"}
            << QByteArray("hello hello world");
        // Copy leaves the selection in place, so the first paste replaces it with the same bytes
        // and the second appends them. The byte comparison also checks that the non-ASCII byte
        // comes back unchanged.
        QTest::newRow("copy, then paste twice") << QByteArray("ab\xe9") << 0 << 3
                                                << QStringList{"mnuEditCopy", "mnuEditPaste", "mnuEditPaste"}
                                                << QByteArray("ab\xe9" "ab\xe9");
        QTest::newRow("undo") << QByteArray("abc") << 0 << 3 << QStringList{"mnuEditDelete", "mnuEditUndo"}
                              << QByteArray("abc");
        // Clear, undo and redo must end empty, so redo reapplies the whole clear.
        QTest::newRow("undo, then redo") << QByteArray("abc") << 0 << 3
                                         << QStringList{"mnuEditClear", "mnuEditUndo", "mnuEditRedo"} << QByteArray();
    }
    void editingCommands()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, anchor);
        QFETCH(int, caret);
        QFETCH(QStringList, items);
        QFETCH(QByteArray, result);
        Open(text);
        Select(anchor, caret);
        ScriptedMsgBox boxes;
        for (const QString& item : items)
            Run(item);
        QCOMPARE(doc->Text(), result);
        // No row may raise a message box, so Clear must empty the text without asking.
        QVERIFY(boxes.shown.isEmpty());
    }

    void findShowsTheDialogWithTheSelection()
    {
        Open("x = print y");
        Select(4, 9);
        // The main form must be active first so that the later check sees activation move to the
        // non-modal dialog; QTRY waits for the window system.
        MainForm->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), MainForm);
        Run("mnuEditFind");
        frmFind* dialog = frmFind::Loaded();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->isModal());
        QCOMPARE(dialog->parentWidget(), MainForm);
        QTRY_COMPARE(QApplication::activeWindow(), dialog);
        // Offsets 4 to 9 of "x = print y" select "print", which must seed the dialog's find box.
        QCOMPARE(dialog->cboFind->currentText(), QString("print"));
    }

    void findAgain_data()
    {
        QTest::addColumn<QString>("lastText");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QStringList>("messages");
        // The expected message is compared exactly, including the CR LF and the two blanks before
        // "found".
        const QString none("Searched to end of document.\r\nNo more instances of <zz>  found.");
        QTest::newRow("no earlier search does nothing") << "" << 1 << 1 << QStringList{};
        // The search starts at the caret (offset 1, inside the first "ab"), so the next hit is the
        // "ab" in "xab" at 4 to 6. It is selected with the caret at its start, hence anchor 6 and
        // caret 4.
        QTest::newRow("next match from the caret") << "ab" << 6 << 4 << QStringList{};
        // With no match, one message is shown and the caret ends at 0 rather than at its starting
        // offset 1.
        QTest::newRow("none left") << "zz" << 0 << 0 << QStringList{none};
    }
    void findAgain()
    {
        QFETCH(QString, lastText);
        QFETCH(int, anchor);
        QFETCH(int, caret);
        QFETCH(QStringList, messages);
        Open("ab xab ab");
        // Puts the caret inside the first "ab" so that a search from the caret must skip it.
        Send(Probe(doc).sci(), Sci::SCI_GOTOPOS, 1);
        Finder().SetLastFindText(lastText);
        ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        Run("mnuEditFindAgain");
        QCOMPARE(Anchor(), long(anchor));
        QCOMPARE(Caret(), long(caret));
        QStringList shown;
        for (const MsgBoxCall& c : boxes.shown)
            shown.append(c.text);
        QCOMPARE(shown, messages);
    }

    void goToLine_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("line");  // from 0
        QTest::newRow("digits then letters") << "12abc" << 11;
        QTest::newRow("blanks inside") << " 1 2 " << 11;
        QTest::newRow("half rounds down to even") << "2.5" << 1;
        QTest::newRow("half rounds up to even") << "3.5" << 3;
        QTest::newRow("over a half") << "6.51" << 6;
        QTest::newRow("exponent") << "1e3" << 999;
        QTest::newRow("exponent marked D") << "1 D3x" << 999;
        QTest::newRow("plus sign") << "+5" << 4;
        QTest::newRow("cancel") << "" << 0;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("negative") << "-7" << 0;
        QTest::newRow("no number") << "abc" << 0;
        QTest::newRow("past a 16-bit line") << "32768" << 32767;
        QTest::newRow("last line") << "40000" << 39999;
        QTest::newRow("past the end") << "40001" << 39999;
        QTest::newRow("past 32 bits") << "99999999999" << 39999;
        QTest::newRow("past a double") << "1e400" << 39999;
    }
    void goToLine()
    {
        QFETCH(QString, answer);
        QFETCH(int, line);
        // Static, so the 40000-line text is built once and shared by every row.
        static const QByteArray lines = NumberedLines(40000);
        Open(lines);
        PutCaretOnLine(doc, 20);
        ScriptedInputBox input;
        input.answers.enqueue(answer);
        ScriptedMsgBox boxes;
        Run("mnuLine");
        QCOMPARE(input.shown.size(), 1);
        QCOMPARE(input.shown[0].prompt, QString("Line number?"));
        QCOMPARE(input.shown[0].title, QString("Go to Line"));
        // The prompt always offers "1", whatever line the caret is on.
        QCOMPARE(input.shown[0].defaultText, QString("1"));
        QCOMPARE(CaretLine(doc), line);
        // Equal anchor and caret: the jump leaves no selection.
        QCOMPARE(Anchor(), Caret());
        QVERIFY(boxes.shown.isEmpty());
    }

    void blockComment_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QByteArray>("result");
        QTest::addColumn<int>("end");  // where the caret stands after: the end of the changed lines
        QTest::addColumn<bool>("readOnly");
        // Each line of seven is four bytes with its line end, so l2 starts at 8 and l5 at 20.
        const QByteArray seven("l0\r\nl1\r\nl2\r\nl3\r\nl4\r\nl5\r\nl6");
        const QByteArray sevenDone("l0\r\nl1\r\n'l2\r\n'l3\r\n'l4\r\nl5\r\nl6");
        QTest::newRow("comment before the indent") << QByteArray("    print x") << 6 << 6
                                                   << QByteArray("'    print x") << 12 << false;
        QTest::newRow("marker before the indent") << QByteArray("'    print x") << 6 << 6
                                                  << QByteArray("    print x") << 11 << false;
        QTest::newRow("marker after the indent") << QByteArray("    'print x") << 6 << 6
                                                 << QByteArray("    print x") << 11 << false;
        QTest::newRow("REM in capitals") << QByteArray("REM note") << 5 << 5 << QByteArray("note") << 4 << false;
        QTest::newRow("both markers") << QByteArray("'rem note") << 5 << 5 << QByteArray("note") << 4 << false;
        // The first line decides for the whole block: a marker there uncomments every line that
        // has one, and code there comments every line, even one already marked, as the ''b row
        // shows.
        QTest::newRow("first line a comment: every line uncommented")
            << QByteArray("'a\r\nb\r\nrem c") << 0 << 12 << QByteArray("a\r\nb\r\nc") << 7 << false;
        QTest::newRow("first line code: every line commented")
            << QByteArray("a\r\n'b") << 0 << 5 << QByteArray("'a\r\n''b") << 7 << false;
        // A first line starting with "rem" with no blank after it still picks uncommenting, yet
        // that line itself is left unchanged.
        QTest::newRow("rem without a blank still chooses uncomment")
            << QByteArray("remaining = 1\r\n'x") << 0 << 17 << QByteArray("remaining = 1\r\nx") << 16 << false;
        QTest::newRow("indented rem stays") << QByteArray("'a\r\n  rem x") << 0 << 11
                                            << QByteArray("a\r\n  rem x") << 10 << false;
        QTest::newRow("last line without a line end")
            << QByteArray("x\r\n'last line") << 5 << 5 << QByteArray("x\r\nlast line") << 12 << false;
        // Selecting 8 to 20 ends at the start of l5, so only l2 to l4 get a marker. The caret then
        // stands at 21, the end of "'l4": l2 grows to 8 to 11, l3 to 13 to 16, l4 to 18 to 21.
        QTest::newRow("drag to the start of a line leaves it out") << seven << 8 << 20 << sevenDone << 21 << false;
        // Ending the selection at offset 21, one column into l5, still leaves l5 out.
        QTest::newRow("drag to its second column too") << seven << 8 << 21 << sevenDone << 21 << false;
        QTest::newRow("drag upwards") << seven << 21 << 8 << sevenDone << 21 << false;
        // With no selection, only the caret's line changes; here offset 3 is the start of "b".
        QTest::newRow("caret at the start of a later line takes that line")
            << QByteArray("a\r\nb") << 3 << 3 << QByteArray("a\r\n'b") << 5 << false;
        QTest::newRow("caret at the top") << QByteArray("a\r\nb") << 0 << 0 << QByteArray("'a\r\nb") << 2 << false;
        QTest::newRow("empty lines get a marker")
            << QByteArray("a\r\n\r\nbb") << 0 << 7 << QByteArray("'a\r\n'\r\n'bb") << 10 << false;
        QTest::newRow("line feeds alone kept") << QByteArray("a\nb\nc") << 0 << 4 << QByteArray("'a\n'b\nc") << 5 << false;
        QTest::newRow("every byte kept") << QByteArray("x = \"\xe9\x01\" \t") << 0 << 0
                                         << QByteArray("'x = \"\xe9\x01\" \t") << 11 << false;
        // A read-only window keeps its text, and the caret stands where the lines began.
        QTest::newRow("read-only") << QByteArray("l0\r\nl1\r\nl2") << 5 << 6 << QByteArray("l0\r\nl1\r\nl2") << 4
                                   << true;
    }
    void blockComment()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, anchor);
        QFETCH(int, caret);
        QFETCH(QByteArray, result);
        QFETCH(int, end);
        QFETCH(bool, readOnly);
        Open(text);
        // Read-only is set before selecting, so the command meets a document it may not change.
        doc->Document().SetReadOnly(readOnly);
        Select(anchor, caret);
        Run("mnuEditComment");
        QCOMPARE(doc->Text(), result);
        QCOMPARE(Caret(), long(end));
        // Equal caret and anchor: after the command no selection is left, only a caret at the end
        // of the changed lines.
        QCOMPARE(Anchor(), long(end));
        // One edit: one undo brings the text back.
        Run("mnuEditUndo");
        QCOMPARE(doc->Text(), text);
        // A single undo must restore the text and leave nothing further to undo, which shows the
        // change was one undo step. The read-only row makes no edit, so it has nothing to undo
        // either.
        QVERIFY(!Send(Probe(doc).sci(), Sci::SCI_CANUNDO));
    }

    void insertProgrammersComments_data()
    {
        QTest::addColumn<QByteArray>("file");  // empty: no comments file
        QTest::addColumn<QByteArray>("inserted");
        QTest::newRow("no comments file") << QByteArray() << QByteArray("'no programmer's comments on file");
        // The file's final CR LF is not inserted.
        QTest::newRow("comments file") << QByteArray("' by \xe9mile\r\n' 2024\r\n") << QByteArray("' by \xe9mile\r\n' 2024");
    }
    void insertProgrammersComments()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, inserted);
        // The file is removed before each row and again afterwards, so a file from another row or
        // an earlier run cannot change the result.
        const QString path = DataFolder + "/comments.txt";
        QFile::remove(path);
        if (!file.isEmpty()) {
            QVERIFY(test::WriteFile(path, file));
        }
        Open("ab");
        // Offset 1 puts the caret between "a" and "b", so the insertion point is plain in the
        // expected "a" + inserted + "b".
        Send(Probe(doc).sci(), Sci::SCI_GOTOPOS, 1);
        Run("mnuEditInsertComments");
        QFile::remove(path);
        QCOMPARE(doc->Text(), "a" + inserted + "b");
        // The caret ends right after the inserted text, at 1 plus its length.
        QCOMPARE(Caret(), long(1 + inserted.size()));
    }

    void bookmarkMenu()
    {
        Open(NumberedLines(10));
        // Bookmark commands act from the caret's line, so each step first puts the caret on the
        // given line.
        const auto run = [this](const char* item, int line) {
            PutCaretOnLine(doc, line);
            Run(item);
        };
        run("mnuBookmarkToggle", 2);
        run("mnuBookmarkToggle", 7);
        QCOMPARE(BookmarkedLines(doc), (QList<int>{2, 7}));
        run("mnuBookmarkNext", 3);
        QCOMPARE(CaretLine(doc), 7);
        run("mnuBookmarkPrev", 5);
        QCOMPARE(CaretLine(doc), 2);
        run("mnuBookmarkToggle", 2);
        QCOMPARE(BookmarkedLines(doc), QList<int>{7});
        run("mnuBookmarkClear", 0);
        QCOMPARE(BookmarkedLines(doc), QList<int>{});
    }

    void syntaxHelpMenu_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("shownWhen");  // the editor's query for what the command opens
        QTest::newRow("syntax helper") << "mnuEditSyntax" << int(Sci::SCI_CALLTIPACTIVE);
        QTest::newRow("insert keyword") << "mnuEditInsert" << int(Sci::SCI_AUTOCACTIVE);
    }
    void syntaxHelpMenu()
    {
        QFETCH(QString, item);
        QFETCH(int, shownWhen);
        Open("print");
        // Offset 5 is the end of "print", just after the word.
        Send(Probe(doc).sci(), Sci::SCI_GOTOPOS, 5);
        Run(item);
        // A nonzero reply to the row's query means the call tip or the autocompletion list is
        // open.
        QVERIFY(Send(Probe(doc).sci(), unsigned(shownWhen)) != 0);
    }
};

QM_TEST_MAIN(tst_EditCommands)
#include "tst_EditCommands.moc"
