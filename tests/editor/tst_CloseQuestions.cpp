// The questions a code window asks as it closes: the update comment and whether to save.
#include "TestEnv.h"
#include "editor/CodeWindowSupport.h"

#include "editor/DocumentFiles.h"
#include "editor/UpdateComments.h"
#include "platform/InputBox.h"

#include <QAction>
#include <QDate>
#include <QFile>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QTemporaryDir>

using namespace qm;
using namespace qm::test;

namespace {
// Builds the date text every expected update block carries: today's date in the default locale's
// short format, so the expectations follow whatever locale the test runs under.
QString Today()
{
    return QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
}

} // namespace

// Drives the close path of code windows through scripted message boxes, input boxes and file
// dialogs, which record each prompt they show and answer from queued replies; every file a test
// writes goes into the temporary folder, removed when the object is destroyed.
class tst_CloseQuestions : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    // A modified code window holding "print 1", of the file `path`; an empty one: untitled.
    frmDocument* ModifiedWindow(const QString& path)
    {
        // With no text given the window starts empty, so the text added below is the only text it
        // holds.
        frmDocument* doc = NewCodeWindow();
        if (path.isEmpty())
            doc->Document().SetUntitled();
        else
            doc->Document().SetFilePath(path);
        // Typing through the editor component is what marks the document modified; a window made
        // with its text passed in stays unmodified, as the no-question test relies on. The length
        // 7 is exactly the bytes of "print 1".
        Probe(doc).sci()->SendScintilla(Sci::SCI_ADDTEXT, 7UL, "print 1");
        return doc;
    }

