// Find and replace: the find engine on the active code window and the "Find and Replace" dialog.
#include "editor/CodeWindowStage.h"

#include "core/Ansi.h"
#include "editor/CodeWindows.h"
#include "editor/FindEngine.h"
#include "editortools/frmFind.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTimer>

using namespace qm;
using namespace qm::test;

namespace {
// The message Find shows after the last match of "ab", with the two spaces before "found" that the
// engine writes.
const QString kNotFoundAb = QStringLiteral("Searched to end of document.\r\nNo more instances of <ab>  found.");

// Message texts in the order the boxes were shown.
QStringList Texts(const QVector<MsgBoxCall>& calls)
{
    QStringList texts;
    for (const MsgBoxCall& c : calls)
        texts.append(c.text);
    return texts;
}
} // namespace

// Runs on a CodeWindowStage rather than the main window. frmFind keeps one loaded instance across
// tests, so cleanup only hides it; init resets the finder's flags, From Top option and last text,
// which all tests share, then opens an empty code window.
class tst_FindReplace : public CodeWindowFixture {
    Q_OBJECT
    CodeWindowStage stage;
    // Gives the fixture the stage's windows, so Open, doc, Select, Anchor and Caret work on the
    // stage's code window.
    CodeWindows& Windows() override { return stage.Windows(); }
    // Returns the loaded dialog or makes it, owned by the stage's window area.
    frmFind* Dialog() { return frmFind::Instance(&stage.Windows(), &stage.Area()); }
    FindEngine& Finder() { return stage.Windows().Finder(); }
    // nullptr when no code window is active; routinesWithoutACodeWindowReport relies on this to
    // reach the engine with nothing to search.
    QsciScintilla* ActiveView()
    {
        frmDocument* active = stage.Windows().Active();
        return active ? active->MainView() : nullptr;
    }
    CodeDocument* ActiveDocument()
    {
        frmDocument* active = stage.Windows().Active();
        return active ? &active->Document() : nullptr;
    }
    // Shows the dialog from the code windows' window, as the Edit menu does from the main window.
    void ShowDialog()
    {
        // The code windows are activated first, so the dialog's activation is a fresh one coming
        // from a code window, which is when it takes the selection or the last search text.
        ActivateCodeWindows();
        frmFind* dialog = Dialog();
        dialog->show();
        dialog->activateWindow();
        // QTRY_COMPARE waits until the window system reports the activation.
        QTRY_COMPARE(QApplication::activeWindow(), dialog);
    }
    void ActivateCodeWindows()
    {
        stage.Area().activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &stage.Area());
    }

    // Every match in turn, as the editor's own target search finds them stepping from each end.
    QList<int> EditorsOwnMatches(const QByteArray& text, int flags)
    {
        // Searches the target from `from` to the end, records the start and resumes at the
        // target's end, so matches do not overlap: "aa" in "aaaa" gives 0 and 2. A negative result
        // ends the list.
        QList<int> found;
        // The flags are the editor's own search flags: 2 whole word, 4 match case, 6 both, as the
        // data rows use them.
        Send(Probe(doc).sci(), Sci::SCI_SETSEARCHFLAGS, static_cast<unsigned long>(flags));
        const long length = Send(Probe(doc).sci(), Sci::SCI_GETLENGTH);
        for (long from = 0;;) {
            Send(Probe(doc).sci(), Sci::SCI_SETTARGETSTART, static_cast<unsigned long>(from));
            Send(Probe(doc).sci(), Sci::SCI_SETTARGETEND, static_cast<unsigned long>(length));
            const long p = Probe(doc).sci()->SendScintilla(Sci::SCI_SEARCHINTARGET, uintptr_t(text.size()), text.constData());
            if (p < 0)
                return found;
            found.append(int(p));
            from = Send(Probe(doc).sci(), Sci::SCI_GETTARGETEND);
        }
    }
    // The matches that Find visits from the top, one Find after another, until it finds no more.
    QList<int> FindInTurn(const QString& text)
    {
        QList<int> found;
        // From Top makes the first Find start at 0; Find itself clears the option, so the
        // following calls go on from the caret.
        Finder().SetFindFromStart(true);
        for (Finder().FindText(ActiveView(), text); Finder().FoundPos() >= 0; Finder().FindText(ActiveView(), text)) {
            found.append(int(Finder().FoundPos()));
            // Positions are byte offsets, so the selection's length is the ANSI length of the
            // text: "café" is 4 bytes. The list {-2} cannot equal an expected list, so a wrong
            // selection fails the compare.
            if (Anchor() != Finder().FoundPos() || Caret() != Finder().FoundPos() + ToAnsi(text).size())
                return {-2};  // the match is not what is selected
        }
        return found;
    }

