// The main window's file commands, driven through their menu items and the dialog seams.
#include "TestEnv.h"

#include "editor/CodeWindowSupport.h"

#include "editor/CodeWindows.h"
#include "editor/DocumentFiles.h"
#include "core/CodeFiles.h"
#include "core/Globals.h"
#include "core/Options.h"
#include "core/Settings.h"
#include "designer/frmGui.h"
#include "mainwindow/DesignerCommands.h"
#include "app/Startup.h"
#include "editor/frmDocument.h"
#include "mainwindow/frmMain.h"
#include "platform/safewrite/OpenRefusal.h"
#include "platform/SettingsStore.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <Qsci/qsciscintilla.h>
#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

using namespace qm;

namespace {
void Type(frmDocument* doc, const QByteArray& text)
{
    test::Probe(doc).sci()->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, static_cast<unsigned long>(text.size()), text.constData());
}
void Run(const char* item)
{
    QAction* a = MainForm->Action(item);
    QVERIFY2(a && a->isEnabled(), item);
    a->trigger();
}
// Another program writes `bytes` to `path`, seen as a later version however quickly it follows.
void ChangeOnDisk(const QString& path, const QByteArray& bytes)
{
    QVERIFY(test::WriteFile(path, bytes));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(10), QFileDevice::FileModificationTime));
}
// The user makes `doc` the active window from another one.
void Activate(frmDocument* doc)
{
    Run("mnuFileNew");
    QMdiSubWindow* other = MainForm->ActiveDocument();
    MainForm->WindowArea().setActiveSubWindow(doc);
    QCOMPARE(MainForm->ActiveDocument(), doc);
    other->close();
}
} // namespace

