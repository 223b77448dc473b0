// The main window frame: menu tree, toolbar, command enabling, file drop, window arrangement,
// placement, and files handed over by a second start.
#include "TestEnv.h"

#include <cstdio>
#include <unistd.h>

#include "designer/GuiFormFile.h"
#include "mainwindow/DesignerCommands.h"

#include "editor/CodeWindowSupport.h"

#include "editor/CodeWindows.h"
#include "editor/DocumentFiles.h"
#include "core/Globals.h"
#include "app/Startup.h"
#include "editor/frmDocument.h"
#include "mainwindow/frmMain.h"
#include "platform/SettingsStore.h"

#include <QAction>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>

using namespace qm;

namespace {
QString RTrim(QString s)
{
    while (s.endsWith(' '))
        s.chop(1);
    return s;
}

// One line per menu entry: depth-indented caption, object name, shortcut and check mark.
void Walk(QMenu* menu, int depth, QStringList& out)
{
    for (QAction* a : menu->actions()) {
        if (a->objectName().startsWith("mnuFileMRU"))
            continue;  // filled at load
        const QString state = a->isChecked() ? " checked" : "";
        if (a->isSeparator()) {
            out << QString(depth * 2, ' ') + "- " + a->objectName();
        } else if (a->menu()) {
            out << QString(depth * 2, ' ') + a->text() + " | " + a->menu()->objectName() + state;
            Walk(a->menu(), depth + 1, out);
        } else {
            out << RTrim(QString(depth * 2, ' ') + a->text() + " | " + a->objectName() + " | " +
                         a->shortcut().toString() + state);
        }
    }
}

void Drop(const QList<QUrl>& urls)
{
    MainForm->MDIForm_OLEDragDrop(urls);
}

void Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

class tst_MainWindow : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    void initTestCase()
    {
        SaveSetting(AppTitle, "Settings", "ShowTips", "False");
        QVERIFY(Main({}));
        QuitQuery = false;
        test::CloseAllWindows();
    }

    void firstRunState()
    {
        QCOMPARE(MainForm->mnuFileMRU[1]->text(), QString("no files"));
        QVERIFY(!MainForm->mnuFileMRU[2]->isVisible());
        QCOMPARE(MainForm->PanelText(1), QString("Quillmere"));
        QCOMPARE(MainForm->PanelText(2), QString("NUM"));
    }

