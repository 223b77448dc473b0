// The run pipeline: Run, Debug and Make TKN on the active code window, Run TKN, the interpreter on
// its own, Tessaform and the finders, driven through their menu items and the seams.
#include "TestEnv.h"
#include "core/OptionsTestSupport.h"
#include "editor/CodeWindowSupport.h"

#include "editor/frmDocument.h"
#include "run/Includes.h"
#include "mainwindow/RunCommands.h"

#include <QAction>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <Qsci/qsciscintilla.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace qm;
using namespace qm::test;

namespace {
// The message when no interpreter can be found and its finder is cancelled; interpreterAskedFor
// compares against it.
const QString kNotFound =
    "Razoraz EVOZE was not found.  Be sure to specify the path to Razoraz EVOZE in Options!";

void Trigger(const QString& item)
{
    QAction* action = MainForm->Action(item);
    // A missing or disabled item fails the check, and QVERIFY2 then returns from Trigger only: the
    // item is not triggered and the test goes on with the failure recorded.
    QVERIFY2(action && action->isEnabled(), qPrintable(item));
    action->trigger();
}
QByteArray Block(const QByteArray& name, const QByteArray& text)
{
    // The header put before each include file's text in a run copy: Block("lib.bas", "x = 1") is a
    // row of stars, "'lib.bas begins here:", an empty line, then "x = 1", with each line break CR
    // LF.
    return "'*******************************\r\n'" + name + " begins here:\r\n\r\n" + text;
}
// Counts the times a window is raised or lowered.
struct ZOrderWatch : QObject {
    int changes = 0;
    // Sees every event the window receives until the watch is destroyed, when Qt drops the filter.
    explicit ZOrderWatch(QWidget* window) { window->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // A bool adds 0 or 1, so only ZOrderChange events are counted.
        changes += event->type() == QEvent::ZOrderChange;
        // Returning false lets every event go on to the window.
        return false;
    }
};
} // namespace

class tst_RunCommands : public QObject {
    Q_OBJECT
    QTemporaryDir data;  // the data folder
    QTemporaryDir work;  // the user's programs
    QString interpreter, runtime;

    // A path inside the user's programs folder: W("a/b.bas") is the work folder's a/b.bas.
    QString W(const QString& name) const { return work.filePath(name); }

    frmDocument* CodeWindow(const QString& caption, const QByteArray& text)
    {
        // Opens a new code window, which is then the active one taken next.
        MainForm->Windows().Open();
        frmDocument* doc = MainForm->ActiveDocument();
        // Only a null caption leaves the window with the name it was made with; an empty but
        // non-null caption is still set.
        if (!caption.isNull())
            doc->Document().SetFilePath(caption);
        // SCI_ADDTEXT takes the byte count, so text may hold CR LF and needs no terminator.
        Probe(doc).sci()->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, static_cast<unsigned long>(text.size()),
                                text.constData());
        return doc;
    }