class tst_FileCommands : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString P(const QString& name) const { return dir.filePath(name); }

    // `path` holding one line, with a symbolic link (symlink.bas) and a second name (hardlink.bas)
    // beside it.
    bool FileOfThreeNames(const QString& path) const
    {
        QFile::remove(P("symlink.bas"));
        QFile::remove(P("hardlink.bas"));
        return test::WriteFile(path, "print 0\r\n") && QFile::link(path, P("symlink.bas")) &&
               ::link(QFile::encodeName(path).constData(), QFile::encodeName(P("hardlink.bas")).constData()) == 0;
    }

    frmDocument* NewDoc(const QByteArray& text = {})
    {
        Run("mnuFileNew");
        frmDocument* doc = MainForm->ActiveDocument();
        Type(doc, text);
        return doc;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(Main({}));
        CurrentOptions.QuitQuery = false;
        MainForm->SetCurrentFolder(dir.path());
    }
    void cleanup() { test::CloseAllWindows(); }

    void newWithAndWithoutComments()
    {
        CurrentOptions.AddComments = false;
        frmDocument* doc = NewDoc();
        QCOMPARE(doc->windowTitle(), QString("untitled.bas"));
        QCOMPARE(doc->Text(), QByteArray());
        CurrentOptions.AddComments = true;
        doc = NewDoc();
        QCOMPARE(doc->Text(), QByteArray("'no programmer's comments on file"));
        QCOMPARE(test::Probe(doc).sci()->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS), 0L);
        CurrentOptions.AddComments = false;
    }

    // A question asked as the new window becomes active (about a file another program changed)
    // shows it complete: its caption and the programmer's comments.
    void newWindowIsCompleteBehindAQuestion()
    {
        const QString path = P("changed.bas");
        QVERIFY(test::WriteFile(path, "mine\r\n"));
        test::ScriptedFileDialog dialogs;
        dialogs.answer(path);
        Run("mnuFileOpenCode");
        QVERIFY(test::WriteFile(path, "theirs, longer\r\n"));
        CurrentOptions.AddComments = true;
        QStringList behind;
        SetMsgBoxResponder([&behind](const MsgBoxCall&) {
            const frmDocument* made = MainForm->Windows().All().last();
            behind << made->windowTitle() + '|' + made->Document().Text();
            return int(vbNo);
        });
        Run("mnuFileNew");
        test::FailUnscriptedMsgBox();
        CurrentOptions.AddComments = false;
        QCOMPARE(behind, QStringList{"untitled.bas|'no programmer's comments on file"});
    }

    void openAddsRecentAndLastDir()
    {
        QVERIFY(test::WriteFile(P("open.bas"), "print 1\r\n"));
        test::ScriptedFileDialog dialogs;
        dialogs.answer(P("open.bas"));
        Run("mnuFileOpenCode");
        QCOMPARE(MainForm->ActiveDocument()->windowTitle(), P("open.bas"));
        QCOMPARE(MainForm->ActiveDocument()->Text(), QByteArray("print 1"));
        QCOMPARE(MainForm->Windows().Documents().Recent().At(0), P("open.bas"));
        QCOMPARE(MainForm->Windows().Documents().LastFolder(), dir.path() + '/');
        QVERIFY(MainForm->PanelText(1).startsWith("open.bas  Size:"));
        // Cancel opens nothing.
        const auto before = MainForm->WindowArea().subWindowList().size();
        dialogs.answer(QString());
        Run("mnuFileOpenCode");
        QCOMPARE(MainForm->WindowArea().subWindowList().size(), before);
    }

    // The open dialog keeps every file clicked with Ctrl held; one file opens, a choice of several
    // names none and opens nothing.
    void openTakesOneOfTheFilesClicked_data()
    {
        QTest::addColumn<QStringList>("clicked");
        QTest::addColumn<QStringList>("opened");
        QTest::newRow("one") << QStringList{"one.bas"} << QStringList{P("pick/one.bas")};
        QTest::newRow("several") << QStringList{"one.bas", "two.bas"} << QStringList{};
    }
    void openTakesOneOfTheFilesClicked()
    {
        QFETCH(QStringList, clicked);
        QFETCH(QStringList, opened);
        QVERIFY(QDir(dir.path()).mkpath("pick"));
        MainForm->SetCurrentFolder(P("pick"));
        for (const char* name : {"one.bas", "two.bas"})
            QVERIFY(test::WriteFile(P(QString("pick/") + name), "print 1\r\n"));
        QStringList selected;
        test::OnModal<QFileDialog>([&](QFileDialog* d) {
            auto* list = d->findChild<QListView*>("listView");
            QTRY_COMPARE(list->model()->rowCount(list->rootIndex()), 2);
            for (const QString& name : clicked) {
                const QModelIndex item = list->model()->match(list->model()->index(0, 0, list->rootIndex()),
                                                              Qt::DisplayRole, name, 1, Qt::MatchExactly).value(0);
                QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, list->visualRect(item).center());
            }
            for (const QModelIndex& item : list->selectionModel()->selectedRows())
                selected << item.data().toString();
            d->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Open)->click();
        });
        SetFileDialogResponder({});  // the real dialog
        Run("mnuFileOpenCode");
        test::FailUnscriptedFileDialog();
        selected.sort();
        QCOMPARE(selected, clicked);
        QStringList captions;
        for (const frmDocument* doc : MainForm->Windows().All())
            captions << doc->windowTitle();
        QCOMPARE(captions, opened);
        MainForm->SetCurrentFolder(dir.path());
    }

    // The folder of an opened file, with its separator at its end, is where the next dialog starts
    // and what the settings file keeps once the program closes; the recent list's own write before
    // that leaves the stored folder as it was.
    void openMovesTheLastFolder()
    {
        QVERIFY(QDir(dir.path()).mkpath("b"));
        QVERIFY(test::WriteFile(P("b/x.bas"), "print 1\r\n"));
        MainForm->Windows().Documents().SetLastFolder(dir.path());
        test::ScriptedFileDialog dialogs;
        dialogs.answer(P("b/x.bas"));
        Run("mnuFileOpenCode");
        dialogs.answer(QString());
        Run("mnuFileOpenCode");
        QCOMPARE(dialogs.shown[1].initialDir, P("b"));
        QVERIFY(test::ReadFile(SettingsFilePath(AppTitle)).contains("MRU1=" + P("b/x.bas").toUtf8()));
        QVERIFY(!test::ReadFile(SettingsFilePath(AppTitle)).contains("LastDir=" + P("b/").toUtf8()));
        test::CloseAllWindows();
        QVERIFY(MainForm->close());
        MainForm->MDIForm_Load();
        QVERIFY(ReloadSettings());
        QCOMPARE(GetSetting(AppTitle, "Settings", "LastDir", ""), P("b/"));
        QVERIFY(test::ReadFile(SettingsFilePath(AppTitle)).contains("LastDir=" + P("b/").toUtf8() + "\n"));
        MainForm->SetCurrentFolder(dir.path());
    }

    void recentFileGone()
    {
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        MainForm->Windows().Documents().Recent().Add(P("gone.bas"));
        MainForm->findChild<QAction*>("mnuFileMRU(1)")->trigger();
        QCOMPARE(boxes.lastText(), "Cannot find " + P("gone.bas"));
        QCOMPARE(MainForm->Windows().Documents().Recent().At(0), P("gone.bas"));
    }

    void saveUntitledAsksThenWrites()
    {
        frmDocument* doc = NewDoc("a = 1\r\n\r\n");
        test::ScriptedFileDialog dialogs;
        dialogs.answer(P("saved.bas"));
        Run("mnuFileSave");
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].title, QString("Save"));
        QCOMPARE(doc->windowTitle(), P("saved.bas"));
        QCOMPARE(test::ReadFile(P("saved.bas")), QByteArray("a = 1\r\n"));
        QVERIFY(!doc->IsModified());
        QCOMPARE(MainForm->PanelText(1), "File saved as " + P("saved.bas"));
        QCOMPARE(MainForm->Windows().Documents().Recent().At(0), P("saved.bas"));
        // A named window saves without asking.
        Type(doc, "b = 2");
        Run("mnuFileSave");
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(test::ReadFile(P("saved.bas")), QByteArray("a = 1\r\n\r\nb = 2\r\n"));
    }

    void failedSaveChangesNothingElse()
    {
        frmDocument* doc = NewDoc("x");
        test::ScriptedFileDialog dialogs;
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        const QString recent = MainForm->Windows().Documents().Recent().At(0);
        dialogs.answer(P("no-such-folder/x.bas"));
        Run("mnuFileSaveAs");
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].title, QString("Error Saving File"));
        QCOMPARE(doc->windowTitle(), QString("untitled.bas"));
        QCOMPARE(MainForm->Windows().Documents().Recent().At(0), recent);
        QVERIFY(doc->IsModified());
    }

    void saveAllNamedAndUntitled()
    {
        QVERIFY(test::WriteFile(P("one.bas"), "1\r\n"));
        frmDocument* one = NewDoc("one");
        one->Document().SetFilePath(P("one.bas"));
        frmDocument* fresh = NewDoc("fresh");
        QVERIFY(test::WriteFile(P("untitled.bas"), "must stay\r\n"));
        test::ScriptedFileDialog dialogs;
        test::ScriptedMsgBox boxes;
        dialogs.answer(P("fresh.bas"));
        boxes.answer(vbOK);
        Run("mnuFileSaveAll");
        QCOMPARE(test::ReadFile(P("one.bas")), QByteArray("one\r\n"));
        QCOMPARE(test::ReadFile(P("fresh.bas")), QByteArray("fresh\r\n"));
        QCOMPARE(test::ReadFile(P("untitled.bas")), QByteArray("must stay\r\n"));
        QCOMPARE(fresh->windowTitle(), QString("untitled.bas"));
        QVERIFY(!fresh->IsModified());
        QCOMPARE(boxes.lastText(), QString("Documents saved to disk."));
        QCOMPARE(boxes.shown.last().title, QString("Okay"));
        // Cancelling a name skips that window, and the report still follows.
        Type(fresh, "!");
        dialogs.answer(QString());
        boxes.answer(vbOK);
        Run("mnuFileSaveAll");
        QCOMPARE(boxes.lastText(), QString("Documents saved to disk."));
        QVERIFY(fresh->IsModified());
        // A write that fails is reported as it fails, and the end does not tell of all saved.
        dialogs.answer(P("no-such-folder/fresh.bas"));
        boxes.answer(vbOK);
        const qsizetype before = boxes.shown.size();
        Run("mnuFileSaveAll");
        QCOMPARE(boxes.shown.size(), before + 1);
        QCOMPARE(boxes.shown.last().title, QString("Error Saving File"));
    }

    void saveProjectAppendsIncludes()
    {
        QVERIFY(test::WriteFile(P("lib.bas"), "sub a\r\nend sub"));
        frmDocument* doc = NewDoc("'include lib.bas\r\nprint 1");
        doc->Document().SetFilePath(P("main.bas"));
        test::ScriptedFileDialog dialogs;
        test::ScriptedMsgBox boxes;
        boxes.answer(vbYes);
        dialogs.answer(P("project.bas"));
        Run("mnuFileProject");
        QCOMPARE(boxes.shown[0].title, QString("Saving Project"));
        QCOMPARE(test::ReadFile(P("project.bas")),
                 QByteArray("'include lib.bas\r\nprint 1\r\n'*******************************\r\n'lib.bas begins "
                            "here:\r\n\r\nsub a\r\nend sub\r\n"));
        QCOMPARE(doc->windowTitle(), P("project.bas"));
        QVERIFY(doc->IsModified());

        // No include lines: the file is written and the user told so.
        frmDocument* plain = NewDoc("print 2");
        boxes.answer(vbYes);
        dialogs.answer(P("plain.bas"));
        boxes.answer(vbOK);
        Run("mnuFileProject");
        QCOMPARE(boxes.lastText(),
                 "There were no 'include' files to add to this file. The file was saved as \r\n\r\n" + P("plain.bas"));
        QCOMPARE(test::ReadFile(P("plain.bas")), QByteArray("print 2\r\n"));
        QCOMPARE(plain->windowTitle(), P("plain.bas"));

        // Its own source is refused: that would append the includes to the source.
        QVERIFY(test::WriteFile(P("src.bas"), "'include lib.bas\r\n"));
        frmDocument* src = NewDoc("'include lib.bas");
        src->Document().SetFilePath(P("src.bas"));
        boxes.answer(vbYes);
        dialogs.answer(P("src.bas"));
        boxes.answer(vbOK);
        Run("mnuFileProject");
        QCOMPARE(test::ReadFile(P("src.bas")), QByteArray("'include lib.bas\r\n"));
        QCOMPARE(boxes.shown.last().icon(), int(vbExclamation));
    }

    // An include file that cannot be read stops the project before anything is written: the
    // window keeps its own file.
    void saveProjectStopsAtAnUnreadableInclude()
    {
        QCOMPARE(::mkfifo(QFile::encodeName(P("pipe.bas")).constData(), 0600), 0);
        frmDocument* doc = NewDoc("'include pipe.bas\r\nprint 1");
        doc->Document().SetFilePath(P("piped.bas"));
        test::ScriptedFileDialog dialogs;
        test::ScriptedMsgBox boxes;
        boxes.answer(vbYes);
        dialogs.answer(P("piped_project.bas"));
        boxes.answer(vbOK);
        Run("mnuFileProject");
        QCOMPARE(boxes.lastText(), QString("Error saving project."));
        QVERIFY(!QFileInfo::exists(P("piped_project.bas")));
        QCOMPARE(doc->windowTitle(), P("piped.bas"));
        QVERIFY(QFile::remove(P("pipe.bas")));
        MainForm->SetCurrentFolder(dir.path());
    }

    // The project file becomes the window's own: saving it again asks nothing.
    void saveAfterSaveProject()
    {
        QVERIFY(test::WriteFile(P("own.bas"), "print 3\r\n"));
        test::ScriptedFileDialog dialogs;
        dialogs.answer(P("own.bas"));
        Run("mnuFileOpenCode");
        frmDocument* doc = MainForm->ActiveDocument();
        Type(doc, "'changed\r\n");
        test::ScriptedMsgBox boxes;
        boxes.answer(vbYes);
        boxes.answer(vbOK);
        dialogs.answer(P("own_project.bas"));
        Run("mnuFileProject");
        QCOMPARE(doc->windowTitle(), P("own_project.bas"));
        boxes.shown.clear();
        Run("mnuFileSave");
        QVERIFY2(boxes.shown.isEmpty(), qPrintable(boxes.lastText()));
        QCOMPARE(test::ReadFile(P("own_project.bas")), QByteArray("'changed\r\nprint 3\r\n"));
        MainForm->SetCurrentFolder(dir.path());
    }

    void insertFileAddsLinesWithCrLf()
    {
        QVERIFY(test::WriteFile(P("ins.bas"), "one\rtwo\r\nthree\nfour"));
        frmDocument* doc = NewDoc("x");
        test::ScriptedFileDialog dialogs;
        dialogs.answer(P("ins.bas"));
        Run("mnuFileInsert");
        QCOMPARE(doc->Text(), QByteArray("xone\r\ntwo\r\nthree\nfour\r\n"));
        QCOMPARE(dialogs.shown[0].title, QString("Open"));
    }

    // A file too large for a code window, or one the user may not read, inserts nothing and is
    // reported once.
    void insertFileReportsAFileItCannotRead_data()
    {
        QTest::addColumn<bool>("tooLarge");
        QTest::newRow("too large") << true;
        QTest::newRow("not readable") << false;
    }
    void insertFileReportsAFileItCannotRead()
    {
        QFETCH(bool, tooLarge);
        const QString path = P("cannot.bas");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write("print 1\r\n") == 9);
        if (tooLarge)
            QVERIFY(file.resize(MaxCodeFileSize + 1));
        file.close();
        if (!tooLarge)
            SetOpenRefusal([path](const QString& opened, FileAccess) { return opened == path; });
        frmDocument* doc = NewDoc("x");
        test::ScriptedFileDialog dialogs;
        dialogs.answer(path);
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        Run("mnuFileInsert");
        SetOpenRefusal({});
        QCOMPARE(doc->Text(), QByteArray("x"));
        QCOMPARE(boxes.shown.size(), 1);
        if (tooLarge) {
            QCOMPARE(boxes.shown[0].text, CheckOpenSize(path).error());
            QCOMPARE(boxes.shown[0].title, QString("File Too Large"));
        } else {
            QCOMPARE(boxes.shown[0].text, QString("Error inserting file."));
            QCOMPARE(boxes.shown[0].icon(), int(vbCritical));
        }
    }

    void libraryFilesOpenReadOnly()
    {
        Run("mnuWrapper");
        frmDocument* doc = MainForm->ActiveDocument();
        QCOMPARE(doc->windowTitle(), DataFolder + "/wrapper32.bas");
        QVERIFY(test::Probe(doc).sci()->SendScintilla(QsciScintillaBase::SCI_GETREADONLY));
        QFile::remove(DataFolder + "/printer32.bas");
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        Run("mnuToolPrinter");
        QCOMPARE(boxes.lastText(), QString("Printer32.bas not found!"));
        Run("mnuToolSnippet");
        QCOMPARE(MainForm->ActiveDocument()->windowTitle(), DataFolder + "/snippets.bas");
        QVERIFY(!test::Probe(MainForm->ActiveDocument()).sci()->SendScintilla(QsciScintillaBase::SCI_GETREADONLY));
    }

    void userSnippetLibraryInOtherLetterCaseOpens()
    {
        QFile::remove(DataFolder + "/snippets.bas");
        QVERIFY(test::WriteFile(DataFolder + "/Snippets.bas", "[mine]\r\n"));
        Run("mnuToolSnippet");  // no message: none is scripted
        const frmDocument* doc = MainForm->ActiveDocument();
        const bool madeAnother = QFile::exists(DataFolder + "/snippets.bas");
        const QByteArray kept = test::ReadFile(DataFolder + "/Snippets.bas");
        QFile::remove(DataFolder + "/Snippets.bas");
        QVERIFY(doc);
        QCOMPARE(doc->windowTitle(), DataFolder + "/Snippets.bas");
        QCOMPARE(doc->Text(), QByteArray("[mine]"));
        QVERIFY(!madeAnother);
        QCOMPARE(kept, QByteArray("[mine]\r\n"));
    }

    void missingSnippetLibraryNamedWithTheSystemsSeparator()
    {
        // A folder in its place: the library can be neither found nor written.
        QFile::remove(DataFolder + "/snippets.bas");
        QVERIFY(QDir(DataFolder).mkdir("snippets.bas"));
        const int windows = MainForm->WindowArea().subWindowList().size();
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        Run("mnuToolSnippet");
        QVERIFY(QDir(DataFolder).rmdir("snippets.bas"));
        QCOMPARE(boxes.lastText(), QDir::toNativeSeparators(DataFolder + "/Snippets.bas") + " not found!");
        QCOMPARE(boxes.shown[0].icon(), int(vbCritical));
        QCOMPARE(MainForm->WindowArea().subWindowList().size(), windows);
    }

    void closeAndCloseAll()
    {
        NewDoc();
        NewDoc();
        Run("mnuFileClose");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(MainForm->WindowArea().subWindowList().size(), 1);
        Run("mnuFileCloseAll");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(MainForm->WindowArea().subWindowList().isEmpty());
        // With no window the document commands are off again.
        QVERIFY(!MainForm->Action("mnuFileSave")->isEnabled());
        QVERIFY(!MainForm->Action("mnuFileClose")->isEnabled());
    }

    // Cancel on a changed design's question keeps the designer open, and Close All goes on to
    // close the code windows opened after it.
    void closeAllPastTheDesignersCancel()
    {
        Run("mnuGui");
        QPointer<frmGui> gui = MainForm->findChild<DesignerCommands*>()->Surface();
        gui->UpdateDesign([](GuiDesign& d) { d.guiChanged = true; });
        NewDoc();
        NewDoc();
        CurrentOptions.QuitQuery = true;
        test::ScriptedMsgBox boxes;
        boxes.answer(vbCancel);
        Run("mnuFileCloseAll");
        CurrentOptions.QuitQuery = false;
        QCOMPARE(boxes.lastText(), QString("Save gui form before closing?"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(gui);
        QCOMPARE(MainForm->WindowArea().subWindowList(), QList<QMdiSubWindow*>{gui.data()});
    }

    // A window without a file, as it was made ("Document N") or untitled, is saved only under a
    // name chosen in the save dialog, never under its caption: a file of that name in the
    // current folder stays as it was.
    void windowWithoutFileIsSavedUnderAChosenName_data()
    {
        QTest::addColumn<bool>("asMade");      // false: captioned "untitled.bas" by File > New
        QTest::addColumn<QString>("command");  // empty: closed, the save question answered Yes
        for (const bool asMade : {true, false}) {
            const char* const window = asMade ? "window as made" : "untitled window";
            QTest::addRow("%s, close", window) << asMade << QString();
            QTest::addRow("%s, save", window) << asMade << "mnuFileSave";
            QTest::addRow("%s, save all", window) << asMade << "mnuFileSaveAll";
        }
    }
    void windowWithoutFileIsSavedUnderAChosenName()
    {
        QFETCH(bool, asMade);
        QFETCH(QString, command);
        frmDocument* doc = asMade ? MainForm->Windows().Open() : NewDoc();
        Type(doc, "print 1");
        const QString caption = doc->windowTitle();
        QVERIFY(test::WriteFile(P(caption), "must stay\r\n"));
        test::ScriptedFileDialog dialogs;
        test::ScriptedMsgBox boxes;
        dialogs.answer(P("chosen.bas"));
        if (command.isEmpty()) {
            CurrentOptions.QuitQuery = true;
            boxes.answer(vbYes);
            const bool closed = doc->close();
            CurrentOptions.QuitQuery = false;
            QVERIFY(closed);
            QCOMPARE(boxes.lastText(), QString("Save before closing?"));
        } else {
            boxes.answer(vbOK);  // Save All's report
            Run(qPrintable(command));
        }
        QCOMPARE(test::ReadFile(P(caption)), QByteArray("must stay\r\n"));
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(test::ReadFile(P("chosen.bas")), QByteArray("print 1\r\n"));
        QVERIFY(QFile::remove(P(caption)));
    }

    // A save that names its file puts it on top of the recent list and makes the current folder,
    // where a dialog left it, the last folder; Save All and the run copy leave both, and the save
    // as a window closes puts its file on the recent list alone.
    void savesMoveTheRecentListAndTheLastFolder_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("recent");      // the recent list's top afterwards
        QTest::addColumn<QString>("lastFolder");  // LastDir afterwards: "before", "." (the current folder) or one in it
        QTest::newRow("save") << "mnuFileSave" << "sub/own.bas" << ".";
        QTest::newRow("save as") << "mnuFileSaveAs" << "sub/as.bas" << "sub";
        QTest::newRow("save project") << "mnuFileProject" << "sub/project.bas" << "sub";
        QTest::newRow("save all") << "mnuFileSaveAll" << "other.bas" << "before";
        QTest::newRow("run") << "mnuRun" << "other.bas" << "before";
        QTest::newRow("close") << "mnuFileClose" << "sub/own.bas" << "before";
    }
    void savesMoveTheRecentListAndTheLastFolder()
    {
        QFETCH(QString, command);
        QFETCH(QString, recent);
        QFETCH(QString, lastFolder);
        QVERIFY(QDir(dir.path()).mkpath("sub"));
        QVERIFY(test::WriteFile(P("sub/own.bas"), "print 1\r\n"));
        QVERIFY(test::WriteFile(P("zudadiv.exe"), ""));
        CurrentOptions.EvPath = P("zudadiv.exe");
        CurrentOptions.UpdateSave = false;
        test::ScriptedFileDialog dialogs;
        test::ScriptedMsgBox boxes;
        test::ShellRecorder shell;
        dialogs.answer(P("sub/own.bas"));
        Run("mnuFileOpenCode");
        Type(MainForm->ActiveDocument(), "'");
        CodeDocuments& documents = MainForm->Windows().Documents();
        documents.SetCurrentFolder(dir.path());
        documents.SetLastFolder("before");
        documents.Recent().Add(P("other.bas"));
        if (command == "mnuFileSaveAs")
            dialogs.answer(P("sub/as.bas"));
        if (command == "mnuFileProject") {
            boxes.answer(vbYes);
            dialogs.answer(P("sub/project.bas"));
            boxes.answer(vbOK);  // no include files
        }
        if (command == "mnuFileSaveAll")
            boxes.answer(vbOK);
        if (command == "mnuFileClose")
            boxes.answer(vbYes);
        CurrentOptions.QuitQuery = command == "mnuFileClose";
        Run(qPrintable(command));
        CurrentOptions.QuitQuery = false;
        QVERIFY(boxes.unexpected.isEmpty());
        QCOMPARE(documents.Recent().At(0), P(recent));
        QCOMPARE(documents.LastFolder(), lastFolder == "before" ? lastFolder : lastFolder == "." ? dir.path() : P(lastFolder));
        documents.SetCurrentFolder(dir.path());
    }

    // Each way the program writes a window's file leaves the window knowing the file as written:
    // activating the windows asks nothing, and a Save after it asks nothing either. Another window
    // of the written file, given the same edit, knows the write too: it asks nothing as it becomes
    // active, and counts as saved where its text is what was written. That window may hold the
    // file by another of its names.
    void ownWritesAreNoOtherProgramsChange_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("written");  // the file the command writes
        QTest::addColumn<bool>("otherSaved");  // the other window of that file counts as saved
        QTest::addColumn<bool>("byLink");      // the other window opened a hard link of the file
        QTest::newRow("save") << "mnuFileSave" << "own.bas" << true << false;
        QTest::newRow("save, the other by a link") << "mnuFileSave" << "own.bas" << true << true;
        QTest::newRow("save as") << "mnuFileSaveAs" << "other.bas" << true << false;
        QTest::newRow("save all") << "mnuFileSaveAll" << "own.bas" << true << false;
        QTest::newRow("save project") << "mnuFileProject" << "other.bas" << false << false;
        QTest::newRow("run") << "mnuRun" << "own.BAK" << false << false;
        QTest::newRow("run, the other by a link") << "mnuRun" << "own.BAK" << false << true;
        QTest::newRow("close") << "mnuFileClose" << "own.bas" << true << false;
    }
    void ownWritesAreNoOtherProgramsChange()
    {
        QFETCH(QString, command);
        QFETCH(QString, written);
        QFETCH(bool, otherSaved);
        QFETCH(bool, byLink);
        QVERIFY(test::WriteFile(P("lib.bas"), "sub a\r\nend sub\r\n"));
        for (const QString& name : {QStringLiteral("own.bas"), written})
            QVERIFY(test::WriteFile(P(name), "'include lib.bas\r\n"));
        QFile::remove(P("link.bas"));
        if (byLink)
            QCOMPARE(::link(QFile::encodeName(P(written)).constData(), QFile::encodeName(P("link.bas")).constData()), 0);
        QVERIFY(test::WriteFile(P("zudadiv.exe"), ""));
        CurrentOptions.EvPath = P("zudadiv.exe");
        CurrentOptions.QuitQuery = command == "mnuFileClose";
        CurrentOptions.UpdateSave = false;
        test::ScriptedFileDialog dialogs;
        test::ScriptedMsgBox boxes;
        test::ShellRecorder shell;
        dialogs.answer(P(byLink ? QStringLiteral("link.bas") : written));
        Run("mnuFileOpenCode");
        QPointer<frmDocument> other = MainForm->ActiveDocument();
        dialogs.answer(P("own.bas"));
        Run("mnuFileOpenCode");
        QPointer<frmDocument> doc = MainForm->ActiveDocument();
        for (frmDocument* window : {other.data(), doc.data()}) {
            test::Probe(window).sci()->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
            Type(window, "\r\nprint 1");
        }
        if (command == "mnuFileSaveAs" || command == "mnuFileProject")
            dialogs.answer(P(written));
        if (command == "mnuFileProject" || command == "mnuFileClose")
            boxes.answer(vbYes);
        if (command == "mnuFileSaveAll")
            boxes.answer(vbOK);
        Run(qPrintable(command));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // a closed window goes
        const qsizetype answered = boxes.shown.size();
        QVERIFY(test::ReadFile(P(written)).startsWith("'include lib.bas\r\nprint 1\r\n"));
        MainForm->WindowArea().setActiveSubWindow(other);
        QCOMPARE(other->IsModified(), !otherSaved);
        Run("mnuFileNew");
        if (doc) {
            MainForm->WindowArea().setActiveSubWindow(doc);
            Run("mnuFileSave");
        }
        CurrentOptions.QuitQuery = false;
        QCOMPARE(boxes.shown.size(), answered);
        QVERIFY(boxes.unexpected.isEmpty());
    }

    // One file in two windows, by the same name or another of its names. A save in one window
    // reaches the other: a window the user left untouched takes the saved text, so its own save
    // later writes no old text back; one holding changes of its own keeps them, still changed, and
    // its next write over the file asks first (Save, Save All, the save as it closes).
    void twoWindowsOfOneFile_data()
    {
        QTest::addColumn<QString>("otherName");  // how the second window names the file
        QTest::addColumn<QString>("command");    // the second window's write after the first's save
        QTest::addColumn<bool>("otherChanged");  // the second window holds changes of its own
        for (const char* name : {"same.bas", "symlink.bas", "hardlink.bas"}) {
            QTest::addRow("%s, untouched, save", name) << name << "mnuFileSave" << false;
            QTest::addRow("%s, changed, save", name) << name << "mnuFileSave" << true;
        }
        QTest::newRow("changed, save all") << "same.bas" << "mnuFileSaveAll" << true;
        QTest::newRow("changed, close") << "same.bas" << "mnuFileClose" << true;
    }
    void twoWindowsOfOneFile()
    {
        QFETCH(QString, otherName);
        QFETCH(QString, command);
        QFETCH(bool, otherChanged);
        const QString path = P("same.bas");
        QVERIFY(FileOfThreeNames(path));
        CurrentOptions.UpdateSave = false;
        test::ScriptedFileDialog dialogs;
        test::ScriptedMsgBox boxes;
        dialogs.answer(P(otherName));
        Run("mnuFileOpenCode");
        QPointer<frmDocument> other = MainForm->ActiveDocument();
        dialogs.answer(path);
        Run("mnuFileOpenCode");
        QPointer<frmDocument> first = MainForm->ActiveDocument();
        if (otherChanged)
            Type(other, "'mine\r\n");
        test::Probe(first).sci()->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        Type(first, "\r\nprint 1");
        Run("mnuFileSave");
        QCOMPARE(test::ReadFile(path), QByteArray("print 0\r\nprint 1\r\n"));
        Run("mnuFileClose");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);
        MainForm->WindowArea().setActiveSubWindow(other);
        QCOMPARE(MainForm->ActiveDocument(), other.data());
        QVERIFY(boxes.shown.isEmpty());  // activating it asks nothing
        QCOMPARE(other->Text(), otherChanged ? QByteArray("'mine\r\nprint 0") : QByteArray("print 0\r\nprint 1"));
        QCOMPARE(other->IsModified(), otherChanged);

        CurrentOptions.QuitQuery = command == "mnuFileClose";
        if (command == "mnuFileClose")
            boxes.answer(vbYes);  // Save ... before closing?
        if (otherChanged)
            boxes.answer(vbNo);  // Save over it anyway?
        Run(qPrintable(command));
        CurrentOptions.QuitQuery = false;
        QCOMPARE(test::ReadFile(path), QByteArray("print 0\r\nprint 1\r\n"));
        QVERIFY(boxes.unexpected.isEmpty());
        if (!otherChanged) {
            QVERIFY(boxes.shown.isEmpty());
            QVERIFY(!other->IsModified());
            return;
        }
        // Asked, naming the program's own window, and No kept the saved line and the window's own
        // text, which stays changed; Save All told of no saved documents, and the window asked to
        // close stayed open.
        QCOMPARE(boxes.shown.last().text, "The file\r\n" + QDir::toNativeSeparators(P(otherName)) +
                                              "\r\nhas been saved from another window since it was opened or saved here."
                                              "\r\n\r\nSave over it anyway?");
        QCOMPARE(boxes.shown.size(), command == "mnuFileClose" ? 2 : 1);
        QVERIFY(other);
        QCOMPARE(other->Text(), QByteArray("'mine\r\nprint 0"));
        QVERIFY(other->IsModified());
    }

    // A library window is read-only, yet shows its file as it stands: another window's save of
    // the file, or another program's change the user takes, puts the new text in it, so its own
    // Save and Save All write that text back, never the old one over it.
    void readOnlyWindowFollowsItsFile_data()
    {
        QTest::addColumn<bool>("byAnotherProgram");  // else by a save in an editable window of the file
        QTest::addColumn<QString>("command");        // run in the read-only window afterwards
        for (const bool byAnotherProgram : {false, true})
            for (const char* command : {"mnuFileSave", "mnuFileSaveAll"})
                QTest::addRow("%s, %s", byAnotherProgram ? "another program's change" : "another window's save", command)
                    << byAnotherProgram << command;
    }
    void readOnlyWindowFollowsItsFile()
    {
        QFETCH(bool, byAnotherProgram);
        QFETCH(QString, command);
        const QString path = DataFolder + "/wrapper32.bas";
        const QByteArray shipped = test::ReadFile(path);
        const auto restore = qScopeGuard([&] {
            test::CloseAllWindows();  // before the library changes under them
            QVERIFY(test::WriteFile(path, shipped));
        });
        const QByteArray saved = CodeFileBytes("'mine\r\n" + shipped);
        test::ScriptedFileDialog dialogs;
        test::ScriptedMsgBox boxes;
        Run("mnuWrapper");
        QPointer<frmDocument> library = MainForm->ActiveDocument();
        QPointer<frmDocument> editable;
        if (byAnotherProgram) {
            ChangeOnDisk(path, saved);
            boxes.answer(vbYes);
            Activate(library);
            QCOMPARE(boxes.lastText(), "The file\r\n" + QDir::toNativeSeparators(path) +
                                           "\r\nhas been changed by another program.\r\n\r\nReload it?");
        } else {
            dialogs.answer(path);
            Run("mnuFileOpenCode");
            editable = MainForm->ActiveDocument();
            Type(editable, "'mine\r\n");
            Run("mnuFileSave");
            QCOMPARE(test::ReadFile(path), saved);
            MainForm->WindowArea().setActiveSubWindow(library);
        }
        QCOMPARE(MainForm->ActiveDocument(), library.data());
        QCOMPARE(CodeFileBytes(library->Text()), saved);
        QVERIFY(!library->IsModified());
        QVERIFY(test::Probe(library).sci()->SendScintilla(QsciScintillaBase::SCI_GETREADONLY));
        if (command == "mnuFileSaveAll")
            boxes.answer(vbOK);
        Run(qPrintable(command));
        QCOMPARE(test::ReadFile(path), saved);
        if (editable)
            QCOMPARE(CodeFileBytes(editable->Text()), saved);
        QCOMPARE(boxes.shown.size(), (byAnotherProgram ? 1 : 0) + (command == "mnuFileSaveAll" ? 1 : 0));
        QVERIFY(boxes.unexpected.isEmpty());
    }

    // Another program changes a file open in two windows, by one name or two, one of them with
    // changes of its own. Each window is asked about its own: the untouched one as it becomes
    // active, whose reload leaves the other's changes alone; the changed one as it becomes active
    // in turn, naming its own name, and only its answer reloads it.
    void reloadAsksEachWindowAboutItsOwnChanges_data()
    {
        QTest::addColumn<QString>("otherName");  // how the changed window names the file
        QTest::addColumn<bool>("reloadChanged"); // the answer for the changed window
        for (const char* name : {"same.bas", "symlink.bas", "hardlink.bas"})
            for (const bool reload : {false, true})
                QTest::addRow("%s, %s", name, reload ? "reloaded" : "kept") << name << reload;
    }
    void reloadAsksEachWindowAboutItsOwnChanges()
    {
        QFETCH(QString, otherName);
        QFETCH(bool, reloadChanged);
        const QString path = P("same.bas");
        QVERIFY(FileOfThreeNames(path));
        test::ScriptedFileDialog dialogs;
        test::ScriptedMsgBox boxes;
        dialogs.answer(path);
        Run("mnuFileOpenCode");
        QPointer<frmDocument> untouched = MainForm->ActiveDocument();
        dialogs.answer(P(otherName));
        Run("mnuFileOpenCode");
        QPointer<frmDocument> changed = MainForm->ActiveDocument();
        Type(changed, "'mine\r\n");
        ChangeOnDisk(path, "print 2\r\n");

        boxes.answer(vbYes);
        Activate(untouched);
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].text, "The file\r\n" + QDir::toNativeSeparators(path) +
                                          "\r\nhas been changed by another program.\r\n\r\nReload it?");
        QCOMPARE(untouched->Text(), QByteArray("print 2"));
        QCOMPARE(changed->Text(), QByteArray("'mine\r\nprint 0"));
        QVERIFY(changed->IsModified());

        boxes.answer(reloadChanged ? vbYes : vbNo);
        Activate(changed);
        QCOMPARE(boxes.shown.size(), 2);
        QCOMPARE(boxes.shown[1].text, "The file\r\n" + QDir::toNativeSeparators(P(otherName)) +
                                          "\r\nhas been changed by another program.\r\n\r\n"
                                          "Reload it and lose the changes made in this window?");
        QCOMPARE(changed->Text(), reloadChanged ? QByteArray("print 2") : QByteArray("'mine\r\nprint 0"));
        QCOMPARE(changed->IsModified(), !reloadChanged);
        QCOMPARE(untouched->Text(), QByteArray("print 2"));
        Activate(untouched);  // each answered once
        Activate(changed);
        QCOMPARE(boxes.shown.size(), 2);
        QVERIFY(boxes.unexpected.isEmpty());
    }

    // Save All over windows of one file writes the file once, from the window the user changed,
    // whichever comes first; the untouched windows take its text and no question comes. Where
    // two windows hold changes of their own, the second's write over the first's asks, naming
    // the other window, and while a window's text is in no file the end does not tell of all saved.
    void saveAllWritesEachFileOnceFromTheChangedWindow_data()
    {
        QTest::addColumn<QString>("changed");  // per window of the file, in the order opened: changed or not
        QTest::addColumn<int>("answer");       // to the question over another window's text
        QTest::newRow("the later of two changed") << "01" << 0;
        QTest::newRow("the earlier of two changed") << "10" << 0;
        QTest::newRow("the middle of three changed") << "010" << 0;
        QTest::newRow("both changed, the second written over the first") << "11" << int(vbYes);
        QTest::newRow("both changed, the second kept") << "11" << int(vbNo);
    }
    void saveAllWritesEachFileOnceFromTheChangedWindow()
    {
        QFETCH(QString, changed);
        QFETCH(int, answer);
        const QString path = P("same.bas");
        QVERIFY(test::WriteFile(path, "print 0\r\n"));
        test::ScriptedFileDialog dialogs;
        test::ScriptedMsgBox boxes;
        QList<QPointer<frmDocument>> windows;
        QList<QByteArray> texts;
        for (qsizetype i = 0; i < changed.size(); ++i) {
            dialogs.answer(path);
            Run("mnuFileOpenCode");
            windows.append(MainForm->ActiveDocument());
            texts.append(changed[i] == '1' ? "'window " + QByteArray::number(i) + "\r\nprint 0" : QByteArray("print 0"));
            if (changed[i] == '1')
                Type(windows.last(), "'window " + QByteArray::number(i) + "\r\n");
        }
        const qsizetype last = changed.lastIndexOf('1');
        if (answer)
            boxes.answer(answer);
        else
            boxes.answer(vbOK);  // Documents saved to disk.
        Run("mnuFileSaveAll");
        QVERIFY(boxes.unexpected.isEmpty());
        if (!answer) {
            QCOMPARE(boxes.shown.size(), 1);
            QCOMPARE(boxes.shown[0].text, QString("Documents saved to disk."));
            QCOMPARE(test::ReadFile(path), texts[last] + "\r\n");
            for (const QPointer<frmDocument>& window : std::as_const(windows)) {
                QCOMPARE(window->Text(), texts[last]);
                QVERIFY(!window->IsModified());
            }
            return;
        }
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].text, "The file\r\n" + QDir::toNativeSeparators(path) +
                                          "\r\nhas been saved from another window since it was opened or saved here."
                                          "\r\n\r\nSave over it anyway?");
        const qsizetype written = answer == vbYes ? 1 : 0;
        QCOMPARE(test::ReadFile(path), texts[written] + "\r\n");
        for (qsizetype i = 0; i < windows.size(); ++i) {
            QCOMPARE(windows[i]->Text(), texts[i]);
            QCOMPARE(windows[i]->IsModified(), i != written);
        }
    }

    // A Save As onto a file open in another window: an untouched window of that file takes the
    // text written, so its own save writes it again; one with changes of its own keeps them, and
    // its save asks first, naming the other window.
    void saveAsOntoAFileOpenElsewhere_data()
    {
        QTest::addColumn<bool>("openChanged");  // the window of the file holds changes of its own
        QTest::newRow("untouched") << false;
        QTest::newRow("changed") << true;
    }
    void saveAsOntoAFileOpenElsewhere()
    {
        QFETCH(bool, openChanged);
        const QString target = P("target.bas");
        QVERIFY(test::WriteFile(target, "print 0\r\n"));
        test::ScriptedFileDialog dialogs;
        test::ScriptedMsgBox boxes;
        dialogs.answer(target);
        Run("mnuFileOpenCode");
        QPointer<frmDocument> open = MainForm->ActiveDocument();
        if (openChanged)
            Type(open, "'mine\r\n");
        NewDoc("print 3");
        dialogs.answer(target);
        Run("mnuFileSaveAs");
        QCOMPARE(test::ReadFile(target), QByteArray("print 3\r\n"));
        MainForm->WindowArea().setActiveSubWindow(open);
        QCOMPARE(open->Text(), openChanged ? QByteArray("'mine\r\nprint 0") : QByteArray("print 3"));
        QCOMPARE(open->IsModified(), openChanged);
        QVERIFY(boxes.shown.isEmpty());
        if (openChanged)
            boxes.answer(vbNo);
        Run("mnuFileSave");
        QCOMPARE(test::ReadFile(target), QByteArray("print 3\r\n"));
        QCOMPARE(boxes.shown.size(), openChanged ? 1 : 0);
        if (openChanged)
            QCOMPARE(boxes.shown[0].text, "The file\r\n" + QDir::toNativeSeparators(target) +
                                              "\r\nhas been saved from another window since it was opened or saved here."
                                              "\r\n\r\nSave over it anyway?");
        QVERIFY(boxes.unexpected.isEmpty());
    }

    // Every command that writes a code window's text, run in turn in each window of every kind of
    // window there is: a read-only library beside an editable window of its file, a window never
    // saved, two unsaved programs that were run and so share a file, two and three windows of one
    // file, one by a link. Every question is answered Yes, the answer that can cost most. After
    // each command no text the user typed is gone from both the files and the windows, a window
    // counted as saved holds its file's text, no question takes the program's own writes for
    // another program's, and "Documents saved to disk." shows only when no window holds unsaved text.
    void everyWriteInEveryKindOfWindow_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("command");
        for (const char* kind : {"read-only", "untitled", "run", "two", "three", "two by a link"})
            for (const char* command : {"mnuFileSave", "mnuFileSaveAs", "mnuFileSaveAll", "mnuFileClose", "mnuRun"})
                QTest::addRow("%s, %s", kind, command) << kind << command;
    }
    void everyWriteInEveryKindOfWindow()
    {
        QFETCH(QString, kind);
        QFETCH(QString, command);
        const QString library = DataFolder + "/wrapper32.bas";
        const QByteArray shipped = test::ReadFile(library);
        const QString path = kind == "read-only" ? library : P("same.bas");
        // No file from an earlier row holds a line of this one's.
        for (const QString& name : QDir(dir.path()).entryList({"as*.bas"}, QDir::Files))
            QVERIFY(QFile::remove(P(name)));
        QFile::remove(DataFolder + "/untitled.bak");
        QVERIFY(test::WriteFile(P("same.bas"), "print 0\r\n"));
        QFile::remove(P("hardlink.bas"));
        QCOMPARE(::link(QFile::encodeName(P("same.bas")).constData(), QFile::encodeName(P("hardlink.bas")).constData()), 0);
        QVERIFY(test::WriteFile(P("zudadiv.exe"), ""));
        CurrentOptions.EvPath = P("zudadiv.exe");
        CurrentOptions.AddComments = false;
        CurrentOptions.UpdateSave = false;
        CurrentOptions.QuitQuery = true;
        test::ShellRecorder shell;
        QStringList asked;
        SetMsgBoxResponder([&](const MsgBoxCall& box) {
            asked.append(box.text);
            return box.buttons() == vbYesNo ? int(vbYes) : DefaultButton(box.style);
        });
        QString toOpen;
        int named = 0;
        SetFileDialogResponder([&](const FileDialogRequest& request) {
            if (request.kind != FileDialogRequest::Save)
                return FileDialogAnswer(toOpen);
            return FileDialogAnswer(P(QString("as%1.bas").arg(++named)));
        });
        const auto restore = qScopeGuard([&] {
            test::CloseAllWindows();  // before the library changes under them
            CurrentOptions.QuitQuery = false;
            test::FailUnscriptedDialogs();
            QVERIFY(test::WriteFile(library, shipped));
        });

        // The windows in the order the command goes through them, the changed one first.
        QList<QPointer<frmDocument>> windows;
        QList<QByteArray> typed;
        const auto open = [&](const QString& file) {
            toOpen = file;
            Run(file.isEmpty() ? "mnuWrapper" : "mnuFileOpenCode");
            windows.append(MainForm->ActiveDocument());
        };
        if (kind == "read-only") {
            open({});
            open(library);
        } else if (kind == "untitled" || kind == "run") {
            for (const char* text : {"'first\r\n", "'second\r\n"}) {
                windows.append(NewDoc(text));
                typed.append(text);
                if (kind == "untitled")
                    break;
                Run("mnuRun");
            }
        } else {
            open(path);
            open(kind == "two by a link" ? P("hardlink.bas") : path);
            if (kind == "three")
                open(path);
        }
        if (typed.isEmpty()) {
            windows.move(1, 0);
            typed.append("'typed\r\n");
            Type(windows[0], typed[0]);
        } else if (kind == "run") {
            windows.move(1, 0);
        }

        for (const QPointer<frmDocument>& window : std::as_const(windows)) {
            if (!window)
                continue;  // closed
            MainForm->WindowArea().setActiveSubWindow(window);
            asked.clear();
            Run(qPrintable(command));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            const QString step = window ? window->windowTitle() : QStringLiteral("closed window");
            for (const QString& text : std::as_const(asked))
                QVERIFY2(!text.contains("another program"), qPrintable(step + ": " + text));
            // The user's text is in a file of the user's or a window, the run copies aside; a line
            // may go only where the user agreed to a write over another window's text.
            QList<QByteArray> everyText;
            const QFileInfoList files = QDir(dir.path()).entryInfoList(QDir::Files) + QDir(DataFolder).entryInfoList(QDir::Files);
            for (const QFileInfo& file : files)
                if (!file.fileName().endsWith(".BAK"))
                    everyText.append(test::ReadFile(file.filePath()));
            for (frmDocument* doc : MainForm->Windows().All()) {
                everyText.append(doc->Text());
                if (doc->Document().HasFile() && !doc->IsModified())
                    QVERIFY2(CodeFileBytes(doc->Text()) == test::ReadFile(doc->Document().FilePath()),
                             qPrintable(step + ": " + doc->windowTitle() + " counts as saved"));
                if (asked.contains("Documents saved to disk."))
                    QVERIFY2(!doc->IsModified(), qPrintable(step + ": " + doc->windowTitle() + " unsaved"));
            }
            if (std::ranges::any_of(asked, [](const QString& text) { return text.endsWith("Save over it anyway?"); }))
                continue;
            for (const QByteArray& line : std::as_const(typed))
                QVERIFY2(std::ranges::any_of(everyText, [&](const QByteArray& text) { return text.contains(line); }),
                         qPrintable(step + ": " + line + " is gone"));
        }
    }

    // Two unsaved programs that were both run share one run file: the second one's save over it,
    // while the first holds it with another text, asks first, whichever saved or ran first, and No
    // keeps the file as it was. The first window's text stays in it, counted as changed unless
    // the file holds it.
    void untitledRunWindowsShareTheirFile_data()
    {
        QTest::addColumn<bool>("firstSavesBeforeSecondRuns");
        QTest::addColumn<QString>("question");
        QTest::newRow("both run, then both save")
            << false << "has been saved from another window since it was opened or saved here.";
        QTest::newRow("the first runs and saves, then the second") << true << "is open in another window with other text.";
    }
    void untitledRunWindowsShareTheirFile()
    {
        QFETCH(bool, firstSavesBeforeSecondRuns);
        QFETCH(QString, question);
        QVERIFY(test::WriteFile(P("zudadiv.exe"), ""));
        CurrentOptions.EvPath = P("zudadiv.exe");
        test::ScriptedMsgBox boxes;
        test::ShellRecorder shell;
        frmDocument* first = NewDoc("print \"first\"");
        Run("mnuRun");
        const QString runFile = first->Document().FilePath();
        if (firstSavesBeforeSecondRuns)
            Run("mnuFileSave");
        frmDocument* second = NewDoc("print \"second\"");
        Run("mnuRun");
        QCOMPARE(second->Document().FilePath(), runFile);
        if (!firstSavesBeforeSecondRuns) {
            MainForm->WindowArea().setActiveSubWindow(first);
            Run("mnuFileSave");
            QCOMPARE(test::ReadFile(runFile), QByteArray("print \"first\"\r\n"));
            MainForm->WindowArea().setActiveSubWindow(second);
        }
        QVERIFY(boxes.shown.isEmpty());
        const QByteArray before = test::ReadFile(runFile);
        boxes.answer(vbNo);
        Run("mnuFileSave");
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].text, "The file\r\n" + QDir::toNativeSeparators(runFile) + "\r\n" + question +
                                          "\r\n\r\nSave over it anyway?");
        QCOMPARE(test::ReadFile(runFile), before);
        QCOMPARE(first->Text(), QByteArray("print \"first\""));
        QCOMPARE(first->IsModified(), before != "print \"first\"\r\n");
        boxes.answer(vbYes);
        Run("mnuFileSave");
        QCOMPARE(test::ReadFile(runFile), QByteArray("print \"second\"\r\n"));
        QCOMPARE(first->Text(), QByteArray("print \"first\""));
        QVERIFY(first->IsModified());
        QVERIFY(boxes.unexpected.isEmpty());
    }

    // Close All closes the windows in the order they were opened; Exit closes the active window
    // first, then each as it would become active. Exit goes last: it closes the main window.
    void closingOrder_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("order");
        QTest::newRow("close all") << "mnuFileCloseAll" << "abc";
        QTest::newRow("exit") << "mnuFileExit" << "bca";
    }
    void closingOrder()
    {
        QFETCH(QString, command);
        QFETCH(QString, order);
        QList<frmDocument*> docs;
        for (const char* name : {"a.bas", "b.bas", "c.bas"}) {
            docs << NewDoc("x");
            docs.last()->Document().SetFilePath(P(name));
        }
        MainForm->WindowArea().setActiveSubWindow(docs[1]);
        CurrentOptions.QuitQuery = true;
        test::ScriptedMsgBox boxes;
        for (int i = 0; i < 3; ++i)
            boxes.answer(vbNo);
        Run(qPrintable(command));
        CurrentOptions.QuitQuery = false;
        QStringList asked, expected;
        for (const MsgBoxCall& box : std::as_const(boxes.shown))
            asked << box.text;
        for (QChar name : order)
            expected << "Save " + P(QString(name) + ".bas") + " before closing?";
        QCOMPARE(asked, expected);
    }
};

QM_TEST_MAIN(tst_FileCommands)
#include "tst_FileCommands.moc"