    void menuTreeMatchesFixture()
    {
        QStringList actual;
        for (QAction* top : MainForm->menuBar()->actions()) {
            actual << top->text() + " | " + top->menu()->objectName();
            Walk(top->menu(), 1, actual);
        }
        if (qEnvironmentVariableIsSet("QM_DUMP_MENUS")) {
            QFile dump(qEnvironmentVariable("QM_DUMP_MENUS"));
            if (dump.open(QIODevice::WriteOnly))
                dump.write(actual.join('\n').toUtf8() + '\n');
        }
        QFile fixture(QM_FIXTURES "/menus.txt");
        QVERIFY(fixture.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList expected = QString::fromUtf8(fixture.readAll()).split('\n', Qt::SkipEmptyParts);
        for (int i = 0; i < std::min(actual.size(), expected.size()); ++i)
            QCOMPARE(actual[i], expected[i]);
        QCOMPARE(actual.size(), expected.size());
    }

    void startsDisabled_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"mnuFileInsert", "mnuFileClose", "mnuFileCloseAll", "mnuFileSave", "mnuFileSaveAs",
                                 "mnuFileSaveAll", "mnuFileProject", "mnuFileSaveGui", "mnuFilePrint", "mnuRun",
                                 "mnuTKN", "mnuDebug", "mnuToolShowVar", "mnuEditAction", "mnuEditToolsAction"})
            QTest::newRow(name) << name;
    }
    void startsDisabled()
    {
        QFETCH(QString, name);
        QAction* a = MainForm->Action(name) ? MainForm->Action(name) : MainForm->findChild<QAction*>(name);
        QVERIFY(a);
        QVERIFY(!a->isEnabled());
    }

    void toolbarButtonsInOrder()
    {
        QStringList keys;
        for (QAction* a : MainForm->tbToolBar->actions())
            keys << (a->isSeparator() ? "|" : a->text() + ":" + a->toolTip());
        QCOMPARE(keys.join(' '),
                 QString("New:New Open:Open Save:Save Print:Print | Cut:Cut Copy:Copy Paste:Paste Find:Find/Replace | "
                         "Run:Run Debug:Debug Options:Options | User:User-defined Applications | "
                         "Construct:Construction Tools | View:Preview Tools | Help:Help"));
        QVERIFY(MainForm->ToolbarItem("ADDREMOVE"));
        QCOMPARE(MainForm->ToolbarItem("printlib")->text(), QString("API Printer Library"));
        QCOMPARE(MainForm->ToolbarItem("Package")->text(), QString("Packaging Wizard"));
    }

    void commandsFollowTheActiveWindow()
    {
        QVERIFY(!MainForm->mnuFileSave->isEnabled());
        QVERIFY(!MainForm->mnuEdit->menuAction()->isEnabled());
        QVERIFY(!MainForm->ToolbarItem("Save")->isEnabled());
        MainForm->codeWindows->Open();
        QVERIFY(MainForm->mnuFileSave->isEnabled());
        QVERIFY(MainForm->mnuFileCloseAll->isEnabled());
        QVERIFY(MainForm->mnuEdit->menuAction()->isEnabled());
        QVERIFY(MainForm->mnuEditTools->menuAction()->isEnabled());
        QVERIFY(MainForm->ToolbarItem("Save")->isEnabled());
        QVERIFY(MainForm->ToolbarItem("Construct")->isEnabled());  // its own tool, the game wizard, is built
        test::CloseAllWindows();
        QVERIFY(!MainForm->mnuFileSave->isEnabled());
        QVERIFY(!MainForm->ToolbarItem("Save")->isEnabled());
    }

    void toolbarNewAndDoubleClick()
    {
        MainForm->tbToolBar_ButtonClick("new");
        QCOMPARE(MainForm->ActiveDocument()->Caption(), QString("untitled.bas"));
        test::ScriptedMsgBox boxes;
        boxes.answer(vbNo);
        MainForm->tbToolBar_DblClick();
        QCOMPARE(boxes.shown[0].title, QString("Hide Toolbar?"));
        QVERIFY(TopToolbarOn);
        QVERIFY(!MainForm->tbToolBar->isHidden());
        boxes.answer(vbYes);
        MainForm->tbToolBar_DblClick();
        QVERIFY(!TopToolbarOn);
        QVERIFY(MainForm->tbToolBar->isHidden());
        QVERIFY(!MainForm->Action("mnuOptionsToolbar")->isChecked());
        MainForm->Action("mnuOptionsToolbar")->trigger();
        QVERIFY(TopToolbarOn);
        QVERIFY(!MainForm->tbToolBar->isHidden());
        test::CloseAllWindows();
    }

    void droppedFileThatCannotBeReadEndsTheDrop()
    {
        // A file that opens but cannot be read: the process's own memory reads as an I/O error.
        const QString broken = dir.filePath("broken.bas");
        QFile::remove(broken);
        QVERIFY(QFile::link("/proc/self/mem", broken));
        Write(dir.filePath("after.bas"), "a\r\n");
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        Drop({QUrl::fromLocalFile(broken), QUrl::fromLocalFile(dir.filePath("after.bas"))});
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].text,
                 "Cannot load file " + broken + ".  It doesn't appear to be a source code or text file.");
        QVERIFY(MainForm->mdiArea->subWindowList().isEmpty() || !MainForm->ActiveDocument() ||
                MainForm->ActiveDocument()->Caption() != dir.filePath("after.bas"));
        test::CloseAllWindows();
    }

    // A name whose bytes are not UTF-8 reaches the program with U+FFFD in it and cannot be opened
    // by that name: the command line, a second start (both through OpenFiles) and a drop say so.
    void undecodableNameIsReported_data()
    {
        QTest::addColumn<bool>("drop");
        QTest::newRow("command line or second start") << false;
        QTest::newRow("drop") << true;
    }
    void undecodableNameIsReported()
    {
        QFETCH(bool, drop);
        const QByteArray bytes = QFile::encodeName(dir.path()) + "/caf\xe9.bas";
        QFile raw;
        QVERIFY(raw.open(std::fopen(bytes.constData(), "wb"), QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
        raw.write("a\r\n");
        raw.close();
        Write(dir.filePath("fine.bas"), "b\r\n");
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        const QString name = QString::fromLocal8Bit(bytes);
        if (drop)
            Drop({QUrl::fromEncoded("file://" + bytes.toPercentEncoding("/")),
                  QUrl::fromLocalFile(dir.filePath("fine.bas"))});
        else
            MainForm->OpenFiles({name, dir.filePath("fine.bas")});
        QCOMPARE(boxes.shown.size(), 1);
        QVERIFY2(boxes.shown[0].text.startsWith("Cannot load file " + dir.path() + "/caf"), qPrintable(boxes.shown[0].text));
        QVERIFY(boxes.shown[0].text.contains("not valid in the system's character encoding"));
        QCOMPARE(MainForm->ActiveDocument()->Caption(), dir.filePath("fine.bas"));  // the others still open
        ::unlink(bytes.constData());
        test::CloseAllWindows();
    }

    void windowMenuListsTheOpenWindows()
    {
        frmDocument* first = MainForm->codeWindows->Open();
        frmDocument* second = MainForm->codeWindows->Open();
        QMenu* menu = MainForm->Menu("mnuWindow");
        emit menu->aboutToShow();
        QAction* one = MainForm->findChild<QAction*>("mnuWindowList(1)");
        QAction* two = MainForm->findChild<QAction*>("mnuWindowList(2)");
        QVERIFY(one && two);
        QCOMPARE(one->text(), "&1 " + first->Caption());
        QVERIFY(!one->isChecked() && two->isChecked());
        one->trigger();
        QCOMPARE(MainForm->ActiveDocument(), first);
        second->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        emit menu->aboutToShow();  // listed afresh each time
        QVERIFY(!MainForm->findChild<QAction*>("mnuWindowList(2)"));
        test::CloseAllWindows();
    }

    void fileDrop()
    {
        Write(dir.filePath("a.bas"), "a\r\n");
        Write(dir.filePath("B.BAS"), "b\r\n");
        Write(dir.filePath("notes.txt"), "t\r\n");
        GuiDesign design;
        Write(dir.filePath("form.evf"), GuiFormBytes(design).bytes);
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        Drop({QUrl::fromLocalFile(dir.path()), QUrl::fromLocalFile(dir.filePath("notes.txt")),
              QUrl::fromLocalFile(dir.filePath("a.bas")), QUrl::fromLocalFile(dir.filePath("B.BAS")),
              QUrl::fromLocalFile(dir.filePath("form.evf")), QUrl::fromLocalFile(dir.filePath("a.bas"))});
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].text, dir.filePath("notes.txt") + ": This file type cannot be loaded into Quillmere");
        QCOMPARE(boxes.shown[0].title, QString("Error Loading File"));
        // a.bas and B.BAS open; the form file opens in the designer and ends the drop before the
        // second a.bas.
        QCOMPARE(MainForm->mdiArea->subWindowList().size(), 3);
        QCOMPARE(MainForm->ActiveForm(), MainForm->designer->Surface());
        test::CloseAllWindows();
    }

    void tileVerticalPutsWindowsSideBySide()
    {
        MainForm->resize(800, 600);
        MainForm->codeWindows->Open();
        MainForm->codeWindows->Open();
        MainForm->Action("mnuWindowTileVertical")->trigger();
        const auto windows = MainForm->mdiArea->subWindowList();
        QCOMPARE(windows[0]->y(), windows[1]->y());
        QVERIFY(windows[0]->x() != windows[1]->x());
        MainForm->Action("mnuWindowTileHorizontal")->trigger();
        QCOMPARE(windows[0]->x(), windows[1]->x());
        QVERIFY(windows[0]->y() != windows[1]->y());
        test::CloseAllWindows();
    }

    void placementOffEveryScreenComesBack()
    {
        for (const char* key : {"MainLeft", "MainTop"})
            SaveSetting(AppTitle, "Settings", key, "9999999");
        MainForm->MDIForm_Load();
        const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(avail.intersects(MainForm->geometry()));
        test::CloseAllWindows();
    }

    void closingSavesPlacementAndSettings()
    {
        MainForm->showNormal();
        MainForm->setGeometry(100, 120, 500, 400);
        MainForm->close();
        ReloadSettings();
        QCOMPARE(GetSetting(AppTitle, "Settings", "MainWidth", ""), QString::number(500 * TwipsPerPixelX));
        QCOMPARE(GetSetting(AppTitle, "Settings", "TopToolbarOn", ""), QString("True"));
    }
};

QM_TEST_MAIN(tst_MainWindow)
#include "tst_MainWindow.moc"