private slots:
    void initTestCase()
    {
        // The folder must exist before any test writes into it; the program is started once for
        // every test.
        QVERIFY(dir.isValid());
        StartProgram();
    }
    void init()
    {
        // Runs before each test function: the save question is asked and no update comment is
        // requested unless a test turns that on.
        CurrentOptions.QuitQuery = true;
        CurrentOptions.UpdateSave = false;
    }
    // Closes the windows a test leaves open, such as those a failed write keeps, so they do not
    // carry into the next test.
    void cleanup() { CloseAllWindows(); }

    // The block goes after the leading run of include lines, and a blank line separates it from
    // them. Case and leading spaces do not matter, and a line with the include comment after code
    // also counts. A last include line with no line ending gets one. A cancelled comment still
    // inserts a block, with an empty comment line.
    void updateBlockGoesBelowTheIncludeLines_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QByteArray>("before");  // the text in front of the block
        QTest::addColumn<QByteArray>("after");   // the text behind it
        QTest::newRow("no include lines") << QByteArray("print 1\r\nend") << "fixed it" << QByteArray()
                                          << QByteArray("print 1\r\nend");
        QTest::newRow("two include lines") << QByteArray("'include a.bas\r\n  'INCLUDE b.bas\r\nprint 1") << "more"
                                           << QByteArray("'include a.bas\r\n  'INCLUDE b.bas\r\n\r\n")
                                           << QByteArray("print 1");
        QTest::newRow("include mentioned inside a line") << QByteArray("x = 1 'include later\r\nend") << "c"
                                                         << QByteArray("x = 1 'include later\r\n\r\n")
                                                         << QByteArray("end");
        QTest::newRow("every line an include line") << QByteArray("'include a.bas") << "c"
                                                    << QByteArray("'include a.bas\r\n") << QByteArray();
        QTest::newRow("empty document") << QByteArray() << "c" << QByteArray() << QByteArray();
        QTest::newRow("cancelled comment") << QByteArray("end") << QString() << QByteArray() << QByteArray("end");
    }
    void updateBlockGoesBelowTheIncludeLines()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, comment);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        ScriptedInputBox input;
        input.answers.enqueue(comment);
        // Text passed in at creation leaves the window unmodified, so the modified check below
        // shows that inserting the block alone sets it.
        frmDocument* doc = NewCodeWindow(text);
        // Called directly, with no close around it: it asks exactly one input box and inserts the
        // block, but saves nothing.
        MainForm->Windows().DoUpdateSave(doc->Document());
        QCOMPARE(input.shown.size(), 1);
        QCOMPARE(input.shown[0].prompt, QString("Add comments for this update:"));
        QCOMPARE(input.shown[0].title, QString("Update Comments"));
        // For the comment "fixed it" this gives "'Last Update: <date>\r\n' fixed it\r\n\r\n"; the
        // comment is taken as Latin-1 bytes.
        const QByteArray block = "'Last Update: " + Today().toLatin1() + "\r\n' " + comment.toLatin1() + "\r\n\r\n";
        QCOMPARE(doc->Text(), before + block + after);
        QVERIFY(doc->IsModified());
    }

    // A reload puts the file's text in without the update comment an earlier close wrote, so the
    // next close asks for one again.
    void reloadTakesTheUpdateCommentAway()
    {
        // With update comments on, the later close asks for a comment before its save question.
        CurrentOptions.UpdateSave = true;
        const QString path = dir.filePath("updated.bas");
        // The file ends in a line ending; loading drops it, which is why the reloaded text is
        // "print 1" alone.
        QVERIFY(test::WriteFile(path, "print 1\r\n"));
        frmDocument* doc = NewCodeWindow();
        QVERIFY(LoadAFile(path, doc->Document()));
        doc->Document().SetFilePath(path);
        ScriptedInputBox input;
        input.answers.enqueue("first");
        // Inserts the "first" block in the window only; the file on disk keeps its plain text.
        MainForm->Windows().DoUpdateSave(doc->Document());
        // The reload replaces the whole text, block included, with what is on disk.
        QVERIFY(LoadAFile(path, doc->Document()));
        QCOMPARE(doc->Text(), QByteArray("print 1"));
        input.answers.enqueue("second");
        ScriptedMsgBox boxes;
        boxes.answer(vbYes);
        QVERIFY(doc->close());
        // One prompt came before the reload and one at the close: the reload left no record that a
        // comment was already written.
        QCOMPARE(input.shown.size(), 2);
        QCOMPARE(boxes.shown.size(), 1);
        QVERIFY(test::ReadFile(path).contains("' second\r\n"));
    }

    void updateBlockText()
    {
        // The third argument decides whether a leading blank line comes first. The "é" is written
        // as the single byte 0xE9, its Latin-1 encoding, and an empty comment still leaves the "'
        // " line.
        QCOMPARE(UpdateBlock("1/2/03", "caf\u00e9", true), QByteArray("'Last Update: 1/2/03\r\n' caf\xe9\r\n\r\n"));
        QCOMPARE(UpdateBlock("1/2/03", "", false), QByteArray("\r\n'Last Update: 1/2/03\r\n' \r\n\r\n"));
    }

    void closeAsksToSave_data()
    {
        // A path in the "missing" folder cannot be written, so those rows expect the close to fail
        // and an error box to follow. An empty answer from Save As means the dialog was cancelled.
        QTest::addColumn<QString>("path");       // "<dir>" stands for the test folder; empty: untitled
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("chosenPath");  // the Save As dialog's answer; null: no dialog
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("written");     // the file that must hold the text; empty: none
        QTest::newRow("named, yes") << "<dir>/a.bas" << "Save <dir>/a.bas before closing?" << int(vbYes) << QString()
                                    << true << "<dir>/a.bas";
        QTest::newRow("named, no") << "<dir>/b.bas" << "Save <dir>/b.bas before closing?" << int(vbNo) << QString()
                                   << true << "";
        QTest::newRow("named, yes, write fails") << "<dir>/missing/c.bas" << "Save <dir>/missing/c.bas before closing?"
                                                 << int(vbYes) << QString() << false << "";
        QTest::newRow("untitled, yes") << "" << "Save before closing?" << int(vbYes) << "<dir>/d.bas"
                                       << true << "<dir>/d.bas";
        QTest::newRow("untitled, no") << "" << "Save before closing?" << int(vbNo) << QString() << true
                                      << "";
        QTest::newRow("untitled, yes, dialog cancelled") << "" << "Save before closing?" << int(vbYes)
                                                         << "" << false << "";
        QTest::newRow("untitled, yes, write fails") << "" << "Save before closing?" << int(vbYes)
                                                    << "<dir>/missing/f.bas" << false << "";
    }
    void closeAsksToSave()
    {
        QFETCH(QString, path);
        QFETCH(QString, question);
        QFETCH(int, answer);
        QFETCH(QString, chosenPath);
        QFETCH(bool, closes);
        QFETCH(QString, written);
        // Takes its string by value, so the row's own data stays unchanged for the checks that
        // still test for "missing".
        const auto inDir = [&](QString s) { return s.replace("<dir>", dir.path()); };
        ScriptedMsgBox boxes;
        ScriptedFileDialog dialogs;
        // Two answers are always queued: the reply to the question, then OK for the error report.
        // The box count at the end shows the OK is only used when a write fails.
        boxes.answer(answer);
        boxes.answer(vbOK);  // a failed write is reported
        if (!chosenPath.isNull())
            dialogs.answer(inDir(chosenPath));

        // The QPointer turns null if the window is deleted on closing, so the checks below can
        // tell whether it survived.
        QPointer<frmDocument> doc = ModifiedWindow(inDir(path));
        QCOMPARE(doc->close(), closes);
        // value(0) gives an empty entry when no box was shown, so this compare fails instead of
        // indexing past the end.
        QCOMPARE(boxes.shown.value(0).text, inDir(question));
        QCOMPARE(boxes.shown[0].style, vbYesNo | vbQuestion);
        QCOMPARE(boxes.shown[0].title, AppTitle);
        if (chosenPath.isNull()) {
            QVERIFY(dialogs.shown.isEmpty());
        } else {
            QCOMPARE(dialogs.shown.size(), 1);
            QCOMPARE(dialogs.shown[0].kind, FileDialogRequest::Save);
            QCOMPARE(dialogs.shown[0].title, QString("Save As"));
            QCOMPARE(dialogs.shown[0].filter, QString("VUVAR Code (*.bas)(*.bak)|*.bas;(*.bak)"));
            QCOMPARE(dialogs.shown[0].fileName, QString());
        }
        if (!written.isEmpty()) {
            QCOMPARE(test::ReadFile(inDir(written)), QByteArray("print 1\r\n"));
            // A successful save puts the written file at the head of the recent list.
            QCOMPARE(MainForm->Windows().Documents().Recent().At(0), inDir(written));
        }
        if (!closes) {
            // The work stays: the window is open with its text, still unsaved.
            QVERIFY(doc);
            QVERIFY(doc->isVisible());
            QCOMPARE(doc->Text(), QByteArray("print 1"));
            QVERIFY(doc->IsModified());
            // While a window with unsaved work stays open, the Edit menu stays enabled.
            QVERIFY(MainForm->Menu("mnuEdit")->menuAction()->isEnabled());
        }
        // Past the question, only a failed write shows a box, its own report.
        const bool writeFailed = path.contains("missing") || chosenPath.contains("missing");
        QCOMPARE(boxes.shown.size(), writeFailed ? 2 : 1);
        if (writeFailed)
            QCOMPARE(boxes.shown[1].title, QString("Error Saving File"));
    }

    // On the real box, Escape does not answer the save question: only Yes or No does.
    void escapeLeavesTheSaveQuestionUp()
    {
        const QString path = dir.filePath("n.bas");
        QPointer<frmDocument> doc = ModifiedWindow(path);
        // Clearing the responder lets the real QMessageBox appear, handled by the callback below
        // when it goes modal.
        SetMsgBoxResponder({});
        OnModal<QMessageBox>([&](QMessageBox* box) {
            QCOMPARE(box->text(), "Save " + path + " before closing?");
            // Escape goes to the focused button when there is one, so it reaches the box the way a
            // keypress would.
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Escape);
            QVERIFY(box->isVisible());
            // Answering Yes ends the modal loop; the close then saves to the named file.
            box->button(QMessageBox::Yes)->click();
        });
        QVERIFY(doc->close());
        FailUnscriptedMsgBox();
        QCOMPARE(test::ReadFile(path), QByteArray("print 1\r\n"));
        // The box took the activation away; the main window gets it back for the tests after.
        QVERIFY(test::ActivateWindow(MainForm));
    }

    // Neither row shows a box or an input prompt. With the question off, no update comment is
    // asked for either, even though update comments are on.
    void noQuestionWhenNotAskedOrNothingChanged_data()
    {
        QTest::addColumn<bool>("quitQuery");
        QTest::addColumn<bool>("updateSave");
        QTest::addColumn<bool>("modified");
        QTest::newRow("question off, update comments on, modified") << false << true << true;
        QTest::newRow("question on, unmodified") << true << false << false;
    }
    void noQuestionWhenNotAskedOrNothingChanged()
    {
        QFETCH(bool, quitQuery);
        QFETCH(bool, updateSave);
        QFETCH(bool, modified);
        CurrentOptions.QuitQuery = quitQuery;
        CurrentOptions.UpdateSave = updateSave;
        ScriptedMsgBox boxes;
        ScriptedInputBox input;
        frmDocument* doc = modified ? ModifiedWindow(dir.filePath("g.bas")) : NewCodeWindow("print 1");
        QVERIFY(doc->close());
        QVERIFY(boxes.shown.isEmpty());
        QVERIFY(input.shown.isEmpty());
        // No question means no save: the modified text is discarded and the file is never created.
        QVERIFY(!QFile::exists(dir.filePath("g.bas")));
    }

    void updateCommentIsAskedBeforeTheSaveQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << int(vbYes);
        QTest::newRow("no") << int(vbNo);
    }
    void updateCommentIsAskedBeforeTheSaveQuestion()
    {
        QFETCH(int, answer);
        // The window below is unmodified; the comment prompt still comes, and the inserted block
        // modifies it, which brings the save question.
        CurrentOptions.UpdateSave = true;
        ScriptedMsgBox boxes;
        ScriptedInputBox input;
        input.answers.enqueue("tidied");
        boxes.answer(answer);
        // Each row uses its own file, so the "yes" row's save cannot affect what the "no" row
        // reads.
        const QString path = dir.filePath(answer == vbYes ? "h.bas" : "i.bas");
        // Unmodified: the inserted block itself makes the save question come.
        frmDocument* doc = NewCodeWindow("print 1");
        doc->Document().SetFilePath(path);
        QVERIFY(doc->close());
        QCOMPARE(input.shown.size(), 1);
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].text, "Save " + path + " before closing?");
        // On Yes the file holds the block above the original text, followed by the line ending a
        // save adds.
        QCOMPARE(test::ReadFile(path),
                 answer == vbYes ? "'Last Update: " + Today().toLatin1() + "\r\n' tidied\r\n\r\nprint 1\r\n" : QByteArray("<unreadable>"));
    }

    // A close the user keeps from going through (Save As cancelled) leaves its update comment in;
    // the next closes ask for no other, so the program gets one block.
    void updateCommentGoesInOnce()
    {
        CurrentOptions.UpdateSave = true;
        ScriptedMsgBox boxes;
        ScriptedFileDialog dialogs;
        ScriptedInputBox input;
        input.answers.enqueue("tidied");
        const QString path = dir.filePath("once.bas");
        // Untitled, so every Yes goes on to the Save As dialog.
        QPointer<frmDocument> doc = ModifiedWindow("");
        // The first two dialog answers are null, which counts as cancelling, so those closes fail;
        // the third gives a real path and the close goes through.
        for (const QString& chosen : {QString(), QString(), path}) {
            boxes.answer(vbYes);
            dialogs.answer(chosen);
            QCOMPARE(doc->close(), !chosen.isEmpty());
        }
        // Three save questions but one comment prompt: the block from the first close stays in the
        // text and is not asked for again.
        QCOMPARE(input.shown.size(), 1);
        QCOMPARE(boxes.shown.size(), 3);
        QCOMPARE(test::ReadFile(path), "'Last Update: " + Today().toLatin1() + "\r\n' tidied\r\n\r\nprint 1\r\n");
    }

    void closingDisablesTheEditMenu()
    {
        // With the question off, the close goes through without any box.
        CurrentOptions.QuitQuery = false;
        frmDocument* doc = NewCodeWindow();
        QVERIFY(MainForm->Menu("mnuEdit")->menuAction()->isEnabled());
        doc->close();
        // After the test's only window has closed, the Edit menu is turned off.
        QVERIFY(!MainForm->Menu("mnuEdit")->menuAction()->isEnabled());
    }

    void editMenuIsOffWhileTheQuestionShows()
    {
        frmDocument* doc = ModifiedWindow(dir.filePath("m.bas"));
        QStringList offWhileAsked;
        // Runs while the question is showing and records which of the four commands are off at
        // that moment; answering No lets the window close without saving.
        SetMsgBoxResponder([&offWhileAsked](const MsgBoxCall&) {
            for (const QAction* command : {MainForm->Menu("mnuEdit")->menuAction(), MainForm->Action("mnuFileSave"),
                                           MainForm->Action("mnuRun"), MainForm->ToolbarItem("Cut")})
                if (!command->isEnabled())
                    offWhileAsked << command->objectName();
            return vbNo;
        });
        QVERIFY(doc->close());
        FailUnscriptedMsgBox();
        // Only the Edit menu is off during the question; Save, Run and the Cut toolbar button stay
        // on until the close completes.
        QCOMPARE(offWhileAsked, QStringList{"mnuEditAction"});
        QVERIFY(!MainForm->ToolbarItem("Cut")->isEnabled());
    }

    void closeAllSavesEachWindowsOwnTextAndStopsAtAFailure()
    {
        ScriptedMsgBox boxes;
        ScriptedFileDialog dialogs;
        // Closed in the order they were opened: j and l while k is the active window, then k.
        frmDocument* first = ModifiedWindow(dir.filePath("j.bas"));
        frmDocument* last = ModifiedWindow(dir.filePath("l.bas"));
        // Appends " + 1" at the caret, so l's file must hold "print 1 + 1", showing that each
        // window saves its own text.
        Probe(last).sci()->SendScintilla(Sci::SCI_ADDTEXT, 4UL, " + 1");
        frmDocument* failing = ModifiedWindow(dir.filePath("missing/k.bas"));
        QCOMPARE(MainForm->ActiveDocument(), failing);
        // One Yes for each of the three questions, then OK for k's failed write.
        boxes.answer(vbYes);
        boxes.answer(vbYes);
        boxes.answer(vbYes);
        boxes.answer(vbOK);  // the failed write
        QPointer<frmDocument> a(first), b(failing), c(last);
        MainForm->Action("mnuFileCloseAll")->trigger();
        // Deletion of closed windows is deferred; flushing it lets the QPointers below show which
        // windows are gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(test::ReadFile(dir.filePath("l.bas")), QByteArray("print 1 + 1\r\n"));
        QCOMPARE(test::ReadFile(dir.filePath("j.bas")), QByteArray("print 1\r\n"));
        QVERIFY(!a);
        QVERIFY(!c);
        QVERIFY(b && b->isVisible());
        // Three questions plus one error report; the scripted box reports nothing beyond its
        // queued answers.
        QCOMPARE(boxes.shown.size(), 4);
        QVERIFY(boxes.unexpected.isEmpty());

        // The program does not end while that window's work is unsaved.
        boxes.answer(vbYes);
        boxes.answer(vbOK);
        // The main window refuses to close while k keeps its unsaved work.
        QVERIFY(!MainForm->close());
        QVERIFY(b && b->isVisible());
        QVERIFY(MainForm->isVisible());
    }

    void windowLeftOpenKeepsItsCommands_data()
    {
        QTest::addColumn<QString>("command");  // empty: Exit
        QTest::newRow("Exit") << QString();
        QTest::newRow("Close All") << "mnuFileCloseAll";
    }
    void windowLeftOpenKeepsItsCommands()
    {
        // A window that closes beside one whose save fails turns the commands off as it goes; the
        // window left open with its unsaved work gets them back.
        QFETCH(QString, command);
        ScriptedMsgBox boxes;
        // Exit closes the active window first, Close All the first one opened: the one that closes
        // is made last for Exit, first for Close All.
        QPointer<frmDocument> closing;
        // For Close All, the window that closes is opened before the failing one.
        if (!command.isEmpty())
            closing = NewCodeWindow();
        frmDocument* failing = ModifiedWindow(dir.filePath("missing/k.bas"));
        // For Exit, the window that closes is opened last, so it is the active one.
        if (command.isEmpty())
            closing = NewCodeWindow();
        boxes.answer(vbYes);
        boxes.answer(vbOK);  // the failed write
        if (command.isEmpty())
            QVERIFY(!MainForm->close());
        else
            MainForm->Action(command)->trigger();
        QVERIFY(boxes.unexpected.isEmpty());
        // Null when the window was deleted, otherwise it must at least be hidden.
        QVERIFY(!closing || !closing->isVisible());
        QVERIFY(failing->isVisible() && failing->IsModified());
        // The item name is passed as the failure message, so a failure says which command stayed
        // off.
        for (const char* item : {"mnuFileSave", "mnuFileSaveAs", "mnuFileSaveAll", "mnuFileClose", "mnuFilePrint",
                                 "mnuRun"})
            QVERIFY2(MainForm->Action(item)->isEnabled(), item);
        QVERIFY(MainForm->Menu("mnuEdit")->menuAction()->isEnabled());
        QVERIFY(MainForm->ToolbarItem("Save")->isEnabled());
        // Pointing k at an existing folder lets the next save succeed.
        failing->Document().SetFilePath(dir.filePath("k.bas"));
        // Ctrl+S sent to the editor saves through the command that was turned back on.
        QTest::keyClick(Probe(failing).sci(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(test::ReadFile(dir.filePath("k.bas")), QByteArray("print 1\r\n"));
    }
};

QM_TEST_MAIN(tst_CloseQuestions)
#include "tst_CloseQuestions.moc"
