// The user applications: the toolbar's drop-down items, the "Manage Add-ins" dialog and starting
// the programs.
#include "core/OptionsTestSupport.h"

#include "mainwindow/frmOptions.h"
#include "mainwindow/UserApps.h"
#include "mainwindow/frmUser.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>

using namespace qm;
using namespace qm::test;

// Checks the ten user-application slots against the main window. Each test sets slots of the
// shared UserApps array directly, then either calls RefreshUserApps or opens frmUser, and checks
// the drop-down items, the dialog's list and the recorded shell calls. initTestCase shows the main
// window once and creates the files the slots point at, and init resets the options before every
// test. ScriptedFileDialog, ScriptedMsgBox and OnNextModal answer or record what would otherwise
// wait for the user, so each dialog is driven by clicks alone.
class tst_UserApps : public QObject {
    Q_OBJECT
    QTemporaryDir data;
    QString tool;   // an executable program
    QString notes;  // a document
    // Toolbar item keys for slots 1 to 10, in order; Item(k) maps slot k to keys[k - 1], so k must
    // lie between 1 and 10.
    const QStringList keys{"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};

    QAction* Item(int k) const { return MainForm->ToolbarItem(keys[k - 1]); }
    // Texts of the dialog's list rows, top to bottom, as the dialog holds them before OK or
    // Cancel.
    static QStringList Listed(const frmUser& dialog)
    {
        QStringList items;
        for (int row = 0; row < dialog.lstApps->count(); ++row)
            items << dialog.lstApps->item(row)->text();
        return items;
    }
    // Slots 1 to 10 of UserApps; the element at begin() is skipped, since slot numbers in these
    // tests start at 1.
    static QStringList Slots()
    {
        return QStringList(UserApps.begin() + 1, UserApps.end());
    }

private slots:
    void initTestCase()
    {
        ShowMainWindow(data.path());
        QDir(data.path()).mkdir("bin");
        QDir(data.path()).mkdir("docs");
        // tool gets the owner-execute permission below, so it counts as a program; notes.txt and
        // docs/readme.txt stay documents.
        tool = data.filePath("bin/tool.sh");
        notes = data.filePath("notes.txt");
        // Opening each file for writing creates it empty, and each QFile temporary closes it again
        // at once.
        for (const QString& file : {tool, notes, data.filePath("docs/readme.txt")})
            QFile(file).open(QIODevice::WriteOnly);
        QFile::setPermissions(tool, QFile::permissions(tool) | QFile::ExeOwner);
        QFile windows(data.filePath("game.exe"));  // without the execute permission, as copied from elsewhere
        // game.exe must count as a program by its header alone, since startUserApp's Windows row
        // expects it to be started.
        QVERIFY(windows.open(QIODevice::WriteOnly) && windows.write(WindowsProgramHeader()) > 0);
    }
    // Options are reset before every test, so slots set by an earlier test do not leak into the
    // next one.
    void init() { ResetOptions(data.path()); }

    void dropDownShowsFileNames()
    {
        UserApps[1] = tool;
        UserApps[3] = data.filePath("gone.exe");
        // Only lower-case none marks an empty slot in the drop-down, so slot 4 still gets a
        // visible item.
        UserApps[4] = "None";  // another letter case is a path, and no file
        RefreshUserApps(*MainForm);
        QCOMPARE(Item(1)->text(), QString("tool.sh"));
        QVERIFY(Item(1)->isVisible());
        QVERIFY(!Item(2)->isVisible());
        // A path to a missing file keeps its item visible, but with no text.
        QCOMPARE(Item(3)->text(), QString());
        QVERIFY(Item(3)->isVisible());
        QVERIFY(Item(4)->isVisible());
        for (int k = 5; k <= 10; ++k)
            QVERIFY(!Item(k)->isVisible());
        QCOMPARE(MainForm->ToolbarItem("addremove")->text(), QString("Add/Remove"));
        QVERIFY(MainForm->ToolbarItem("addremove")->isVisible());
    }

    void okWritesTheListWithoutGaps()
    {
        // Slots 1 and 3 are filled with slot 2 empty: the dialog lists them as two rows, and OK
        // packs them into slots 1 and 2.
        UserApps[1] = tool;
        UserApps[3] = notes;
        frmUser dialog(*MainForm);
        QCOMPARE(dialog.windowTitle(), QString("Manage Add-ins"));
        QCOMPARE(Listed(dialog), (QStringList{tool, notes}));
        QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
        // The two programs come first, then eight none entries, so the gap is closed.
        QCOMPARE(Slots(), (QStringList{tool, notes, "none", "none", "none", "none", "none", "none", "none", "none"}));
        QCOMPARE(Item(2)->text(), QString("notes.txt"));
        QVERIFY(Item(2)->isVisible());
        QVERIFY(!Item(3)->isVisible());
    }

    void okWithAnEmptyListEmptiesEverySlot()
    {
        UserApps[1] = tool;
        UserApps[2] = notes;
        RefreshUserApps(*MainForm);
        frmUser dialog(*MainForm);
        // Row 0 is removed twice because each removal moves the next row up into row 0.
        for (int i = 0; i < 2; ++i) {
            dialog.lstApps->setCurrentRow(0);
            QTest::mouseClick(dialog.cmdRemove, Qt::LeftButton);
        }
        QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
        QCOMPARE(Slots(), QStringList(10, "none"));
        for (int k = 1; k <= 10; ++k)
            QVERIFY(!Item(k)->isVisible());
        QVERIFY(MainForm->ToolbarItem("addremove")->isVisible());
    }

    void addNew()
    {
        // Queued answers are returned to the file dialogs in order, and each request is recorded
        // in shown.
        ScriptedFileDialog files;
        frmUser dialog(*MainForm);
        QVERIFY(!dialog.cmdRemove->isEnabled());
        files.answer(tool);
        QTest::mouseClick(dialog.cmdAdd, Qt::LeftButton);
        QCOMPARE(files.shown[0].kind, FileDialogRequest::Open);
        // The filter begins with an Executables entry, in description|pattern form.
        QVERIFY(files.shown[0].filter.startsWith("Executables (*.exe)|*.EXE|"));
        QCOMPARE(files.shown[0].initialDir, MainForm->CurrentFolder());
        QVERIFY(files.shown[0].defaultExt.isEmpty());
        QCOMPARE(Listed(dialog), QStringList{tool});
        QVERIFY(dialog.cmdRemove->isEnabled());
        // The same program again is listed again; a cancelled choice or a missing file adds nothing.
        files.answer(tool);
        files.answer(QString());
        files.answer(data.filePath("gone.exe"));
        // The three clicks use the three queued answers in order, and only the first of them adds
        // a row.
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(dialog.cmdAdd, Qt::LeftButton);
        QCOMPARE(Listed(dialog), (QStringList{tool, tool}));
    }

    void removeNeedsASelection()
    {
        UserApps[1] = tool;
        UserApps[2] = notes;
        ScriptedMsgBox boxes;
        frmUser dialog(*MainForm);
        // Nothing is selected when the dialog opens, so this click shows the error box instead of
        // removing a row.
        QTest::mouseClick(dialog.cmdRemove, Qt::LeftButton);
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].text, QString("No item is selected."));
        QCOMPARE(boxes.shown[0].title, QString("Cannot Remove Item"));
        QCOMPARE(boxes.shown[0].icon(), int(vbCritical));
        dialog.lstApps->setCurrentRow(0);
        QTest::mouseClick(dialog.cmdRemove, Qt::LeftButton);
        QCOMPARE(Listed(dialog), QStringList{notes});
        // Nothing stays selected after a removal.
        QTest::mouseClick(dialog.cmdRemove, Qt::LeftButton);
        QCOMPARE(boxes.shown.size(), 2);
        QCOMPARE(Listed(dialog), QStringList{notes});
    }

    void addIsDisabledWithTenPrograms()
    {
        // With all ten slots full, the dialog lists ten rows, the limit at which Add is disabled.
        for (int k = 1; k <= 10; ++k)
            UserApps[k] = tool;
        frmUser dialog(*MainForm);
        QVERIFY(!dialog.cmdAdd->isEnabled());
        QVERIFY(dialog.cmdRemove->isEnabled());
        // Removing the fifth row drops the count to nine, which enables Add again.
        dialog.lstApps->setCurrentRow(4);
        QTest::mouseClick(dialog.cmdRemove, Qt::LeftButton);
        QVERIFY(dialog.cmdAdd->isEnabled());
    }

    void cancelChangesNothing()
    {
        UserApps[1] = tool;
        RefreshUserApps(*MainForm);
        ScriptedFileDialog files;
        files.answer(notes);
        frmUser dialog(*MainForm);
        // Adding notes and then removing tool makes the dialog's list differ from the slots, but
        // only until Cancel.
        QTest::mouseClick(dialog.cmdAdd, Qt::LeftButton);
        dialog.lstApps->setCurrentRow(0);
        QTest::mouseClick(dialog.cmdRemove, Qt::LeftButton);
        QCOMPARE(Listed(dialog), QStringList{notes});
        QTest::mouseClick(dialog.CancelButton, Qt::LeftButton);
        // After Cancel, slot 1 is still tool, slot 2 is still none, and the toolbar items are
        // unchanged.
        QCOMPARE(Slots().first(), tool);
        QCOMPARE(Slots().at(1), QString("none"));
        QCOMPARE(Item(1)->text(), QString("tool.sh"));
        QVERIFY(!Item(2)->isVisible());
    }

    void startUserApp_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("started");  // else opened as a document, when there is a file
        QTest::newRow("program") << "bin/tool.sh" << true;
        QTest::newRow("Windows program") << "game.exe" << true;
        QTest::newRow("document") << "notes.txt" << false;
        QTest::newRow("document in a folder of its own") << "docs/readme.txt" << false;
        // gone.exe is never created, so triggering its item makes no shell call at all.
        QTest::newRow("missing") << "gone.exe" << false;
    }
    // The drop-down item starts a program, or opens a document, in the slot's own folder.
    void startUserApp()
    {
        QFETCH(QString, path);
        QFETCH(bool, started);
        const QString program = data.filePath(path);
        UserApps[3] = program;
        RefreshUserApps(*MainForm);
        ShellRecorder shell;
        Item(3)->trigger();
        // For a missing file the test ends here, with no call recorded.
        if (!QFile::exists(program)) {
            QVERIFY(shell.calls.isEmpty());
            return;
        }
        QCOMPARE(shell.calls.size(), 1);
        QCOMPARE(shell.calls[0].kind, started ? ShellCall::Start : ShellCall::Open);
        QCOMPARE(shell.calls[0].program, program);
        QVERIFY(shell.calls[0].arguments.isEmpty());
        // The working folder is the file's own folder, for example docs for docs/readme.txt, not
        // the current folder.
        QCOMPARE(shell.calls[0].workingDir, QFileInfo(program).absolutePath());
    }

    void userButton_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<bool>("started");
        // Both none and None make the button show the dialog instead of starting anything, whereas
        // in the drop-down None is treated as a path.
        QTest::newRow("none") << "none" << true << false;
        QTest::newRow("None") << "None" << true << false;
        QTest::newRow("program") << "tool" << false << true;
        QTest::newRow("document") << "notes" << false << true;
        // The missing program row expects neither the dialog nor a start call.
        QTest::newRow("missing program") << "gone" << false << false;
    }
    // The button starts the path itself as a program, in the current folder, whatever the file
    // is (a document fails to start there, and nothing is said); the drop-down opens it.
    void userButton()
    {
        QFETCH(QString, slot);
        QFETCH(bool, dialog);
        const QHash<QString, QString> paths{{"tool", tool}, {"notes", notes}, {"gone", data.filePath("gone.exe")}};
        // Keys not found in paths, namely none and None, go into slot 1 as they stand.
        UserApps[1] = paths.value(slot, slot);
        // The current folder is set to the temporary folder, which the start call must then use as
        // its working folder.
        MainForm->SetCurrentFolder(data.path());
        ShellRecorder shell;
        QString seen;
        // The hook rejects frmUser at once so that UserButtonClick returns; without it, the modal
        // dialog would wait for input.
        if (dialog)
            OnNextModal([&](QWidget* modal) {
                seen = modal->objectName();
                static_cast<QDialog*>(modal)->reject();
            });
        UserButtonClick(*MainForm);
        QCOMPARE(seen, dialog ? QString("frmUser") : QString());
        // QTEST compares whether exactly one call was made against the started column.
        QTEST(shell.calls.size() == 1, "started");
        if (!shell.calls.isEmpty()) {
            QCOMPARE(shell.calls[0].kind, ShellCall::Start);
            QCOMPARE(shell.calls[0].program, UserApps[1]);
            QVERIFY(shell.calls[0].arguments.isEmpty());
            QCOMPARE(shell.calls[0].workingDir, data.path());
        }
    }

    // The toolbar's User button (with slot 1 empty) and its Add/Remove item show the dialog
    // owned by the main window, centred on it.
    void toolbarShowsTheDialogOverTheMainWindow_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("User button") << "user";
        QTest::newRow("Add/Remove") << "addremove";
    }
    void toolbarShowsTheDialogOverTheMainWindow()
    {
        QFETCH(QString, key);
        QWidget* owner = nullptr;
        QPoint centre;
        OnNextModal([&](QWidget* modal) {
            owner = modal->parentWidget();
            centre = modal->frameGeometry().center();
            static_cast<QDialog*>(modal)->reject();
        });
        MainForm->ToolbarItem(key)->trigger();
        QCOMPARE(owner, MainForm);
        // The two centres may differ by less than 10 pixels, horizontal plus vertical.
        QVERIFY((centre - MainForm->frameGeometry().center()).manhattanLength() < 10);
    }

    void optionsAddRemoveShowsTheDialog()
    {
        frmOptions options(*MainForm, MainForm);
        options.show();
        // Tab 3 holds cmdUser; the click below must show frmUser owned by the Options window, not
        // by the main window.
        options.tbsOptions->setCurrentIndex(3);
        QWidget* owner = nullptr;
        QString seen;
        OnNextModal([&](QWidget* modal) {
            owner = modal->parentWidget();
            seen = modal->objectName();
            static_cast<QDialog*>(modal)->reject();
        });
        QTest::mouseClick(options.cmdUser, Qt::LeftButton);
        QCOMPARE(seen, QString("frmUser"));
        QCOMPARE(owner, &options);
    }
};

QM_TEST_MAIN(tst_UserApps)
#include "tst_UserApps.moc"