private slots:
    void init()
    {
        Finder().SetSearchFlags(0);
        Finder().SetFindFromStart(true);
        Finder().SetLastFindText(QString());
        Open("");
    }
    void cleanup()
    {
        // Hidden, not deleted: the loaded instance stays for the following tests.
        if (frmFind* dialog = frmFind::Loaded())
            dialog->hide();
        stage.CloseAllWindows();
    }

    void dialogLoadsWithTheSearchState()
    {
        QVERIFY(!frmFind::Loaded());
        // 6 is 2 plus 4, so both option boxes must start ticked, and From Current rather than From
        // Top must be selected.
        Finder().SetSearchFlags(6);
        Finder().SetFindFromStart(false);
        frmFind* dialog = Dialog();
        QCOMPARE(dialog->windowTitle(), QString("Find and Replace"));
        QCOMPARE(dialog->parentWidget(), &stage.Area());
        // A modeless tool window with no minimise or maximise button.
        QVERIFY(dialog->windowFlags().testFlag(Qt::Tool));
        QVERIFY(!dialog->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!dialog->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!dialog->isModal());
        QVERIFY(dialog->Check1->isChecked());
        QVERIFY(dialog->Check2->isChecked());
        QVERIFY(dialog->optStart[1]->isChecked());
        QVERIFY(!dialog->optStart[0]->isChecked());
        // Placed at the parent's top-left corner.
        QCOMPARE(dialog->pos(), QPoint(0, 0));
        QCOMPARE(dialog->findChild<QComboBox*>("cboFind"), dialog->cboFind);
        QVERIFY(dialog->OKButton->isDefault());
    }

    // A window placed at a point is given its size before it is shown: a size that changes while
    // it is being shown makes a window manager place it by its inner corner, title bar off screen.
    void findWindowHasItsSizeBeforeItIsShown()
    {
        // Deleting any loaded dialog makes Dialog build a new one, whose size is the one it was
        // made with.
        delete frmFind::Loaded();
        frmFind* dialog = Dialog();
        QVERIFY(!dialog->isVisible());
        const QSize made = dialog->size();
        dialog->show();
        QCOMPARE(dialog->size(), made);
        QCOMPARE(dialog->pos(), QPoint(0, 0));
    }

    void findVisitsEveryMatchInTurn_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QList<int>>("matches");
        // Each row holds the text, the search text, the flags and every match start that Find must
        // visit.
        QTest::newRow("matches back to back") << QByteArray("ababab x ab") << "ab" << 0 << QList<int>{0, 2, 4, 9};
        // The search resumes after the previous match's end, so overlapping text counts once: 0
        // and 2, not 0, 1 and 2.
        QTest::newRow("overlapping text") << QByteArray("aaaa") << "aa" << 0 << QList<int>{0, 2};
        QTest::newRow("any case") << QByteArray("Print print PRINT") << "print" << 0 << QList<int>{0, 6, 12};
        QTest::newRow("match case") << QByteArray("Print print PRINT") << "print" << 4 << QList<int>{6};
        // "printer", "sprint" and "print$" are not whole words, leaving only 8 and 28.
        QTest::newRow("whole word") << QByteArray("printer print sprint print$ print") << "print" << 2
                                    << QList<int>{8, 28};
        QTest::newRow("whole word, match case")
            << QByteArray("Print print printer PRINT print") << "print" << 6 << QList<int>{6, 26};
        // With case matched, "cafe" does not match the form with byte E9; the two matches are at 0
        // and 10.
        QTest::newRow("bytes from 128 up") << QByteArray("caf\xe9 cafe caf\xe9") << QString("caf\u00e9") << 4
                                           << QList<int>{0, 10};
        // A match that ends the text is still found.
        QTest::newRow("at the very end") << QByteArray("x\r\nab") << "ab" << 0 << QList<int>{3};
        QTest::newRow("none") << QByteArray("abc") << "x" << 0 << QList<int>{};
    }
    void findVisitsEveryMatchInTurn()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, search);
        QFETCH(int, flags);
        QFETCH(QList<int>, matches);
        Open(text);
        Finder().SetSearchFlags(flags);
        ScriptedMsgBox boxes;
        // One OK for the message that ends each run.
        boxes.answer(vbOK);
        QCOMPARE(FindInTurn(search), matches);
        QCOMPARE(Finder().LastFindText(), search);
        // Find clears From Top once it has run.
        QVERIFY(!Finder().FindFromStart());
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].text,
                 "Searched to end of document.\r\nNo more instances of <" + search + ">  found.");
        QCOMPARE(boxes.shown[0].style, int(vbOKOnly));
        QCOMPARE(boxes.shown[0].title, AppTitle);
    }

    // The byte scan that speeds the search up must neither lose nor add a match of the editor's.
    void findAgreesWithTheEditorsOwnSearch_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("search");
        QTest::addColumn<int>("flags");
        // Bytes from 128 up with upper and lower forms exercise case folding beyond ASCII; each
        // row runs with all four flag combinations.
        const QByteArray accents("\xc9t\xe9 \xe9T\xc9 \xe9t\xe9 ETE \xc0\xe0 \xe0\xc0 \xff\x9f\xdf\xd7\xf7");
        // Signs, quotes, brackets and underscores around "print" test where whole-word matching
        // draws word edges.
        const QByteArray code("Print x$ : print$ = \"PRINT\" ' printed\r\nprint!x print? [print] Print_x\r\n");
        for (int flags : {0, 2, 4, 6}) {
            QTest::addRow("accents %d", flags) << accents << QByteArray("\xe9t\xe9") << flags;
            QTest::addRow("accent pair %d", flags) << accents << QByteArray("\xe0\xc0") << flags;
            QTest::addRow("code %d", flags) << code << QByteArray("print") << flags;
            QTest::addRow("code with sign %d", flags) << code << QByteArray("print$") << flags;
            QTest::addRow("punctuation %d", flags) << code << QByteArray("[print]") << flags;
        }
    }
    void findAgreesWithTheEditorsOwnSearch()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, search);
        QFETCH(int, flags);
        Open(text);
        const QList<int> expected = EditorsOwnMatches(search, flags);
        Finder().SetSearchFlags(flags);
        ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        // Find takes text, so the bytes are decoded from ANSI first; the finder must turn them
        // back into the same bytes.
        QCOMPARE(FindInTurn(FromAnsi(search)), expected);
    }

    void findFromTheCaretTakesAMatchRightThere()
    {
        Open("ab ab ab");
        Finder().SetFindFromStart(false);
        // The caret sits on the second match's start, and Find from the caret takes that match
        // rather than the next one.
        Send(Probe(doc).sci(), Sci::SCI_GOTOPOS, 3);
        Finder().FindText(ActiveView(), "ab");
        QCOMPARE(Finder().FoundPos(), 3L);
        QCOMPARE(Anchor(), 3L);
        QCOMPARE(Caret(), 5L);
    }

    void findFromTheTopSwitchesTheDialogToFromCurrent()
    {
        Open("xyz");
        frmFind* dialog = Dialog();
        // From Top is set before the dialog is shown, so the failed Find must switch the option on
        // screen.
        dialog->optStart[0]->setChecked(true);
        ShowDialog();
        Send(Probe(doc).sci(), Sci::SCI_GOTOPOS, 2);
        ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        Finder().FindText(ActiveView(), "ab");
        QCOMPARE(Finder().FoundPos(), -1L);
        QVERIFY(dialog->optStart[1]->isChecked());
        QVERIFY(!Finder().FindFromStart());
        QVERIFY(!dialog->isVisible());  // a failed Find hides the dialog
        // A failed Find leaves the caret where it was.
        QCOMPARE(Anchor(), 2L);
        QCOMPARE(Caret(), 2L);
        QCOMPARE(boxes.lastText(), kNotFoundAb);
    }

    void findAgainStepsFromMatchToMatchAndRoundToTheTop()
    {
        // The caret at 3 sits on the second match.
        Open("ab ab abab");
        Send(Probe(doc).sci(), Sci::SCI_GOTOPOS, 3);
        ShowDialog();
        ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        struct Step {
            long found;
            long anchor;
            long caret;
        };
        // A match at the caret, then matches back to back, then none: the caret goes to the top.
        const Step steps[] = {{3, 5, 3}, {6, 8, 6}, {8, 10, 8}, {-1, 0, 0}, {0, 2, 0}};
        for (const Step& step : steps) {
            Finder().FindAgain(ActiveView(), "ab");
            QCOMPARE(Finder().FoundPos(), step.found);
            QCOMPARE(Anchor(), step.anchor);
            QCOMPARE(Caret(), step.caret);
            QVERIFY(!Dialog()->isVisible());
        }
        QCOMPARE(Texts(boxes.shown), QStringList{kNotFoundAb});
        QVERIFY(Finder().FindFromStart());  // Find Again leaves Find's option alone
    }

    void replace_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QList<int>>("answers");  // to each "Replace?"
        QTest::addColumn<QByteArray>("result");
        QTest::addColumn<bool>("cancelled");
        // The selection's anchor and caret, the flags and replacement, the answer to each
        // "Replace?" in turn, the text afterwards, and whether Cancel ended the run.
        QTest::newRow("selected match replaced without a question")
            << QByteArray("x ab ab") << 2 << 4 << 0 << "cd" << QList<int>{vbYes} << QByteArray("x cd cd") << false;
        QTest::newRow("match selected from its end")
            << QByteArray("ab x") << 2 << 0 << 0 << "cd" << QList<int>{} << QByteArray("cd x") << false;
        // The selection is replaced whatever it holds.
        QTest::newRow("selection that is no match")
            << QByteArray("xy ab") << 0 << 2 << 0 << "cd" << QList<int>{vbYes} << QByteArray("cd cd") << false;
        // "abc" is replaced as selected; the "ab" after it is asked about and refused.
        QTest::newRow("selection longer than a match")
            << QByteArray("abc ab") << 3 << 0 << 0 << "cd" << QList<int>{vbNo} << QByteArray("cd ab") << false;
        QTest::newRow("selection in another case when case must match")
            << QByteArray("AB ab") << 0 << 2 << 4 << "cd" << QList<int>{vbYes} << QByteArray("cd cd") << false;
        // With nothing selected, the match at the caret is the first one asked about.
        QTest::newRow("match at the caret")
            << QByteArray("ab ab") << 0 << 0 << 0 << "cd" << QList<int>{vbYes, vbNo} << QByteArray("cd ab") << false;
        // No skips the first match, Yes replaces the second, and Cancel stops at the third, which
        // stays selected.
        QTest::newRow("no, yes, then cancel")
            << QByteArray("ab ab ab ab") << 0 << 0 << 0 << "x" << QList<int>{vbNo, vbYes, vbCancel}
            << QByteArray("ab x ab ab") << true;
        // The search goes on after the inserted text, so the "ab" inside "abab" is not found
        // again: two questions for two matches.
        QTest::newRow("replacement holding the text is not asked about again")
            << QByteArray("ab ab") << 0 << 0 << 0 << "abab" << QList<int>{vbYes, vbYes} << QByteArray("abab abab")
            << false;
        // Replacing the first "ab" of "abab" with "b" gives "bab"; the search resumes after that
        // "b", finds the "ab" at 1 and gives "bb".
        QTest::newRow("matches back to back")
            << QByteArray("abab") << 0 << 0 << 0 << "b" << QList<int>{vbYes, vbYes} << QByteArray("bb") << false;
    }
    void replace()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, anchor);
        QFETCH(int, caret);
        QFETCH(int, flags);
        QFETCH(QString, replacement);
        QFETCH(QList<int>, answers);
        QFETCH(QByteArray, result);
        QFETCH(bool, cancelled);
        Open(text);
        Select(anchor, caret);
        Finder().SetSearchFlags(flags);
        ShowDialog();
        ScriptedMsgBox boxes;
        for (int a : answers)
            boxes.answer(a);
        // A run that is not cancelled ends with "Text not found.", which needs one more answer.
        if (!cancelled)
            boxes.answer(vbOK);
        Finder().ReplaceText(ActiveDocument(), ActiveView(), "ab", replacement);
        QVERIFY(!Dialog()->isVisible());
        QCOMPARE(doc->Text(), result);
        // No box came that the script did not foresee, and every scripted answer was used.
        QVERIFY(boxes.unexpected.isEmpty());
        QVERIFY(boxes.answers.isEmpty());
        for (int i = 0; i < answers.size(); ++i) {
            QCOMPARE(boxes.shown[i].text, QString("Replace?"));
            QCOMPARE(boxes.shown[i].style, int(vbYesNoCancel | vbQuestion));
        }
        if (cancelled) {
            QCOMPARE(boxes.shown.size(), answers.size());
            // The anchor sits two bytes after the caret, at the end of the match asked about.
            QCOMPARE(Caret() - Anchor(), -2L);  // the match asked about stays selected
        } else {
            QCOMPARE(boxes.lastText(), QString("Text not found."));
            // A finished run leaves the first character selected.
            QCOMPARE(Anchor(), 0L);  // the first character selected
            QCOMPARE(Caret(), 1L);
        }
    }

    void replaceAll_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("fromStart");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QList<int>>("answers");  // to "Confirm each replacement?", then to each match
        QTest::addColumn<QByteArray>("result");
        QTest::addColumn<int>("count");  // -1: cancelled, no count shown
        // From Top ignores the caret at 5; the four matches include the two back to back in
        // "abab".
        QTest::newRow("every match from the top")
            << QByteArray("ab abab ab") << "ab" << "x" << 0 << true << 5 << QList<int>{vbNo} << QByteArray("x xx x")
            << 4;
        // Each inserted "aa" is skipped over, so its "a"s are not replaced again: three
        // replacements.
        QTest::newRow("replacement holding the text")
            << QByteArray("a a a") << "a" << "aa" << 0 << true << 0 << QList<int>{vbNo} << QByteArray("aa aa aa") << 3;
        // The search text lies in the replacement only from its third character, still inside the
        // inserted text, so it is skipped too.
        QTest::newRow("replacement holding the text from its third character")
            << QByteArray("ab ab") << "ab" << "xxab" << 0 << true << 0 << QList<int>{vbNo}
            << QByteArray("xxab xxab") << 2;
        // With flags 6, only whole "print" words in lower case are replaced.
        QTest::newRow("whole words in their case")
            << QByteArray("print printer Print print") << "print" << "PRINT" << 6 << true << 0 << QList<int>{vbNo}
            << QByteArray("PRINT printer Print PRINT") << 2;
        // From the caret at 3, the first "ab" stays.
        QTest::newRow("from the caret") << QByteArray("ab ab ab") << "ab" << "x" << 0 << false << 3
                                        << QList<int>{vbNo} << QByteArray("ab x x") << 2;
        // A caret at 0 takes the match right there.
        QTest::newRow("first character, from a caret at the top")
            << QByteArray("ab ab") << "ab" << "x" << 0 << false << 0 << QList<int>{vbNo} << QByteArray("x x") << 2;
        QTest::newRow("bytes from 128 up") << QByteArray("caf\xe9 caf\xe9") << QString("caf\u00e9") << QString("th\u00e9")
                                           << 4 << true << 0 << QList<int>{vbNo} << QByteArray("th\xe9 th\xe9") << 2;
        // Yes to confirming each, then Yes, No, Yes replaces the first and third matches.
        QTest::newRow("confirmed one by one")
            << QByteArray("ab ab ab") << "ab" << "x" << 0 << true << 0 << QList<int>{vbYes, vbYes, vbNo, vbYes}
            << QByteArray("x ab x") << 2;
        // Cancel at the first match replaces nothing and shows no closing messages.
        QTest::newRow("cancelled at the first question")
            << QByteArray("ab ab") << "ab" << "x" << 0 << true << 0 << QList<int>{vbYes, vbCancel}
            << QByteArray("ab ab") << -1;
        QTest::newRow("cancelled after a replacement")
            << QByteArray("ab ab") << "ab" << "x" << 0 << true << 0 << QList<int>{vbYes, vbYes, vbCancel}
            << QByteArray("x ab") << -1;
        QTest::newRow("nothing to replace")
            << QByteArray("xyz") << "ab" << "x" << 0 << true << 0 << QList<int>{vbNo} << QByteArray("xyz") << 0;
    }
    void replaceAll()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, search);
        QFETCH(QString, replacement);
        QFETCH(int, flags);
        QFETCH(bool, fromStart);
        QFETCH(int, caret);
        QFETCH(QList<int>, answers);
        QFETCH(QByteArray, result);
        QFETCH(int, count);
        Open(text);
        Send(Probe(doc).sci(), Sci::SCI_GOTOPOS, static_cast<unsigned long>(caret));
        Finder().SetSearchFlags(flags);
        Finder().SetFindFromStart(fromStart);
        ScriptedMsgBox boxes;
        for (int a : answers)
            boxes.answer(a);
        // A run that is not cancelled ends with the not-found message and the count, one OK each.
        if (count >= 0) {
            boxes.answer(vbOK);
            boxes.answer(vbOK);
        }
        Finder().ReplaceAll(ActiveDocument(), ActiveView(), search, replacement);
        QCOMPARE(doc->Text(), result);
        // Cancelled or not, a run leaves the caret at 0 with nothing selected, From Top cleared
        // and the search text remembered.
        QCOMPARE(Anchor(), 0L);
        QCOMPARE(Caret(), 0L);
        QVERIFY(!Finder().FindFromStart());
        QCOMPARE(Finder().LastFindText(), search);
        QVERIFY(boxes.unexpected.isEmpty());
        QVERIFY(boxes.answers.isEmpty());
        QCOMPARE(boxes.shown[0].text, QString("Confirm each replacement?"));
        QCOMPARE(boxes.shown[0].title, QString("Confirm?"));
        QCOMPARE(boxes.shown[0].style, int(vbYesNo | vbQuestion));
        // The boxes after the first, up to the answers' count, are the per-match questions; with
        // No to the first question there are none.
        for (int i = 1; i < answers.size(); ++i) {
            QCOMPARE(boxes.shown[i].text, QString("Replace this selection?"));
            QCOMPARE(boxes.shown[i].title, QString("Replace?"));
            QCOMPARE(boxes.shown[i].style, int(vbYesNoCancel | vbQuestion));
        }
        if (count >= 0) {
            // The not-found message comes second to last, just before the count.
            const MsgBoxCall& notFound = boxes.shown[boxes.shown.size() - 2];
            QCOMPARE(notFound.text, "Searched to end of document.\r\nNo more instances of <" + search + ">  found.");
            const MsgBoxCall& finished = boxes.shown.last();
            QCOMPARE(finished.text, "Number of replacements made:  " + QString::number(count));
            QCOMPARE(finished.title, QString("Finished"));
            QCOMPARE(finished.style, int(vbInformation));
        } else {
            QCOMPARE(boxes.shown.size(), answers.size());
        }
        // The whole run is one undo step.
        Send(Probe(doc).sci(), Sci::SCI_UNDO);
        QCOMPARE(doc->Text(), text);
        // Nothing is left to undo after one undo, so all the replacements formed a single action.
        QVERIFY(!Send(Probe(doc).sci(), Sci::SCI_CANUNDO));
    }

    // Replace All asks its question before it reaches for the editor.
    void routinesWithoutACodeWindowReport_data()
    {
        // 0 to 3 pick Find, Find Again, Replace and Replace All in the switch below.
        QTest::addColumn<int>("routine");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("find") << 0 << QStringList{"Error in Find Procedure!"};
        QTest::newRow("find again") << 1 << QStringList{"Error in Find Procedure!"};
        QTest::newRow("replace") << 2 << QStringList{"Error Replacing Text!"};
        QTest::newRow("replace all") << 3 << QStringList{"Confirm each replacement?", "Error Replacing Text!"};
    }
    void routinesWithoutACodeWindowReport()
    {
        QFETCH(int, routine);
        QFETCH(QStringList, messages);
        // With every window closed, the view and document helpers return nullptr.
        stage.CloseAllWindows();
        QVERIFY(!stage.Windows().ActiveChild());
        ScriptedMsgBox boxes;
        // Two answers are queued, enough for Replace All's question and its error box.
        boxes.answer(vbNo);
        boxes.answer(vbOK);
        switch (routine) {
        case 0: Finder().FindText(ActiveView(), "ab"); break;
        case 1: Finder().FindAgain(ActiveView(), "ab"); break;
        case 2: Finder().ReplaceText(ActiveDocument(), ActiveView(), "ab", "x"); break;
        default: Finder().ReplaceAll(ActiveDocument(), ActiveView(), "ab", "x"); break;
        }
        QCOMPARE(Texts(boxes.shown), messages);
        QCOMPARE(boxes.shown.last().style, int(vbCritical));
        // FoundPos stays -1 when there is no window.
        QCOMPARE(Finder().FoundPos(), -1L);
    }

    void activationTakesTheSelectionOrElseTheLastSearch()
    {
        // Bytes 5 to 9 are "café", the é being the single byte E9.
        Open("x = \"caf\xe9\" + y");
        Finder().SetLastFindText("earlier");
        Select(5, 9);
        ShowDialog();
        frmFind* dialog = Dialog();
        const QString selected("caf\u00e9");
        // The selection is decoded from ANSI, put into the box selected whole, made the last
        // search text and added to the history.
        QCOMPARE(dialog->cboFind->currentText(), selected);
        QCOMPARE(dialog->cboFind->lineEdit()->selectedText(), selected);
        QCOMPARE(Finder().LastFindText(), selected);
        QVERIFY(dialog->cboFind->findText(selected, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0);

        // Coming back to it adds the text to the history only once.
        const int items = dialog->cboFind->count();
        ActivateCodeWindows();
        dialog->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), dialog);
        QCOMPARE(dialog->cboFind->count(), items);

        // With nothing selected the box shows the last search text.
        ActivateCodeWindows();
        // An empty selection at 2.
        Select(2, 2);
        dialog->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), dialog);
        // The box falls back to the last search text, which the first activation set to the
        // selection.
        QCOMPARE(dialog->cboFind->currentText(), selected);
        QCOMPARE(dialog->cboFind->lineEdit()->selectedText(), selected);
    }

    void historyKeepsEachTextOnceWithCaseCounting()
    {
        Open("ab Ab");
        ShowDialog();
        frmFind* dialog = Dialog();
        dialog->cboFind->clear();
        ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        // "ab" and "Ab" are kept apart because case counts; the second "ab" adds nothing.
        for (const char* text : {"ab", "Ab", "ab"}) {
            dialog->cboFind->setEditText(text);
            QTest::mouseClick(dialog->OKButton, Qt::LeftButton);
        }
        QCOMPARE(Items(dialog->cboFind), (QStringList{"ab", "Ab"}));
    }

    // The box completes nothing from its history: Enter searches what was typed.
    void typedTextIsSearchedAsTyped_data()
    {
        QTest::addColumn<QString>("earlier");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<int>("found");
        // An earlier "foo bar" would complete "foo" if the box completed; the typed "foo" is
        // searched and, with case ignored, matches "FOO" at 0.
        QTest::newRow("start of a longer entry") << "foo bar" << false << 0;
        // With case matched, a completion to "FOO" would find 0; the typed "foo" finds 4.
        QTest::newRow("entry in another case") << "FOO" << true << 4;
    }
    void typedTextIsSearchedAsTyped()
    {
        QFETCH(QString, earlier);
        QFETCH(bool, matchCase);
        QFETCH(int, found);
        Open("FOO foo bar");
        ShowDialog();
        frmFind* dialog = Dialog();
        dialog->cboFind->clear();
        dialog->cboFind->addItem(earlier);
        dialog->Check1->setChecked(matchCase);
        dialog->optStart[0]->setChecked(true);
        dialog->cboFind->clearEditText();
        QTest::keyClicks(dialog->cboFind, "foo");
        QCOMPARE(dialog->cboFind->currentText(), QString("foo"));
        QTest::keyClick(dialog->cboFind, Qt::Key_Return);
        QCOMPARE(Finder().LastFindText(), QString("foo"));
        QCOMPARE(Finder().FoundPos(), long(found));
    }

    void findButtonTakesTheOptions_data()
    {
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("found");
        // In "PRINTS Print prints print" the candidates start at 0, 7, 13 and 20; each option set
        // finds the first one it allows.
        QTest::newRow("neither") << false << false << 0 << 0;
        QTest::newRow("whole word") << false << true << 2 << 7;
        QTest::newRow("case") << true << false << 4 << 13;
        QTest::newRow("both") << true << true << 6 << 20;
    }
    void findButtonTakesTheOptions()
    {
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWord);
        QFETCH(int, flags);
        QFETCH(int, found);
        Open("PRINTS Print prints print");
        // The caret at 25 is the text's end, so only From Top can find anything.
        Send(Probe(doc).sci(), Sci::SCI_GOTOPOS, 25);
        ShowDialog();
        frmFind* dialog = Dialog();
        dialog->Check1->setChecked(matchCase);
        dialog->Check2->setChecked(wholeWord);
        dialog->optStart[0]->setChecked(true);
        dialog->cboFind->setEditText("print");
        QTest::keyClick(dialog->cboFind->lineEdit(), Qt::Key_Return);  // Enter presses Find
        QCOMPARE(Finder().SearchFlags(), flags);
        QCOMPARE(Finder().FoundPos(), long(found));
        QCOMPARE(Anchor(), long(found));
        QCOMPARE(Caret(), long(found + 5));
        // After the Find, the dialog's option shows From Current.
        QVERIFY(dialog->optStart[1]->isChecked());
        QVERIFY(dialog->isVisible());  // a Find that succeeds leaves the dialog open
    }

    void buttonsRefuseMissingTexts_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("message");
        // The search text is checked before the replacement: with both empty, the message is about
        // the search text.
        QTest::newRow("find, no text") << "OKButton" << "" << "x" << "No text specified!";
        QTest::newRow("replace, no text") << "cmdReplace" << "" << "x" << "No text specified!";
        QTest::newRow("replace, no replacement") << "cmdReplace" << "ab" << "" << "No replacement text specified!";
        QTest::newRow("replace all, no text") << "cmdReplaceAll" << "" << "" << "No text specified!";
        QTest::newRow("replace all, no replacement")
            << "cmdReplaceAll" << "ab" << "" << "No replacement text specified!";
    }
    void buttonsRefuseMissingTexts()
    {
        QFETCH(QString, button);
        QFETCH(QString, search);
        QFETCH(QString, replacement);
        QFETCH(QString, message);
        Open("ab ab");
        Select(0, 2);
        ShowDialog();
        frmFind* dialog = Dialog();
        dialog->cboFind->setEditText(search);
        dialog->Text2->setText(replacement);
        ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        // The button is found by the object name given in the row.
        QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
        QCOMPARE(Texts(boxes.shown), QStringList{message});
        QCOMPARE(boxes.shown[0].style, int(vbExclamation));
        // A refused button changes neither the text nor the selection, and the dialog stays up.
        QCOMPARE(doc->Text(), QByteArray("ab ab"));
        QCOMPARE(Anchor(), 0L);
        QCOMPARE(Caret(), 2L);
        QVERIFY(dialog->isVisible());
    }

    // A message box of the dialog's own takes the activation away and gives it back; that is no
    // fresh activation, so what the user typed stays in the box.
    void ownMessageKeepsTheTypedText()
    {
        Open("ab ab");
        Finder().SetLastFindText("earlier");
        ShowDialog();
        frmFind* dialog = Dialog();
        dialog->cboFind->setEditText("typed");
        dialog->Text2->clear();
        QVector<MsgBoxCall> shown;
        // The responder shows and activates another window, as a real message box takes the
        // activation from the dialog.
        SetMsgBoxResponder([&](const MsgBoxCall& call) {
            shown.append(call);
            QWidget box;
            box.show();
            box.activateWindow();
            // QTRY_COMPARE returns from its function on failure, so it runs in a lambda returning
            // void, while the responder itself returns an int.
            [&] { QTRY_COMPARE(QApplication::activeWindow(), &box); }();
            return int(vbOK);
        });
        // Replace with an empty replacement shows the single "No replacement text specified!" box.
        QTest::mouseClick(dialog->cmdReplace, Qt::LeftButton);
        SetMsgBoxResponder({});
        QCOMPARE(shown.size(), 1);
        dialog->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), dialog);
        // The reactivation after the box is not a fresh one, so "typed" is not replaced by
        // "earlier".
        QCOMPARE(dialog->cboFind->currentText(), QString("typed"));
    }

    // What assistive technology reads of the code window once Replace has ended: the first character
    // selected.
    void replaceButtonEndsWithTheFirstCharacterSelected()
    {
        Open("ab cd ab");
        ShowDialog();
        frmFind* dialog = Dialog();
        dialog->cboFind->setEditText("ab");
        dialog->Text2->setText("x");
        ScriptedMsgBox boxes;
        // Yes to each of the two matches, then OK for "Text not found.".
        boxes.answer(vbYes);
        boxes.answer(vbYes);
        boxes.answer(vbOK);
        QTest::mouseClick(dialog->cmdReplace, Qt::LeftButton);
        QCOMPARE(doc->Text(), QByteArray("x cd x"));
        QCOMPARE(boxes.lastText(), QString("Text not found."));
        // What assistive technology reads: one selection, from 0 to 1.
        QAccessibleInterface* view = QAccessible::queryAccessibleInterface(ActiveView());
        QVERIFY(view && view->textInterface());
        QCOMPARE(view->textInterface()->selectionCount(), 1);
        int start = -1;
        int end = -1;
        view->textInterface()->selection(0, &start, &end);
        QCOMPARE(start, 0);
        QCOMPARE(end, 1);
    }

    // The code window closed under Replace's question (assistive technology reaches its Close past
    // the box): the window goes once the question has returned, and No ends the replacing.
    void windowClosedUnderTheReplaceQuestion()
    {
        Open("ab cd ab");
        ShowDialog();
        frmFind* dialog = Dialog();
        dialog->cboFind->setEditText("ab");
        dialog->Text2->setText("x");
        // The guarded pointer becomes null once the window is deleted.
        QPointer<frmDocument> window = doc;
        QStringList asked;
        bool closedWhileUp = false;
        SetMsgBoxResponder([&](const MsgBoxCall& call) {
            asked << call.text;
            // The question in a modal loop, as the box has one.
            QDialog question;
            // Once the question is up, the window is closed under it; 50 ms later the timer
            // records whether the window is hidden but not yet deleted, then rejects the question.
            OnModal<QDialog>([&](QDialog* up) {
                window->close();
                QTimer::singleShot(50, up, [&, up] {
                    closedWhileUp = window && window->isHidden();
                    up->reject();
                });
            });
            question.exec();
            return int(vbNo);
        });
        // Whichever way the test is left, the guard calls FailUnscriptedMsgBox to end this
        // responder.
        const auto scripted = qScopeGuard([] { FailUnscriptedMsgBox(); });
        QTest::mouseClick(dialog->cmdReplace, Qt::LeftButton);
        QCOMPARE(asked, QStringList{"Replace?"});
        QVERIFY(closedWhileUp);
        // The window is deleted only after the question has returned; QTRY waits for that.
        QTRY_VERIFY(!window);
        // doc is cleared so the fixture does not reach the deleted window.
        doc = nullptr;
    }

    void replaceAllButtonStartsAtTheSelectedText()
    {
        Open("ab ab ab");
        Finder().SetFindFromStart(false);
        // Select(5, 3) selects the second "ab" from its end; From Current makes Replace All start
        // there, so the first "ab" stays.
        Select(5, 3);
        ShowDialog();
        frmFind* dialog = Dialog();
        dialog->cboFind->setEditText("ab");
        dialog->Text2->setText("x");
        ScriptedMsgBox boxes;
        // No to "Confirm each replacement?", then OK to the not-found message and to the count.
        boxes.answer(vbNo);
        boxes.answer(vbOK);
        boxes.answer(vbOK);
        QTest::mouseClick(dialog->cmdReplaceAll, Qt::LeftButton);
        QCOMPARE(doc->Text(), QByteArray("ab x x"));
        QCOMPARE(boxes.lastText(), QString("Number of replacements made:  2"));
        QVERIFY(!dialog->isVisible());
    }

    void cancelEscapeAndCloseHideTheDialog_data()
    {
        // 0 clicks Cancel, 1 presses Escape in the box's line edit, and 2 closes the window.
        QTest::addColumn<int>("how");
        QTest::newRow("cancel button") << 0;
        QTest::newRow("escape") << 1;
        QTest::newRow("close box") << 2;
    }
    void cancelEscapeAndCloseHideTheDialog()
    {
        QFETCH(int, how);
        ShowDialog();
        frmFind* dialog = Dialog();
        dialog->cboFind->setEditText("kept");
        switch (how) {
        case 0: QTest::mouseClick(dialog->CancelButton, Qt::LeftButton); break;
        case 1: QTest::keyClick(dialog->cboFind->lineEdit(), Qt::Key_Escape); break;
        default: dialog->close(); break;
        }
        QVERIFY(!dialog->isVisible());
        // Hiding keeps the same instance loaded.
        QCOMPARE(frmFind::Loaded(), dialog);
        // Focus goes back to the code window's editor.
        QTRY_COMPARE(QApplication::focusWidget(), Probe(doc).sci());
    }
};

QM_TEST_MAIN(tst_FindReplace)
#include "tst_FindReplace.moc"
