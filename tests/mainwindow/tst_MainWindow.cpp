// The main window frame: menu tree, toolbar, command enabling, file drop, window arrangement,
// placement, and files handed over by a second start.
#include "TestEnv.h"

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

#include "designer/GuiFormFile.h"
#include "designer/frmGui.h"
#include "mainwindow/DesignerCommands.h"

#include "editor/CodeWindowSupport.h"

#include "editor/CodeWindows.h"
#include "editor/DocumentFiles.h"
#include "core/Globals.h"
#include "core/Options.h"
#include "core/Settings.h"
#include "app/Startup.h"
#include "editor/frmDocument.h"
#include "mainwindow/MenuTable.h"
#include "mainwindow/frmMain.h"
#include "platform/LockKeys.h"
#include "platform/SettingsStore.h"

#include <QAction>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

using namespace qm;

namespace {
// The object names of a menu's entries in order, leaving out those filled while the program runs.
QStringList EntryNames(const QMenu* menu)
{
    QStringList names;
    for (const QAction* a : menu->actions()) {
        const QString name = a->menu() ? a->menu()->objectName() : a->objectName();
        if (!name.startsWith("mnuFileMRU(") && !name.startsWith("mnuWindowList("))
            names << name;
    }
    return names;
}

// Hands the URLs straight to the window's drop handler, with no drag events involved.
void Drop(const QList<QUrl>& urls)
{
    MainForm->MDIForm_OLEDragDrop(urls);
}

} // namespace

// All tests share the one main window that Main builds in initTestCase; each test that opens
// windows closes them with test::CloseAllWindows so the next test starts with an empty window
// area.
class tst_MainWindow : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Geometry of the window that start-up opened, kept because initTestCase closes that window
    // before windowsOpenInsideTheArea checks it.
    QRect startupWindow;

    // Status bar panels are found by object name; the tests use 2 and 3 for Num and Caps Lock and
    // 4 for the insert state.
    static QLabel* Panel(int i) { return MainForm->findChild<QLabel*>(QString("sbStatusBarPanel(%1)").arg(i)); }

    static void VerifyInsideTheArea(const QRect& window)
    {
        // The viewport rectangle is in the coordinates that subwindow geometry uses, so the two
        // can be compared directly.
        const QRect area = MainForm->WindowArea().viewport()->rect();
        QVERIFY2(area.contains(window), qPrintable(QString("window at %1,%2 %3x%4 outside the area of %5x%6")
                                                       .arg(window.x()).arg(window.y()).arg(window.width())
                                                       .arg(window.height()).arg(area.width()).arg(area.height())));
    }