private slots:
    void initTestCase()
    {
        ShowMainWindow(data.path());
        QVERIFY(QDir(work.path()).mkpath("my programs"));
        QVERIFY(QDir(work.path()).mkpath("engine"));
        interpreter = W("engine/zudadiv.exe");
        runtime = W("engine/run.exe");
        QVERIFY(test::WriteFile(interpreter, ""));
        QVERIFY(test::WriteFile(runtime, ""));
    }
    void init()
    {
        ResetOptions(data.path());
        CurrentOptions.QuitQuery = false;
        CurrentOptions.EvPath = interpreter;
        CurrentOptions.EvRuntimePath = runtime;
        MainForm->SetCurrentFolder(work.path());
    }
    // Closes every window, so each test starts with no code window.
    void cleanup() { test::CloseAllWindows(); }

    void runCopyBesideTheFile_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("switches");
        QTest::newRow("Run") << "mnuRun" << QStringList{"-R", "-A"};
        QTest::newRow("Debug") << "mnuDebug" << QStringList{"-A", "-D"};
        QTest::newRow("Make TKN") << "mnuTKN" << QStringList{"-A", "-T"};
    }
    void runCopyBesideTheFile()
    {
        QFETCH(QString, item);
        QFETCH(QStringList, switches);
        const QString source = W("my programs/demo.bas");
        QVERIFY(test::WriteFile(source, "print 0\r\n"));
        QVERIFY(test::WriteFile(W("my programs/lib.bas"), "sub a\r\nend sub\r\n"));
        QVERIFY(test::WriteFile(W("my programs/UTIL.BAS"), "x = 1"));
        // The include lines differ in case and spacing, and none.bas does not exist: a missing
        // include is skipped with no message.
        const QByteArray program = "'include lib.bas\r\n\r\n'INCLUDE  UTIL.BAS\r\n'include none.bas\r\nprint 1\r\n\r\n";
        frmDocument* doc = CodeWindow(source, program);
        ScriptedMsgBox boxes;
        ShellRecorder shell;
        // Counts z-order changes of the main window: a started run lowers it exactly once.
        ZOrderWatch lowered(MainForm);
        Trigger(item);
        QCOMPARE(lowered.changes, 1);

        // demo.bas runs as demo.BAK beside it: the extension is replaced by BAK in capitals.
        const QString runFile = W("my programs/demo.BAK");
        QCOMPARE(shell.calls.size(), 1);
        QCOMPARE(shell.calls[0].kind, ShellCall::Start);
        QCOMPARE(shell.calls[0].program, interpreter);
        QCOMPARE(shell.calls[0].arguments, switches + QStringList{runFile});
        QCOMPARE(shell.calls[0].window, WindowState::Normal);
        // The program as a code file, then the include files found beside the run file, in order.
        QCOMPARE(test::ReadFile(runFile), "'include lib.bas\r\n\r\n'INCLUDE  UTIL.BAS\r\n'include none.bas\r\nprint 1\r\n" +
                                    Block("lib.bas", "sub a\r\nend sub\r\n") + Block("UTIL.BAS", "x = 1") + "\r\n");
        // The run writes only the copy: the window keeps its title and its unsaved state, and the
        // source file keeps its old text.
        QCOMPARE(doc->windowTitle(), source);
        QCOMPARE(test::ReadFile(source), QByteArray("print 0\r\n"));
        QVERIFY(doc->IsModified());
        QVERIFY(boxes.shown.isEmpty());
    }

    void includeThatCannotBeReadStopsTheRun_data()
    {
        QTest::addColumn<bool>("pipe");
        QTest::addColumn<QString>("why");
        QTest::newRow("too large") << false << "larger than";
        QTest::newRow("a pipe with no writer") << true << "not a regular file";
    }
    void includeThatCannotBeReadStopsTheRun()
    {
        QFETCH(bool, pipe);
        QFETCH(QString, why);
        // Both rows make Huge.bas, which the include names as huge.bas: the run finds the file
        // whatever its letter case, and the message names it as it is on disk.
        if (pipe) {
            // A FIFO with no writer would block anyone reading it; the expected message says "not
            // a regular file", so the file is turned down by its type.
            QCOMPARE(::mkfifo(QFile::encodeName(W("my programs/Huge.bas")).constData(), 0600), 0);
        } else {
            QFile big(W("my programs/Huge.bas"));
            QVERIFY(big.open(QIODevice::WriteOnly));
            // Resizing to one byte over MaxIncludeSize makes the file without writing its data, so
            // the size limit is crossed cheaply.
            QVERIFY(big.resize(MaxIncludeSize + 1));  // sparse
        }
        CodeWindow(W("my programs/uses.bas"), "'include huge.bas\nprint 1\n");
        ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        ShellRecorder shell;
        Trigger("mnuRun");
        QVERIFY(shell.calls.isEmpty());
        QCOMPARE(boxes.shown.size(), 1);
        // Nothing is started and one box is shown; its text starts with a number, CR LF, then the
        // include's native path.
        QVERIFY2(boxes.lastText().startsWith("75\r\nThe include file " +
                                             QDir::toNativeSeparators(W("my programs/Huge.bas")) + " of "),
                 qPrintable(boxes.lastText()));
        QVERIFY2(boxes.lastText().contains(why), qPrintable(boxes.lastText()));
        QVERIFY(!QFileInfo::exists(W("my programs/uses.BAK")));  // nothing is written before the includes are read
        // Removed, so later tests in the shared work folder never meet it.
        QVERIFY(QFile::remove(W("my programs/Huge.bas")));
    }

    void toolbarButtonsFollowTheCodeWindow()
    {
        // After cleanup no code window is open, so the Run button starts disabled.
        QVERIFY(!MainForm->ToolbarItem("Run")->isEnabled());
        // gone.bas is never written to disk, yet the run copy still goes beside it as gone.BAK.
        CodeWindow(W("gone.bas"), "print 1");
        ShellRecorder shell;
        for (const char* key : {"Run", "Debug"}) {
            QVERIFY(MainForm->ToolbarItem(key)->isEnabled());
            MainForm->ToolbarItem(key)->trigger();
        }
        QCOMPARE(shell.calls.size(), 2);
        QCOMPARE(shell.calls[0].arguments, (QStringList{"-R", "-A", W("gone.BAK")}));
        QCOMPARE(shell.calls[1].arguments, (QStringList{"-A", "-D", W("gone.BAK")}));
    }

    void unsavedWindowRunsUntitledBakInTheDataFolder_data()
    {
        QTest::addColumn<bool>("untitled");  // false: the window as it was made ("Document N")
        QTest::newRow("untitled") << true;
        QTest::newRow("as made") << false;  // runs over the first row's untitled.bak, asking nothing
    }
    void unsavedWindowRunsUntitledBakInTheDataFolder()
    {
        // The window becomes the window of the data folder's untitled.bak, and that file is run;
        // its include files are found in the data folder.
        QFETCH(bool, untitled);
        // The same include name in the data and work folders with different text, so the run copy
        // shows which folder was searched: it must hold the data folder's "y = 2".
        QVERIFY(test::WriteFile(data.filePath("inc.bas"), "y = 2\r\n"));
        QVERIFY(test::WriteFile(W("inc.bas"), "wrong = 1\r\n"));
        frmDocument* doc = CodeWindow(QString(), "'include inc.bas\r\nprint y");
        if (untitled)
            doc->Document().SetUntitled();
        const QString before = doc->windowTitle();
        ScriptedMsgBox boxes;  // any question fails the test
        ShellRecorder shell;
        Trigger("mnuRun");
        // No file named after the window's old title is written in the work folder.
        QVERIFY(!QFileInfo::exists(W(before)));
        const QString own = data.filePath("untitled.bak");
        // The run copy: the program with a CR LF added to its last line, then the include block
        // and a closing CR LF.
        const QByteArray runCopy = "'include inc.bas\r\nprint y\r\n" + Block("inc.bas", "y = 2\r\n") + "\r\n";
        QCOMPARE(doc->windowTitle(), own);
        QCOMPARE(test::ReadFile(own), runCopy);
        QCOMPARE(shell.calls.size(), 1);
        QCOMPARE(shell.calls[0].arguments.last(), own);
        QVERIFY(doc->IsModified());
        // Now a window of an existing file, it runs a copy beside it.
        Trigger("mnuRun");
        QCOMPARE(shell.calls.size(), 2);
        // The second copy is untitled.BAK, which on a volume that tells letter cases apart is
        // another file than untitled.bak, so the window's own file keeps its text.
        QCOMPARE(shell.calls[1].arguments.last(), data.filePath("untitled.BAK"));
        QCOMPARE(test::ReadFile(data.filePath("untitled.BAK")), runCopy);
        QCOMPARE(doc->windowTitle(), own);
        QVERIFY(boxes.shown.isEmpty());
    }

    void savedUntitledWindowKeepsTheUsersText()
    {
        // Run, Save, an edit and Run again: the second run copy goes beside the saved file, which
        // keeps the text the user saved, and no window takes the run for another program's change.
        CurrentOptions.AddComments = false;
        QVERIFY(test::WriteFile(data.filePath("inc.bas"), "y = 2\r\n"));
        Trigger("mnuFileNew");
        frmDocument* doc = MainForm->ActiveDocument();
        QsciScintilla* sci = Probe(doc).sci();
        // 16 is the byte length of "'include inc.bas".
        sci->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, 16UL, "'include inc.bas");
        ScriptedMsgBox boxes;  // any question fails the test
        ShellRecorder shell;
        Trigger("mnuRun");
        Trigger("mnuFileSave");
        // Read after the save; the saved file gets a CR LF added to the last line.
        const QString own = doc->Document().FilePath();
        QCOMPARE(test::ReadFile(own), QByteArray("'include inc.bas\r\n"));
        sci->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        // 9 bytes: CR LF and "print y".
        sci->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, 9UL, "\r\nprint y");
        Trigger("mnuRun");
        // Switching to a new window and back lets activation look at the file again; boxes must
        // stay empty, so the second run copy did not look like a change made by another program.
        Trigger("mnuFileNew");
        MainForm->WindowArea().setActiveSubWindow(doc);
        QCOMPARE(shell.calls.size(), 2);
        // The second run copy goes elsewhere than `own`, which keeps the text the user saved.
        QVERIFY(shell.calls[1].arguments.last() != own);
        QCOMPARE(test::ReadFile(shell.calls[1].arguments.last()),
                 "'include inc.bas\r\nprint y\r\n" + Block("inc.bas", "y = 2\r\n") + "\r\n");
        QCOMPARE(test::ReadFile(own), QByteArray("'include inc.bas\r\n"));
        // The window's text is the edit as typed, without the CR LF the run copy adds.
        QCOMPARE(doc->Document().Text(), QByteArray("'include inc.bas\r\nprint y"));
        QVERIFY(boxes.shown.isEmpty());
    }

    void twoUnsavedWindowsRunAndSaved()
    {
        // Two windows never saved, each run and then saved, are both windows of the one run file
        // of unsaved code. The second save over the first's text asks first; after it, the first
        // window knows that its text is no longer the file's: its activation asks about no other
        // program, its close asks to save, and that write asks again, naming the other window.
        CurrentOptions.AddComments = false;
        // With QuitQuery on, closing asks to save; it is turned off again at the end so cleanup's
        // closing asks nothing.
        CurrentOptions.QuitQuery = true;
        CurrentOptions.UpdateSave = false;
        ScriptedMsgBox boxes;
        ShellRecorder shell;
        QList<frmDocument*> windows;
        // One Yes, for the one question the second save raises about saving over the first
        // window's text.
        boxes.answer(vbYes);
        for (const QByteArray& text : {QByteArray("print 1"), QByteArray("print 2")}) {
            Trigger("mnuFileNew");
            windows.append(MainForm->ActiveDocument());
            windows.last()->Document().AddText(text);
            Trigger("mnuRun");
            Trigger("mnuFileSave");
        }
        const QString own = windows[0]->Document().FilePath();
        // Both windows, never saved before, save to the one run file of unsaved code.
        QCOMPARE(windows[1]->Document().FilePath(), own);
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].text, "The file\r\n" + QDir::toNativeSeparators(own) +
                                          "\r\nis open in another window with other text.\r\n\r\nSave over it anyway?");
        QCOMPARE(test::ReadFile(own), QByteArray("print 2\r\n"));
        // Activating the first window again asks nothing: the count stays at one.
        MainForm->WindowArea().setActiveSubWindow(windows[0]);
        QCOMPARE(MainForm->ActiveDocument(), windows[0]);
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(windows[0]->Text(), QByteArray("print 1"));
        QVERIFY(windows[0]->IsModified());
        QVERIFY(!windows[1]->IsModified());
        // Two Yes answers: one to save before closing, one to save over the file the other window
        // wrote.
        boxes.answer(vbYes);
        boxes.answer(vbYes);
        QVERIFY(windows[0]->close());
        QCOMPARE(boxes.shown.size(), 3);
        QCOMPARE(boxes.shown[1].text, "Save " + own + " before closing?");
        QVERIFY(boxes.shown[2].text.endsWith("has been saved from another window since it was opened or saved here."
                                             "\r\n\r\nSave over it anyway?"));
        // The close wrote the first window's text, so the file now holds "print 1".
        QCOMPARE(test::ReadFile(own), QByteArray("print 1\r\n"));
        // The other window is told of that write in turn, and keeps its text.
        QVERIFY(windows[1]->IsModified());
        QCOMPARE(windows[1]->Text(), QByteArray("print 2"));
        CurrentOptions.QuitQuery = false;
    }

    void runCopyOfAFileWithAnotherName()
    {
        // Where the run copy's name is another name of the program's own file, the run writes a
        // copy of its own and leaves the program's file as it was.
        const QString source = W("linked.bas"), other = W("linked.BAK");
        QVERIFY(test::WriteFile(source, "print 0\r\n"));
        // A hard link makes linked.BAK the same file as linked.bas, so writing the usual run copy
        // would change the program's file; the run picks linked.BAK.BAK instead. ::link returns 0
        // on success.
        QCOMPARE(::link(QFile::encodeName(source).constData(), QFile::encodeName(other).constData()), 0);
        CodeWindow(source, "print 1");
        ShellRecorder shell;
        Trigger("mnuRun");
        QCOMPARE(shell.calls.size(), 1);
        QCOMPARE(shell.calls[0].arguments.last(), W("linked.BAK.BAK"));
        QCOMPARE(test::ReadFile(W("linked.BAK.BAK")), QByteArray("print 1\r\n"));
        QCOMPARE(test::ReadFile(source), QByteArray("print 0\r\n"));
        // Both names still read the old text, being one file.
        QCOMPARE(test::ReadFile(other), QByteArray("print 0\r\n"));
    }

    void removedFileIsNotWrittenAgain()
    {
        // removed.bas never exists on disk.
        frmDocument* doc = CodeWindow(W("removed.bas"), "print 2\r\n\r\n");
        ShellRecorder shell;
        Trigger("mnuTKN");
        // Make TKN writes only the run copy, not the program's own file, and the copy drops the
        // trailing empty line.
        QVERIFY(!QFileInfo::exists(W("removed.bas")));
        QCOMPARE(test::ReadFile(W("removed.BAK")), QByteArray("print 2\r\n"));
        QCOMPARE(doc->windowTitle(), W("removed.bas"));
        QCOMPARE(shell.calls.size(), 1);
        QCOMPARE(shell.calls[0].arguments, (QStringList{"-A", "-T", W("removed.BAK")}));
    }

    void windowOfARunCopyKeepsItsFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("runFile");
        // The name ends in "BAK" already: the run copy would be the window's own file.
        QTest::newRow("BAK") << "old.BAK" << "old.BAK.BAK";
        // On a volume that tells letter cases apart, "old.BAK" is another file.
        QTest::newRow("bak") << "old.bak" << "old.BAK";
    }
    void windowOfARunCopyKeepsItsFile()
    {
        QFETCH(QString, file);
        QFETCH(QString, runFile);
        // The window's file on disk matches its text.
        QVERIFY(test::WriteFile(W(file), "'include lib.bas\r\n"));
        QVERIFY(test::WriteFile(W("lib.bas"), "z = 3"));
        frmDocument* doc = CodeWindow(W(file), "'include lib.bas");
        ShellRecorder shell;
        Trigger("mnuRun");
        // The window's own file is left as it was, while the run copy holds the include block.
        QCOMPARE(test::ReadFile(W(file)), QByteArray("'include lib.bas\r\n"));
        QCOMPARE(test::ReadFile(W(runFile)), "'include lib.bas\r\n" + Block("lib.bas", "z = 3") + "\r\n");
        QCOMPARE(shell.calls.size(), 1);
        QCOMPARE(shell.calls[0].arguments.last(), W(runFile));
        QCOMPARE(doc->windowTitle(), W(file));
        // Both files go, so the other row, in the same folder, starts without them.
        QVERIFY(QFile::remove(W(file)) && QFile::remove(W(runFile)));
    }

    void nothingToRun()
    {
        ScriptedMsgBox boxes;
        ShellRecorder shell;
        // Called directly because, with no child window, the Run item would be disabled and
        // Trigger would fail.
        MainForm->findChild<RunCommands*>()->mnuRun_Click();  // no child window: nothing at all
        QVERIFY(boxes.shown.isEmpty());

        // A child window without a code document: Debug is reached but finds no code window.
        auto* other = new QMdiSubWindow;
        other->setAttribute(Qt::WA_DeleteOnClose);  // goes with the test's other windows
        other->setWidget(new QWidget);
        MainForm->Windows().AddChild(other);
        boxes.answer(vbOK);
        MainForm->findChild<RunCommands*>()->mnuDebug_Click();
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.lastText(), QString("No code window is active!"));
        QCOMPARE(boxes.shown[0].icon(), int(vbCritical));
        QVERIFY(shell.calls.isEmpty());
    }

    void runCopyThatCannotBeWritten()
    {
        // The folder does not exist, so writing the run copy fails.
        CodeWindow(W("no such folder/prog.bas"), "print 1");
        ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        boxes.answer(vbOK);
        ShellRecorder shell;
        Trigger("mnuRun");
        // Two boxes, the save error then the run error, each taking one queued OK; nothing is
        // started.
        QCOMPARE(boxes.shown.size(), 2);
        QCOMPARE(boxes.shown[0].title, QString("Error Saving File"));
        QCOMPARE(boxes.shown[1].text, QString("Error creating file to run."));
        QCOMPARE(boxes.shown[1].icon(), int(vbCritical));
        QVERIFY(shell.calls.isEmpty());
    }

    void interpreterAskedFor_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("answer");
        QTest::newRow("unset, chosen") << "NO PATH" << "engine/zudadiv.exe";
        QTest::newRow("gone, chosen") << "engine/old.exe" << "engine/zudadiv.exe";
        QTest::newRow("unset, cancelled") << "no path" << "";
        QTest::newRow("empty, cancelled") << "" << "";
    }
    void interpreterAskedFor()
    {
        QFETCH(QString, setting);
        QFETCH(QString, answer);
        // A setting with a space ("NO PATH", "no path") or an empty one is kept as it is; any
        // other becomes a work path, such as engine/old.exe, which does not exist.
        CurrentOptions.EvPath = setting.isEmpty() || setting.contains(' ') ? setting : W(setting);
        const QString chosen = answer.isEmpty() ? QString() : W(answer);
        CodeWindow(W("prog.bas"), "print 1");
        ScriptedFileDialog dialogs;
        dialogs.answer(chosen);
        ScriptedMsgBox boxes;
        // A cancelled finder shows one message, answered here; a chosen file shows none.
        if (chosen.isEmpty())
            boxes.answer(vbOK);
        ShellRecorder shell;
        Trigger("mnuRun");
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].title, QString("Find Razoraz EVOZE"));
        QCOMPARE(dialogs.shown[0].filter, QString("Razoraz EVOZE |zudadiv.exe;*.exe;"));
        // The choice is stored: the chosen path, or an empty string when cancelled.
        QCOMPARE(CurrentOptions.EvPath, chosen);
        if (chosen.isEmpty()) {
            QCOMPARE(boxes.shown.size(), 1);  // the finder's message and nothing more
            QCOMPARE(boxes.lastText(), kNotFound);
            QCOMPARE(boxes.shown[0].style, int(vbOKOnly));
            QVERIFY(shell.calls.isEmpty());
        } else {
            QVERIFY(boxes.shown.isEmpty());
            QCOMPARE(shell.calls.size(), 1);
            // The run starts the newly chosen program.
            QCOMPARE(shell.calls[0].program, chosen);
        }
    }

    void failedStartIsReported_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("tessaform");  // the Tessaform file, or ""
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("where");
        // Run and Make TKN report with the application's title and no icon; Debug uses an error
        // box that names the module and procedure.
        QTest::newRow("Run") << "mnuRun" << "" << "Quillmere" << 0 << "\r\nIn -> frmMain-->mnuRun_Click";
        QTest::newRow("Make TKN") << "mnuTKN" << "" << "Quillmere" << 0 << "\r\nIn -> frmMain-->mnuTKN_Click";
        QTest::newRow("Debug") << "mnuDebug" << "" << "Unexpected Error" << int(vbCritical)
                               << "\r\n\r\nModule Name:\tfrmMain\r\nProcedure Name:\tmnuDebug_Click\r\n";
        // A .bas Tessaform file is started by the interpreter, so it fails as the other rows do.
        QTest::newRow("Tessaform program") << "mnuToolTessaform" << "tf.bas" << "Quillmere" << 0
                                           << "\r\nIn -> frmMain-->mnuToolTessaform_Click";
    }
    void failedStartIsReported()
    {
        // A real start of the stand-in interpreter, which is not executable: the system's reason
        // comes back, and the main window stays where it is.
        QFETCH(QString, item);
        QFETCH(QString, tessaform);
        QFETCH(QString, title);
        QFETCH(int, icon);
        QFETCH(QString, where);
        if (!tessaform.isEmpty()) {
            CurrentOptions.EvTessaformPath = W(tessaform);
            QVERIFY(test::WriteFile(CurrentOptions.EvTessaformPath, ""));
        } else {
            CodeWindow(W("prog.bas"), "print 1");
        }
        // The window count before, to show that a failed Tessaform start opens no paste window.
        const auto windows = MainForm->WindowArea().subWindowList().size();
        ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        ZOrderWatch lowered(MainForm);
        Trigger(item);
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].title, title);
        QCOMPARE(boxes.shown[0].icon(), icon);
        const QString program = QDir::toNativeSeparators(interpreter);
        QVERIFY2(boxes.lastText().contains("53") && boxes.lastText().contains(where) &&
                     boxes.lastText().contains(program + " could not be started: ") &&
                     boxes.lastText().contains("Permission denied"),
                 qPrintable(boxes.lastText()));
        // A reported failure leaves the main window's z-order alone.
        QCOMPARE(lowered.changes, 0);
        QCOMPARE(MainForm->WindowArea().subWindowList().size(), windows);  // no window to paste Tessaform's output into
    }

    void failedStartIsIgnored_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("tessaform");  // the Tessaform file, or ""
        QTest::newRow("Run TKN") << "mnuRunTKN" << "";
        QTest::newRow("interpreter on its own") << "mnuRunEv" << "";
        QTest::newRow("Tessaform tokenized") << "mnuToolTessaform" << "tf.tkn";
    }
    void failedStartIsIgnored()
    {
        // A real start of the stand-in programs, which are not executable: nothing is said, and
        // the main window goes to the back all the same.
        QFETCH(QString, item);
        QFETCH(QString, tessaform);
        if (!tessaform.isEmpty()) {
            CurrentOptions.EvTessaformPath = W(tessaform);
            QVERIFY(test::WriteFile(CurrentOptions.EvTessaformPath, ""));
        }
        // game.tkn exists as the answer for Run TKN's file dialog.
        QVERIFY(test::WriteFile(W("game.tkn"), ""));
        const auto windows = MainForm->WindowArea().subWindowList().size();
        ScriptedFileDialog dialogs;
        dialogs.answer(W("game.tkn"));
        ScriptedMsgBox boxes;
        ZOrderWatch lowered(MainForm);
        Trigger(item);
        QVERIFY2(boxes.shown.isEmpty(), qPrintable(boxes.shown.isEmpty() ? QString() : boxes.lastText()));
        // Unlike the reported failures, these lower the main window once even though the start
        // failed.
        QCOMPARE(lowered.changes, 1);
        if (tessaform.isEmpty()) {
            QCOMPARE(MainForm->WindowArea().subWindowList().size(), windows);
        } else {  // the window to paste Tessaform's output into
            // A .tkn Tessaform opens the paste window, whether or not the start worked.
            QCOMPARE(MainForm->WindowArea().subWindowList().size(), windows + 1);
            QCOMPARE(MainForm->ActiveDocument()->Text(), QByteArray("Paste Tessaform output here!"));
        }
    }

    void interpreterGetsTheRunFileAsOneArgument()
    {
        // A real start: a stand-in interpreter writes the arguments it got, one to a line.
        const QString script = W("engine/record.sh");
        const QString record = W("arguments.txt");
        // The script writes the arguments to a temporary file and then moves it, so the record
        // appears whole and the wait below never reads half of it.
        QVERIFY(test::WriteFile(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.tmp\" && mv \"$0.tmp\" '" +
                                    record.toUtf8() + "'\n"));
        QFile::setPermissions(script, QFile::permissions(script) | QFile::ExeOwner);
        CurrentOptions.EvPath = script;
        // The name holds a space and an apostrophe, which must reach the interpreter inside one
        // argument.
        CodeWindow(W("my programs/it's here.bas"), "print 1");
        // Written to disk too, so the program's path exists.
        QVERIFY(test::WriteFile(W("my programs/it's here.bas"), "print 1\r\n"));
        Trigger("mnuRun");
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 5000);
        // Exactly three lines: the two switches, then the whole path of the run copy, it's
        // here.BAK.
        QCOMPARE(test::ReadFile(record), "-R\n-A\n" + W("my programs/it's here.BAK").toUtf8() + "\n");
    }

    void runTkn_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("started");
        QTest::addColumn<QString>("message");
        QTest::newRow("existing") << "game.tkn" << true << "";
        QTest::newRow("missing") << "gone.tkn" << false << "Error running TKN.";
        // A cancelled dialog starts nothing and shows nothing, so lastText is compared with an
        // empty string.
        QTest::newRow("cancelled") << "" << false << "";
    }
    void runTkn()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, started);
        QFETCH(QString, message);
        QVERIFY(test::WriteFile(W("game.tkn"), ""));
        ScriptedFileDialog dialogs;
        dialogs.answer(chosen.isEmpty() ? QString() : W(chosen));
        ScriptedMsgBox boxes;
        if (!message.isEmpty())
            boxes.answer(vbOK);
        ShellRecorder shell;
        Trigger("mnuRunTKN");
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].title, QString("Open"));
        QCOMPARE(dialogs.shown[0].filter, QString("EVOZE Token (*.tkn)|*.tkn"));
        // The dialog starts in the current folder, which init set to the work folder.
        QCOMPARE(dialogs.shown[0].initialDir, work.path());
        QCOMPARE(shell.calls.size(), started ? 1 : 0);
        if (started) {
            QCOMPARE(shell.calls[0].program, runtime);
            // The runtime gets only the chosen file, with no switches.
            QCOMPARE(shell.calls[0].arguments, QStringList{W(chosen)});
            QCOMPARE(shell.calls[0].window, WindowState::Normal);
        }
        QCOMPARE(boxes.lastText(), message);
        if (!message.isEmpty())
            QCOMPARE(boxes.shown[0].icon(), int(vbCritical));
    }

    // File > Open moves the frame's current folder and leaves the process's working folder where
    // it was: the next dialog starts in the file's folder, and the engine runs there.
    void openMovesTheFramesFolderNotTheProcesss()
    {
        const QString process = QDir::currentPath();
        QVERIFY(process != W("my programs"));
        QVERIFY(test::WriteFile(W("my programs/moved.bas"), "print 1\r\n"));
        QVERIFY(test::WriteFile(W("my programs/moved.tkn"), ""));
        ScriptedFileDialog dialogs;
        // Two dialog answers, taken in order: the code file for Open, then the token file for Run
        // TKN.
        dialogs.answer(W("my programs/moved.bas"));
        dialogs.answer(W("my programs/moved.tkn"));
        ShellRecorder shell;
        Trigger("mnuFileOpenCode");
        // Opening moves the frame's folder to the file's folder.
        QCOMPARE(MainForm->CurrentFolder(), W("my programs"));
        Trigger("mnuRunTKN");
        QCOMPARE(dialogs.shown.size(), 2);
        QCOMPARE(dialogs.shown[0].initialDir, work.path());
        QCOMPARE(dialogs.shown[1].initialDir, W("my programs"));
        QCOMPARE(shell.calls.size(), 1);
        QCOMPARE(shell.calls[0].program, runtime);
        // The runtime runs in the frame's folder while the process stays where it was.
        QCOMPARE(shell.calls[0].workingDir, W("my programs"));
        QCOMPARE(QDir::currentPath(), process);
    }

    void runtimeAskedFor_data()
    {
        QTest::addColumn<int>("question");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("messages");
        const QString question = "Find Razoraz EVOZE Runtime Engine?";
        // "question cancelled" shows only the question and "dialog cancelled" adds the not-found
        // message; both leave the setting at NoPath.
        QTest::newRow("question cancelled") << int(vbCancel) << "" << "no path" << QStringList{question};
        QTest::newRow("dialog cancelled")
            << int(vbOK) << "" << "no path"
            << QStringList{question, "Razoraz EVOZE Runtime Engine was not found.  Be sure to specify the path "
                                     "to Razoraz EVOZE in Options!"};
        QTest::newRow("chosen") << int(vbOK) << "engine/run.exe" << "engine/run.exe" << QStringList{question};
    }
    void runtimeAskedFor()
    {
        QFETCH(int, question);
        QFETCH(QString, answer);
        QFETCH(QString, expected);
        QFETCH(QStringList, messages);
        // With no runtime set, Run TKN asks whether to find one.
        CurrentOptions.EvRuntimePath = NoPath;
        QVERIFY(test::WriteFile(W("game.tkn"), ""));
        ScriptedFileDialog dialogs;
        // The first answer is for Run TKN's own dialog, the second for the runtime finder.
        dialogs.answer(W("game.tkn"));
        dialogs.answer(answer.isEmpty() ? QString() : W(answer));
        ScriptedMsgBox boxes;
        boxes.answer(question);
        // The second box answer serves the not-found message; rows that don't show it leave it
        // unused.
        boxes.answer(vbOK);
        ShellRecorder shell;
        Trigger("mnuRunTKN");
        // Unlike the interpreter finder, a cancelled runtime finder leaves the setting at NoPath,
        // not empty.
        QCOMPARE(CurrentOptions.EvRuntimePath, expected == NoPath ? NoPath : W(expected));
        QStringList shown;
        for (const MsgBoxCall& c : boxes.shown)
            shown << c.text;
        QCOMPARE(shown, messages);
        QCOMPARE(boxes.shown[0].style, int(vbQuestion | vbOKCancel));
        if (question == vbOK) {
            QCOMPARE(dialogs.shown.size(), 2);
            QCOMPARE(dialogs.shown[1].title, QString("Open File..."));
            QCOMPARE(dialogs.shown[1].filter, QString("Runtime Engine (run.exe))|*.EXE;RUN.EXE"));
            QVERIFY(dialogs.shown[1].multiSelect);
        }
        // The runtime starts only when a path was chosen.
        QCOMPARE(shell.calls.size(), expected == NoPath ? 0 : 1);
    }

    void interpreterOnItsOwn()
    {
        ShellRecorder shell;
        ScriptedMsgBox boxes;
        Trigger("mnuRunEv");
        QCOMPARE(shell.calls.size(), 1);
        QCOMPARE(shell.calls[0].program, interpreter);
        // On its own, the interpreter gets no arguments.
        QVERIFY(shell.calls[0].arguments.isEmpty());
        QCOMPARE(shell.calls[0].window, WindowState::Normal);
        QVERIFY(boxes.shown.isEmpty());
    }

    void tessaform_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("program");  // "" when nothing is started
        QTest::addColumn<QStringList>("switches");  // before the file
        QTest::addColumn<WindowState>("window");
        // A .bas Tessaform runs under the interpreter, minimised, with -R -A; a .tkn one runs
        // under the runtime with the file alone; any other extension is refused. The capitals in
        // TF.BAS show that the extension test ignores case.
        QTest::newRow("program") << "TF.BAS" << "interpreter" << QStringList{"-R", "-A"} << WindowState::Minimized;
        QTest::newRow("tokenized") << "tf.tkn" << "runtime" << QStringList{} << WindowState::Normal;
        QTest::newRow("other") << "tf.bak" << "" << QStringList{} << WindowState::Normal;
    }
    void tessaform()
    {
        QFETCH(QString, file);
        QFETCH(QString, program);
        QFETCH(QStringList, switches);
        CurrentOptions.EvTessaformPath = W(file);
        QVERIFY(test::WriteFile(CurrentOptions.EvTessaformPath, ""));
        ScriptedMsgBox boxes;
        if (program.isEmpty())
            boxes.answer(vbOK);
        ShellRecorder shell;
        Trigger("mnuToolTessaform");
        if (program.isEmpty()) {
            QCOMPARE(boxes.lastText(), QString("Zudadiv Tessaform must be in *.bas or *.tkn form!"));
            QCOMPARE(boxes.shown[0].icon(), int(vbCritical));
            QVERIFY(shell.calls.isEmpty());
            // After the refusal no window is opened.
            QVERIFY(!MainForm->ActiveForm());
            return;
        }
        QCOMPARE(shell.calls.size(), 1);
        QCOMPARE(shell.calls[0].program, program == "interpreter" ? interpreter : runtime);
        QCOMPARE(shell.calls[0].arguments, switches + QStringList{W(file)});
        // QTEST compares against the row's "window" column, which is fetched here rather than with
        // QFETCH.
        QTEST(shell.calls[0].window, "window");
        frmDocument* doc = MainForm->ActiveDocument();
        QVERIFY(doc);
        // A started Tessaform opens a paste window titled untitled.bas that holds the placeholder
        // text.
        QCOMPARE(doc->windowTitle(), QString("untitled.bas"));
        QCOMPARE(doc->Text(), QByteArray("Paste Tessaform output here!"));
        QVERIFY(boxes.shown.isEmpty());
    }

    void tessaformAskedFor()
    {
        CurrentOptions.EvTessaformPath = NoPath;
        ScriptedMsgBox boxes;
        // Cancel at the question leaves the setting at NoPath.
        boxes.answer(vbCancel);
        ShellRecorder shell;
        Trigger("mnuToolTessaform");
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.lastText(), QString("Find Tessaform?"));
        QCOMPARE(CurrentOptions.EvTessaformPath, NoPath);

        ScriptedFileDialog dialogs;
        // Now OK to the question, a cancelled finder, and OK to the not-found message.
        dialogs.answer(QString());
        boxes.answer(vbOK);
        boxes.answer(vbOK);
        Trigger("mnuToolTessaform");
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].filter, QString("Tessaform |*tf*.bas;*.bas;*.bak"));
        QCOMPARE(boxes.lastText(),
                 QString("Tessaform was not found.  Be sure to specify the path to Razoraz EVOZE in Options!"));
        // A cancelled Tessaform finder leaves an empty setting, as the interpreter finder does.
        QCOMPARE(CurrentOptions.EvTessaformPath, QString());
        QVERIFY(shell.calls.isEmpty());
        QVERIFY(!MainForm->ActiveForm());
    }
};

QM_TEST_MAIN(tst_RunCommands)
#include "tst_RunCommands.moc"