private slots:
    // Drops the reader installed by lockPanelsShowTheStates so its canned states do not reach
    // later tests.
    void cleanup() { SetLockKeysReader({}); }

    void initTestCase()
    {
        // Stored before Main runs so start-up reads it; the check below expects exactly one child
        // window.
        SaveSetting(AppTitle, "Settings", "ShowTips", "False");
        QVERIFY(Main({}));
        // The window opened at start-up (a new file on a first run), as start-up left it.
        const auto children = MainForm->WindowArea().subWindowList();
        QCOMPARE(children.size(), 1);
        startupWindow = children[0]->geometry();
        // Off so the closes in later tests ask no quit question; closingStopsAtCancelOnTheDesigner
        // turns it on for itself.
        CurrentOptions.QuitQuery = false;
        test::CloseAllWindows();
    }

    // A first run shows every menu and every toolbar button: neither bar hides any behind its
    // chevron, and the last menu lies within the menu bar.
    void firstRunShowsEveryMenuAndButton()
    {
        // Pending layout requests are flushed first so the chevron buttons' visibility reflects
        // the laid-out bars.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // These are the object names Qt gives the overflow buttons of QMenuBar and QToolBar; a
        // missing button fails the check as well.
        for (const char* chevron : {"qt_menubar_ext_button", "qt_toolbar_ext_button"}) {
            const auto* button = MainForm->findChild<QToolButton*>(chevron);
            QVERIFY2(button && !button->isVisible(), chevron);
        }
        const QMenuBar* bar = MainForm->menuBar();
        // Help is the last menu, so if its geometry lies inside the bar, every menu before it does
        // too.
        QVERIFY(bar->rect().contains(bar->actionGeometry(MainForm->Menu("mnuHelp")->menuAction())));
        const QToolBar* toolbar = MainForm->findChild<QToolBar*>("tbToolBar");
        for (QAction* button : toolbar->actions())
            QVERIFY2(toolbar->widgetForAction(button)->isVisible(), qPrintable(button->objectName()));
    }

    void windowsOpenInsideTheArea()
    {
        VerifyInsideTheArea(startupWindow);
        // Windows larger than the area, opened later, fit too.
        const QRect frame = MainForm->geometry();
        // At 300 by 260 the area is smaller than a newly opened window, so each Open must shrink
        // or move it to fit.
        MainForm->resize(300, 260);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // The second Open checks a window placed while another one is already open.
        for (int i = 0; i < 2; ++i)
            VerifyInsideTheArea(MainForm->Windows().Open()->geometry());
        test::CloseAllWindows();
        // Restores the frame size for the tests that follow.
        MainForm->setGeometry(frame);
    }

    void firstRunState()
    {
        // With no recent files, the first entry reads "no files" and the second is hidden.
        QCOMPARE(MainForm->findChild<QAction*>("mnuFileMRU(1)")->text(), QString("no files"));
        QVERIFY(!MainForm->findChild<QAction*>("mnuFileMRU(2)")->isVisible());
        QCOMPARE(MainForm->PanelText(1), QString("Quillmere"));
        // Offscreen the display keeps no lock states: the lock panels stay empty.
        QCOMPARE(MainForm->PanelText(2), QString());
        QCOMPARE(MainForm->PanelText(3), QString());
    }

    void lockPanelsShowTheStates_data()
    {
        // -1 becomes an empty optional in the reader below, meaning the display gives no state for
        // that key.
        QTest::addColumn<int>("num");  // the state the display reports: -1 unknown, 0 off, 1 on
        QTest::addColumn<int>("caps");
        QTest::addColumn<bool>("byActivation");  // read again on activation rather than on a key
        QTest::newRow("both on") << 1 << 1 << false;
        QTest::newRow("num on, caps off") << 1 << 0 << false;
        QTest::newRow("num off, caps on") << 0 << 1 << true;
        QTest::newRow("no Num Lock in the key map") << -1 << 0 << false;
        QTest::newRow("no lock states") << -1 << -1 << true;
    }
    void lockPanelsShowTheStates()
    {
        QFETCH(int, num);
        QFETCH(int, caps);
        QFETCH(bool, byActivation);
        // -1 maps to no value, 0 to false and 1 to true.
        const auto state = [](int v) { return v < 0 ? std::optional<bool>() : std::optional<bool>(v == 1); };
        // The counter is shared with the copied lambda, so the test can see how often the window
        // called the reader.
        auto reads = std::make_shared<int>(0);
        SetLockKeysReader([=] {
            ++*reads;
            return LockKeyStates{state(num), state(caps)};
        });
        // The window reads the states again on an activation event or on a key press; each row
        // picks one of the two triggers.
        if (byActivation) {
            QEvent activate(QEvent::WindowActivate);
            QApplication::sendEvent(MainForm, &activate);
        } else {
            // Because the reader is replaced, the key only prompts a fresh read and does not
            // decide the states shown.
            QTest::keyClick(MainForm, Qt::Key_CapsLock);
        }
        // The read may happen later from the event loop, so the test waits until there has been at
        // least one.
        QTRY_VERIFY(*reads > 0);
        const QString captions[] = {"NUM", "CAPS"};
        const int states[] = {num, caps};
        for (int i = 0; i < 2; ++i) {
            const QLabel* panel = Panel(2 + i);
            // An unknown state leaves the panel empty; a known one shows the caption, enabled only
            // when on, so "num off" shows "NUM" greyed.
            QCOMPARE(panel->text(), states[i] < 0 ? QString() : captions[i]);
            QCOMPARE(panel->isEnabled(), states[i] == 1);
        }
    }

    void insertPanelFollowsTheEditor()
    {
        const QLabel* ins = Panel(4);
        QCOMPARE(ins->text(), QString());  // no code window
        frmDocument* first = MainForm->Windows().Open();
        QCOMPARE(ins->text(), QString("INS"));
        QVERIFY(ins->isEnabled());
        // Insert switches this editor to overwrite mode; the panel then turns grey but keeps its
        // caption.
        QTest::keyClick(test::Probe(first).sci(), Qt::Key_Insert);
        QVERIFY(test::Probe(first).sci()->overwriteMode());
        QTRY_VERIFY(!ins->isEnabled());
        QCOMPARE(ins->text(), QString("INS"));
        // The new window is in insert mode, and switching back to the first shows its overwrite
        // mode again: the panel follows the active editor's own mode.
        MainForm->Windows().Open();
        QVERIFY(ins->isEnabled());
        MainForm->WindowArea().setActiveSubWindow(first);
        QVERIFY(!ins->isEnabled());
        QTest::keyClick(test::Probe(first).sci(), Qt::Key_Insert);
        QTRY_VERIFY(ins->isEnabled());
        test::CloseAllWindows();
        QCOMPARE(ins->text(), QString());
    }

    void menuTreeFollowsTheTable()
    {
        QStringList bar;
        for (const QAction* top : MainForm->menuBar()->actions())
            bar << top->text();
        // Bar captions keep their & mnemonic markers, so they are compared as written in the
        // table.
        QCOMPARE(bar, QStringList({"&File", "&Edit", "E&dit Tools", "&Options", "&Razoraz EVOZE", "&Tools",
                                   "&Window", "&Help"}));

        // Each row once, under its menu in table order, with its caption, shortcut and check mark.
        QHash<QString, QStringList> entries;  // menu name ("" for the bar) -> entry names
        QSet<QString> names;
        for (int i = 0; i < kMenuRowCount; ++i) {
            const MenuRow& row = kMenuRows[i];
            // Row names must be unique, because every lookup below finds its widget by object
            // name.
            QVERIFY2(!names.contains(row.name), row.name);
            names.insert(row.name);
            entries[row.parent] << row.name;
            // For a submenu row only its title is compared; its entries are checked by the walk
            // further down.
            if (row.kind == MenuRow::Menu) {
                const QMenu* menu = MainForm->findChild<QMenu*>(row.name);
                QVERIFY2(menu, row.name);
                QCOMPARE(menu->title(), QString(row.caption));
                continue;
            }
            const QAction* action = MainForm->findChild<QAction*>(row.name);
            QVERIFY2(action, row.name);
            QCOMPARE(action->isSeparator(), row.kind == MenuRow::Separator);
            if (row.kind == MenuRow::Separator)
                continue;
            QCOMPARE(action->text(), QString(row.caption));
            // The shortcut text is parsed the same way the table gives it, so a row with no
            // shortcut expects an empty sequence.
            QCOMPARE(action->shortcut(), QKeySequence(QString(row.shortcut)));
            // A checkable row must also start checked, and a row that is not checkable must start
            // unchecked.
            QCOMPARE(action->isCheckable(), row.checked);
            QCOMPARE(action->isChecked(), row.checked);
        }
        QList<const QMenu*> menus;
        QStringList barMenus;
        for (const QAction* top : MainForm->menuBar()->actions()) {
            barMenus << top->menu()->objectName();
            menus << top->menu();
        }
        // The bar's menus must come in the table's order of rows whose parent is empty.
        QCOMPARE(barMenus, entries.value(""));
        // An index loop is used because submenus are appended to the list while it is walked,
        // giving a breadth-first pass over the whole tree.
        for (qsizetype i = 0; i < menus.size(); ++i) {
            const QMenu* menu = menus[i];
            // On a mismatch, the message lists the entries the menu actually has.
            QVERIFY2(EntryNames(menu) == entries.value(menu->objectName()),
                     qPrintable(menu->objectName() + ": " + EntryNames(menu).join(' ')));
            for (const QAction* a : menu->actions())
                if (a->menu())
                    menus << a->menu();
        }
    }

    void startsDisabled_data()
    {
        QTest::addColumn<QString>("name");
        // With no window open, each of these commands must be off.
        for (const char* name : {"mnuFileInsert", "mnuFileClose", "mnuFileCloseAll", "mnuFileSave", "mnuFileSaveAs",
                                 "mnuFileSaveAll", "mnuFileProject", "mnuFileSaveGui", "mnuFilePrint", "mnuRun",
                                 "mnuTKN", "mnuDebug", "mnuToolShowVar", "mnuEditAction", "mnuEditToolsAction"})
            QTest::newRow(name) << name;
    }
    void startsDisabled()
    {
        QFETCH(QString, name);
        // When Action gives null for a name, the test falls back to a plain object-name lookup.
        QAction* a = MainForm->Action(name) ? MainForm->Action(name) : MainForm->findChild<QAction*>(name);
        QVERIFY(a);
        QVERIFY(!a->isEnabled());
    }

    void toolbarButtonsInOrder()
    {
        QStringList keys;
        // A button shows its action's icon text: a menu row's action under the button's word.
        for (QAction* a : MainForm->findChild<QToolBar*>("tbToolBar")->actions())
            keys << (a->isSeparator() ? "|" : a->iconText() + ":" + a->toolTip());
        QCOMPARE(keys.join(' '),
                 QString("New:New Open:Open Save:Save Print:Print | Cut:Cut Copy:Copy Paste:Paste Find:Find/Replace | "
                         "Run:Run Debug:Debug Options:Options | User:User-defined Applications | "
                         "Construct:Construction Tools | View:Preview Tools | Help:Help"));
        // These keys appear elsewhere as "addremove" and "new", so lookups by a key in other
        // letter cases must still find the item.
        QVERIFY(MainForm->ToolbarItem("ADDREMOVE"));
        QCOMPARE(MainForm->ToolbarItem("printlib")->text(), QString("API Printer Library"));
        QCOMPARE(MainForm->ToolbarItem("Package")->text(), QString("Packaging Wizard"));
    }

    void commandsFollowTheActiveWindow()
    {
        // With no window open, Save in the menu and on the toolbar and the whole Edit menu are
        // off.
        QVERIFY(!MainForm->Action("mnuFileSave")->isEnabled());
        QVERIFY(!MainForm->Menu("mnuEdit")->menuAction()->isEnabled());
        QVERIFY(!MainForm->ToolbarItem("Save")->isEnabled());
        MainForm->Windows().Open();
        QVERIFY(MainForm->Action("mnuFileSave")->isEnabled());
        QVERIFY(MainForm->Action("mnuFileCloseAll")->isEnabled());
        QVERIFY(MainForm->Menu("mnuEdit")->menuAction()->isEnabled());
        QVERIFY(MainForm->Menu("mnuEditTools")->menuAction()->isEnabled());
        QVERIFY(MainForm->ToolbarItem("Save")->isEnabled());
        QVERIFY(MainForm->ToolbarItem("Construct")->isEnabled());  // its own tool, the game wizard, is built
        test::CloseAllWindows();
        QVERIFY(!MainForm->Action("mnuFileSave")->isEnabled());
        QVERIFY(!MainForm->ToolbarItem("Save")->isEnabled());
    }

    // A drop-down's items: their keys and texts in order ("-" a separator line).
    void dropDownsListTheirItems_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("items");
        QTest::newRow("Construct")
            << "Construct"
            << "game:Game Quillmere|arraymake:Array Maker|menumake:Menu Maker|message:MessageBox Maker|"
               "api:API Wrapper Library|printlib:API Printer Library|snipwork:Snippet Quillmere|"
               "snippet:Snippet Library|mask:Mask Maker|avi:AVI Maker|Package:Packaging Wizard|icon:Icon Editor|"
               "toolbar:Toolbar Maker|stylebit:Stylebits Wizard|apite:API Texteditor";
        QTest::newRow("View") << "View"
                              << "wav:Wav and MIDI Previewer|bitmap:Bitmap Previewer|media:Media Previewer|"
                                 "rgbview:RGB Color Previewer|colorview:Color Dialog|colornames:Color Names|"
                                 "fontview:Font Dialog|keyview:Key Previewer|ascii:Ascii Chart";
        QTest::newRow("Help") << "Help"
                              << "instruct:Instructions|evhelp:Razoraz EVOZE Help|optionalhelp:Optional Helpfile|"
                                 "about:About|support:Support Forum|email:Email Author";
        QTest::newRow("User") << "User"
                              << "one:none|two:none|three:none|four:none|five:none|six:none|seven:none|eight:none|"
                                 "nine:none|ten:none|-|addremove:Add/Remove";
    }
    void dropDownsListTheirItems()
    {
        QFETCH(QString, button);
        QFETCH(QString, items);
        QStringList shown;
        for (const QAction* a : MainForm->ToolbarItem(button)->menu()->actions())
            shown << (a->isSeparator() ? "-" : a->objectName().remove("tbToolBar_") + ":" + a->text());
        QCOMPARE(shown.join('|'), items);
    }

    // A drop-down item runs its menu row, except "Support Forum", which runs nothing.
    void dropDownItemsRunTheirRows_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("runs");
        QTest::newRow("instruct") << "instruct" << "mnuHelpInstruct" << true;
        QTest::newRow("email") << "email" << "mnuHelpEmail" << true;
        QTest::newRow("support") << "support" << "mnuHelpForum" << false;
    }
    void dropDownItemsRunTheirRows()
    {
        QFETCH(QString, key);
        QFETCH(QString, row);
        QFETCH(bool, runs);
        // Each shell call made while the recorder lives is collected in shell.calls, with the
        // program it would run.
        test::ShellRecorder shell;
        // Running the menu row first gives the reference call that the toolbar item is compared
        // with.
        MainForm->Action(row)->trigger();
        QCOMPARE(shell.calls.size(), 1);
        MainForm->ToolbarItem(key)->trigger();
        QCOMPARE(shell.calls.size(), runs ? 2 : 1);
        // For "support" the item adds no call, so this compares the first call with itself.
        QCOMPARE(shell.calls.last().program, shell.calls.first().program);
    }

    // Deactivated, a code window turns off the Edit menu only: the toolbar's Cut, Copy, Paste and
    // Find follow the code window as File > Save does, not the Edit menu.
    void deactivatedCodeWindowTurnsOffOnlyTheEditMenu()
    {
        frmDocument* doc = MainForm->Windows().Open();
        // Clearing the active subwindow deactivates the code window without closing it.
        MainForm->WindowArea().setActiveSubWindow(nullptr);
        QVERIFY(!MainForm->Menu("mnuEdit")->menuAction()->isEnabled());
        for (const char* key : {"Save", "Cut", "Copy", "Paste", "Find", "Run"})
            QVERIFY2(MainForm->ToolbarItem(key)->isEnabled(), key);
        QVERIFY(MainForm->Action("mnuFileSave")->isEnabled());
        MainForm->WindowArea().setActiveSubWindow(doc);
        QVERIFY(MainForm->Menu("mnuEdit")->menuAction()->isEnabled());
        test::CloseAllWindows();
        for (const char* key : {"Save", "Cut", "Copy", "Paste", "Find", "Run"})
            QVERIFY2(!MainForm->ToolbarItem(key)->isEnabled(), key);
        // The Edit menu's own items stay on: the menu keeps them from running.
        QVERIFY(MainForm->Action("mnuEditCut")->isEnabled());
    }

    void toolbarNewAndDoubleClick()
    {
        // The lower-case key still finds the New button, which opens an untitled window.
        MainForm->ToolbarItem("new")->trigger();
        QCOMPARE(MainForm->ActiveDocument()->windowTitle(), QString("untitled.bas"));
        test::ScriptedMsgBox boxes;
        // Answering No to the question leaves the toolbar shown and the switch on.
        boxes.answer(vbNo);
        MainForm->tbToolBar_DblClick();
        QCOMPARE(boxes.shown[0].title, QString("Hide Toolbar?"));
        QVERIFY(MainForm->ToolbarOn());
        QVERIFY(!MainForm->findChild<QToolBar*>("tbToolBar")->isHidden());
        boxes.answer(vbYes);
        MainForm->tbToolBar_DblClick();
        QVERIFY(!MainForm->ToolbarOn());
        QVERIFY(MainForm->findChild<QToolBar*>("tbToolBar")->isHidden());
        // Hiding from the double-click also clears the menu's check mark, and triggering the menu
        // row shows the bar again.
        QVERIFY(!MainForm->Action("mnuOptionsToolbar")->isChecked());
        MainForm->Action("mnuOptionsToolbar")->trigger();
        QVERIFY(MainForm->ToolbarOn());
        QVERIFY(!MainForm->findChild<QToolBar*>("tbToolBar")->isHidden());
        test::CloseAllWindows();
    }

    // The palette's lowest row stays inside a window too short for it: turning the palette on
    // grows the window, and so does turning the top toolbar on or off while the palette shows.
    void paletteFitsAShortWindow()
    {
        const QRect frame = MainForm->geometry();
        auto* palette = MainForm->findChild<QDockWidget*>("picGuiDock");
        // After flushing layout and events, finds the lowest bottom edge of the palette's visible
        // controls in main-window coordinates; it fits when the palette shows and that edge is
        // within the window height, while lowest > 0 rejects a palette with no visible control.
        const auto fits = [palette] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
            int lowest = 0;
            for (const QWidget* control : palette->widget()->findChildren<QWidget*>())
                if (control->isVisible())
                    lowest = std::max(lowest, control->mapTo(MainForm, QPoint(0, control->height())).y());
            return palette->isVisible() && lowest > 0 && lowest <= MainForm->height();
        };
        // The palette's starting state is restored at the end.
        const bool paletteWasOn = MainForm->Action("mnuViewGuiBar")->isChecked();
        if (paletteWasOn)
            MainForm->Action("mnuViewGuiBar")->trigger();
        QVERIFY(!palette->isVisible());
        // 120 pixels is shorter than the palette needs, so turning the palette on must grow the
        // window.
        MainForm->resize(MainForm->width(), 120);
        QCoreApplication::processEvents();
        MainForm->Action("mnuViewGuiBar")->trigger();
        QVERIFY(fits());
        // Toggling the toolbar twice covers both off and on, and leaves it as it was.
        MainForm->Action("mnuOptionsToolbar")->trigger();
        QVERIFY(fits());
        MainForm->Action("mnuOptionsToolbar")->trigger();
        QVERIFY(fits());
        if (!paletteWasOn)
            MainForm->Action("mnuViewGuiBar")->trigger();
        MainForm->setGeometry(frame);
    }

    void droppedFileThatCannotBeReadEndsTheDrop()
    {
        // A file that opens but cannot be read: the process's own memory reads as an I/O error.
        const QString broken = dir.filePath("broken.bas");
        QFile::remove(broken);
        QVERIFY(QFile::link("/proc/self/mem", broken));
        // after.bas comes after the broken file in the drop, so it must not be opened.
        QVERIFY(test::WriteFile(dir.filePath("after.bas"), "a\r\n"));
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        Drop({QUrl::fromLocalFile(broken), QUrl::fromLocalFile(dir.filePath("after.bas"))});
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].text,
                 "Cannot load file " + broken + ".  It doesn't appear to be a source code or text file.");
        // Passes when no window opened, when none is active, or when the active one is not
        // after.bas.
        QVERIFY(MainForm->WindowArea().subWindowList().isEmpty() || !MainForm->ActiveDocument() ||
                MainForm->ActiveDocument()->windowTitle() != dir.filePath("after.bas"));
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
        // The name is built from raw bytes, with one byte that is not valid UTF-8 on its own.
        const QByteArray bytes = QFile::encodeName(dir.path()) + "/caf\xe9.bas";
        QFile raw;
        // The file is created through fopen on those bytes; AutoCloseHandle makes close() close
        // the stream as well.
        QVERIFY(raw.open(std::fopen(bytes.constData(), "wb"), QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
        raw.write("a\r\n");
        raw.close();
        QVERIFY(test::WriteFile(dir.filePath("fine.bas"), "b\r\n"));
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        const QString name = QString::fromLocal8Bit(bytes);
        if (drop)
            Drop({QUrl::fromEncoded("file://" + bytes.toPercentEncoding("/")),
                  QUrl::fromLocalFile(dir.filePath("fine.bas"))});
        else
            MainForm->OpenFiles({name, dir.filePath("fine.bas")}, OpenOrigin::CommandLine);
        QCOMPARE(boxes.shown.size(), 1);
        // Only the text up to "caf" is compared, because the rest of the name holds the
        // replacement character.
        QVERIFY2(boxes.shown[0].text.startsWith("Cannot load file " + dir.path() + "/caf"), qPrintable(boxes.shown[0].text));
        QVERIFY(boxes.shown[0].text.contains("not valid in the system's character encoding"));
        QCOMPARE(MainForm->ActiveDocument()->windowTitle(), dir.filePath("fine.bas"));  // the others still open
        ::unlink(bytes.constData());
        test::CloseAllWindows();
    }

    void windowMenuListsTheOpenWindows()
    {
        frmDocument* first = MainForm->Windows().Open();
        frmDocument* second = MainForm->Windows().Open();
        QMenu* menu = MainForm->Menu("mnuWindow");
        // Emitting aboutToShow builds the list as opening the menu would.
        emit menu->aboutToShow();
        QAction* one = MainForm->findChild<QAction*>("mnuWindowList(1)");
        QAction* two = MainForm->findChild<QAction*>("mnuWindowList(2)");
        QVERIFY(one && two);
        QCOMPARE(one->text(), "&1 " + first->windowTitle());
        // Only the active window, here the one opened last, is checked.
        QVERIFY(!one->isChecked() && two->isChecked());
        one->trigger();
        QCOMPARE(MainForm->ActiveDocument(), first);
        second->close();
        // close only schedules the deletion, so deferred deletes are run before the list is built
        // again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        emit menu->aboutToShow();  // listed afresh each time
        // The entry for the closed window must be gone, not left over from the earlier build.
        QVERIFY(!MainForm->findChild<QAction*>("mnuWindowList(2)"));
        test::CloseAllWindows();
    }

    void fileDrop()
    {
        QVERIFY(test::WriteFile(dir.filePath("a.bas"), "a\r\n"));
        QVERIFY(test::WriteFile(dir.filePath("B.BAS"), "b\r\n"));
        QVERIFY(test::WriteFile(dir.filePath("notes.txt"), "t\r\n"));
        // A default design serves as the dropped form file.
        GuiDesign design;
        QVERIFY(test::WriteFile(dir.filePath("form.evf"), GuiFormBytes(design).bytes));
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        // The folder comes first and makes no message; the only box is for notes.txt.
        Drop({QUrl::fromLocalFile(dir.path()), QUrl::fromLocalFile(dir.filePath("notes.txt")),
              QUrl::fromLocalFile(dir.filePath("a.bas")), QUrl::fromLocalFile(dir.filePath("B.BAS")),
              QUrl::fromLocalFile(dir.filePath("form.evf")), QUrl::fromLocalFile(dir.filePath("a.bas"))});
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].text, dir.filePath("notes.txt") + ": This file type cannot be loaded into Quillmere");
        QCOMPARE(boxes.shown[0].title, QString("Error Loading File"));
        // a.bas and B.BAS open; the form file opens in the designer and ends the drop before the
        // second a.bas.
        QCOMPARE(MainForm->WindowArea().subWindowList().size(), 3);
        // The designer surface is the active form, so the form file opened last in the drop.
        QCOMPARE(MainForm->ActiveForm(), MainForm->findChild<DesignerCommands*>()->Surface());
        test::CloseAllWindows();
    }

    void tileVerticalPutsWindowsSideBySide()
    {
        // A size large enough to tile two windows.
        MainForm->resize(800, 600);
        MainForm->Windows().Open();
        MainForm->Windows().Open();
        // A vertical tile puts the windows at the same height side by side, and a horizontal tile
        // stacks them in one column.
        MainForm->Action("mnuWindowTileVertical")->trigger();
        const auto windows = MainForm->WindowArea().subWindowList();
        QCOMPARE(windows[0]->y(), windows[1]->y());
        QVERIFY(windows[0]->x() != windows[1]->x());
        MainForm->Action("mnuWindowTileHorizontal")->trigger();
        QCOMPARE(windows[0]->x(), windows[1]->x());
        QVERIFY(windows[0]->y() != windows[1]->y());
        test::CloseAllWindows();
    }

    // Cascade staggers the windows and each keeps its size, with the designer open too.
    void cascadeKeepsUsableSizes()
    {
        MainForm->resize(900, 700);
        MainForm->Windows().Open();
        MainForm->Windows().Open();
        // Opens the designer, which cascade must handle along with the code windows.
        MainForm->Action("mnuGui")->trigger();
        QList<QMdiSubWindow*> windows;
        QList<QSize> sizes;
        // Only the code windows are gathered for the size checks; the designer is checked
        // separately below.
        for (frmDocument* doc : MainForm->Windows().All()) {
            windows << doc;
            sizes << doc->size();
        }
        MainForm->Action("mnuWindowCascade")->trigger();
        QVERIFY(MainForm->findChild<DesignerCommands*>()->Surface()->isMinimized());
        QCOMPARE(windows[0]->size(), sizes[0]);
        QCOMPARE(windows[1]->size(), sizes[1]);
        QVERIFY(windows[0]->pos() != windows[1]->pos());
        test::CloseAllWindows();
    }

    void placementOffEveryScreenComesBack_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("size");
        // Values are stored as text, including ones that overflow an int or are far negative, to
        // test how they are read back.
        QTest::newRow("far off") << "9999999" << "6500";
        QTest::newRow("larger than any screen") << "0" << "1e9";
        QTest::newRow("beyond any number of pixels") << "1e30" << "1e30";
        QTest::newRow("far below") << "-1e30" << "-1e30";
    }
    void placementOffEveryScreenComesBack()
    {
        QFETCH(QString, place);
        QFETCH(QString, size);
        for (const char* key : {"MainLeft", "MainTop"})
            SaveSetting(AppTitle, "Settings", key, place);
        for (const char* key : {"MainWidth", "MainHeight"})
            SaveSetting(AppTitle, "Settings", key, size);
        // MDIForm_Load reads the placement from the store again.
        MainForm->MDIForm_Load();
        const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
        // The window must overlap the primary screen's free area and be no larger than the whole
        // desktop.
        QVERIFY(avail.intersects(MainForm->geometry()));
        const QSize desktop = QGuiApplication::primaryScreen()->availableVirtualSize();
        QVERIFY(MainForm->width() <= desktop.width() && MainForm->height() <= desktop.height());
        for (const char* key : {"MainLeft", "MainTop", "MainWidth", "MainHeight"})
            SaveSetting(AppTitle, "Settings", key, QString());
        test::CloseAllWindows();
    }

    // The toolbar and the design palette show as the store says (a value it cannot read counts as
    // on), and closing writes what the widgets show, however they came to show it.
    void toolbarSwitchesComeFromTheStoreAndTheWidgets_data()
    {
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("side");
        QTest::addColumn<bool>("topShown");
        QTest::addColumn<bool>("sideShown");
        QTest::newRow("both off") << "False" << "0" << false << false;
        QTest::newRow("top only") << "True" << "False" << true << false;
        QTest::newRow("side only") << "false" << "-1" << false << true;
        // "maybe" and the empty value cannot be read, so both bars count as on.
        QTest::newRow("unreadable") << "maybe" << "" << true << true;
    }
    void toolbarSwitchesComeFromTheStoreAndTheWidgets()
    {
        QFETCH(QString, top);
        QFETCH(QString, side);
        QFETCH(bool, topShown);
        QFETCH(bool, sideShown);
        SaveSetting(AppTitle, "Settings", "TopToolbarOn", top);
        SaveSetting(AppTitle, "Settings", "SideToolbarOn", side);
        MainForm->MDIForm_Load();
        auto* toolbar = MainForm->findChild<QToolBar*>("tbToolBar");
        auto* palette = MainForm->findChild<QDockWidget*>("picGuiDock");
        QCOMPARE(toolbar->isVisible(), topShown);
        QCOMPARE(MainForm->Action("mnuOptionsToolbar")->isChecked(), topShown);
        QCOMPARE(palette->isVisible(), sideShown);
        // The toolbar's own hide (the frame's context menu) is what the menu shows and closing saves.
        toolbar->toggleViewAction()->trigger();
        QCOMPARE(MainForm->Action("mnuOptionsToolbar")->isChecked(), !topShown);
        // Closing writes the switches to the store; ReloadSettings then reads them back from the
        // file.
        MainForm->close();
        QVERIFY(ReloadSettings());
        QCOMPARE(GetSetting(AppTitle, "Settings", "TopToolbarOn", ""), BooleanText(!topShown));
        QCOMPARE(GetSetting(AppTitle, "Settings", "SideToolbarOn", ""), BooleanText(sideShown));
        // Both bars are stored as on and the window is loaded again for the tests that follow.
        SaveSetting(AppTitle, "Settings", "TopToolbarOn", "True");
        SaveSetting(AppTitle, "Settings", "SideToolbarOn", "True");
        MainForm->MDIForm_Load();
        test::CloseAllWindows();
    }

    // Cancel on the designer's question as the program closes keeps the design and the program
    // open, and the quit question on: the next close asks again, and the question is stored on.
    void closingStopsAtCancelOnTheDesigner()
    {
        // On so that the program's close has its question to ask.
        CurrentOptions.QuitQuery = true;
        MainForm->Action("mnuGui")->trigger();
        QPointer<frmGui> gui = MainForm->findChild<DesignerCommands*>()->Surface();
        // Marking the design as changed makes closing ask whether to save it.
        gui->UpdateDesign([](GuiDesign& d) { d.guiChanged = true; });
        test::ScriptedMsgBox boxes;
        boxes.answer(vbCancel);
        // Cancel on the only box shown stops the close, so close() returns false.
        QVERIFY(!MainForm->close());
        QCOMPARE(boxes.shown.size(), 1);
        // Deferred deletes are run so that a designer deleted despite the Cancel would show up as
        // a null pointer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(gui);
        QVERIFY(CurrentOptions.QuitQuery);
        boxes.answer(vbNo);
        // No to the save question lets the close finish; once deferred deletes run, the designer
        // is gone.
        QVERIFY(MainForm->close());
        QCOMPARE(boxes.shown.size(), 2);
        QCOMPARE(boxes.shown[1].text, QString("Save gui form before closing?"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!gui);
        QVERIFY(ReloadSettings());
        QCOMPARE(GetSetting(AppTitle, "Settings", "QuitQuery", ""), QString("True"));
        // Loads the window again after the real close so later tests have one.
        MainForm->MDIForm_Load();
        test::CloseAllWindows();
    }

    // Ctrl+F4 is File > Exit wherever the focus is: a child window's own Close does not share it.
    void ctrlF4Exits()
    {
        MainForm->Action("mnuGui")->trigger();
        frmDocument* doc = MainForm->Windows().Open();
        // The main window must be the active one for the key press to reach the editor.
        MainForm->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), MainForm);
        test::Probe(doc).sci()->setFocus();
        QTest::keyClick(test::Probe(doc).sci(), Qt::Key_F4, Qt::ControlModifier);
        // The whole program closes: the frame hides and every child window, the designer included,
        // is gone.
        QVERIFY(!MainForm->isVisible());
        QVERIFY(MainForm->WindowArea().subWindowList().isEmpty());
        MainForm->MDIForm_Load();
        test::CloseAllWindows();
    }

    void closingSavesPlacementAndSettings()
    {
        // Shown normal so the geometry below is applied and saved as given.
        MainForm->showNormal();
        MainForm->setGeometry(100, 120, 500, 400);
        MainForm->close();
        QVERIFY(ReloadSettings());
        // The width is stored in twips: 500 pixels times TwipsPerPixelX.
        QCOMPARE(GetSetting(AppTitle, "Settings", "MainWidth", ""), QString::number(500 * TwipsPerPixelX));
        QCOMPARE(GetSetting(AppTitle, "Settings", "TopToolbarOn", ""), QString("True"));
    }

    // A settings file that leads to no file at all cannot take the settings as the program ends:
    // the unload's report says so, with the reason, once.
    void closingReportsASettingsFileThatIsNoFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a device") << "device";
        QTest::newRow("a pipe") << "pipe";
    }
    void closingReportsASettingsFileThatIsNoFile()
    {
        QFETCH(QString, kind);
        const QString path = SettingsFilePath(AppTitle);
        const QString kept = dir.filePath("kept.ini");
        const QString target = kind == "pipe" ? dir.filePath("pipe") : QString("/dev/null");
        QVERIFY(ReloadSettings());
        // The real settings file is moved aside and restored after the close.
        QVERIFY(QFile::rename(path, kept));
        if (kind == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
        // The settings path is replaced by a symbolic link to the device or the pipe, then read
        // back through that link.
        QVERIFY(QFile::link(target, path));
        QVERIFY(ReloadSettings());
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        MainForm->show();
        // A locale whose long time names the zone, which the report's time leaves out.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        MainForm->close();
        QLocale::setDefault(before);
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::rename(kept, path));
        if (kind == "pipe")
            QVERIFY(QFile::remove(target));
        static_cast<void>(ReloadSettings());  // the values given to a store that is no file go
        QCOMPARE(boxes.shown.size(), 1);
        const QString text = boxes.shown[0].text;
        // The report gives error 75, the native form of the settings path, the link target and its
        // kind, and the form and procedure that raised it.
        QVERIFY2(text.startsWith("Error Number:\t75\r\nDescription:\tThe settings cannot be saved in " +
                                 QDir::toNativeSeparators(path) + ". It is a link to " + target + ", which is a " +
                                 kind + ", not a file. Changes to the settings last only until the program ends." +
                                 "\r\n\r\nModule Name:\tfrmMain\r\nProcedure Name:\tMDIForm_Unload\r\n"),
                 qPrintable(text));
        // The date and the time to the second: "12/16/26 3:04:05 PM", the blank before PM
        // whichever the locale data gives.
        static const QRegularExpression when("\\r\\nDate and time:\\t\\d{1,2}/\\d{1,2}/\\d\\d \\d{1,2}:\\d\\d:\\d\\d.?[AP]M$");
        // The report must end with the date and time.
        QVERIFY2(when.match(text).hasMatch(), qPrintable(text));
        // The report is shown once, as a critical box titled "Unexpected Error".
        QCOMPARE(boxes.shown[0].style, int(vbCritical));
        QCOMPARE(boxes.shown[0].title, QString("Unexpected Error"));
    }
};

QM_TEST_MAIN(tst_MainWindow)
#include "tst_MainWindow.moc"
