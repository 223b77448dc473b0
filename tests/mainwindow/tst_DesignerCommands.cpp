// The designer as the main window hosts it: one design surface with its palette, the generated
// program handed to a new code window, Run with the designer active, and the form file commands.
#include "editor/CodeWindowSupport.h"

#include "app/Startup.h"
#include "core/Ansi.h"
#include "core/Globals.h"
#include "core/Options.h"
#include "designer/GuiFormFile.h"
#include "designer/GuiGenerator.h"
#include "designer/GuiPalette.h"
#include "designer/GuiPictureBox.h"
#include "designer/frmGui.h"
#include "editor/CodeWindows.h"
#include "editor/EditorHook.h"
#include "editor/frmDocument.h"
#include "mainwindow/DesignerCommands.h"
#include "mainwindow/FileCommands.h"
#include "platform/safewrite/AtomicFile.h"
#include "platform/MsgBox.h"
#include "mainwindow/frmMain.h"

#include <QAction>
#include <QCursor>
#include <QDialog>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>

using namespace qm;

class tst_DesignerCommands : public QObject {
    Q_OBJECT
    // Load Gui Form takes any file whose path holds "evf" for a form file, so the random name the
    // folder is given must not hold it, or another file in it would be read as a form.
    QTemporaryDir dir = [] {
        for (;;)
            if (QTemporaryDir made; !QFileInfo(made.path()).fileName().contains("evf", Qt::CaseInsensitive))
                return made;
    }();

    static frmGui* SurfaceWithButton()
    {
        MainForm->Action("mnuGui")->trigger();
        frmGui* gui = MainForm->findChild<DesignerCommands*>()->Surface();
        gui->UpdateDesign([](GuiDesign& d) {
            const int i = d.AddElement(GuiKind::Button);
            d.Elements(GuiKind::Button)[size_t(i)].Caption = "Press";
        });
        return gui;
    }

private slots:
    void initTestCase() { QVERIFY(Main({})); }
    void cleanup() { test::CloseAllWindows(); }

    void oneSurfaceWithItsPalette()
    {
        MainForm->Action("mnuGui")->trigger();
        frmGui* gui = MainForm->findChild<DesignerCommands*>()->Surface();
        QVERIFY(gui);
        QCOMPARE(MainForm->ActiveForm(), gui);
        QVERIFY(MainForm->findChild<QDockWidget*>("picGuiDock")->isVisible());
        QVERIFY(MainForm->Action("mnuViewGuiBar")->isChecked());
        QVERIFY(MainForm->Action("mnuRun")->isEnabled());
        MainForm->Action("mnuGui")->trigger();
        QCOMPARE(MainForm->findChild<DesignerCommands*>()->Surface(), gui);  // still the one surface
        // The palette's close button hides it, and the menu's check mark follows.
        MainForm->findChild<DesignerCommands*>()->Palette()->cmdGuiX->click();
        QVERIFY(!MainForm->Action("mnuViewGuiBar")->isChecked());
        QVERIFY(!MainForm->findChild<DesignerCommands*>()->PaletteOn());
    }

    // New Gui Form, from the palette or the File menu, always leaves a new, empty surface open
    // (after the close question when the old design changed).
    void newGuiFormOpensANewSurface_data()
    {
        QTest::addColumn<bool>("palette");
        QTest::newRow("palette button") << true;
        QTest::newRow("file menu") << false;
    }
    void newGuiFormOpensANewSurface()
    {
        QFETCH(bool, palette);
        QPointer<frmGui> old = SurfaceWithButton();
        old->UpdateDesign([](GuiDesign& d) {
            d.guiChanged = true;
            d.guiWindowType = d.Tag = "Dialog";
        });
        const bool quitQuery = std::exchange(CurrentOptions.QuitQuery, true);
        test::ScriptedMsgBox boxes;
        boxes.answer(vbNo);
        if (palette)
            MainForm->findChild<DesignerCommands*>()->Palette()->cmdTools[0]->click();
        else
            MainForm->Action("mnuFileNewGui")->trigger();
        CurrentOptions.QuitQuery = quitQuery;
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].text, QString("Save gui form before closing?"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!old);
        frmGui* gui = MainForm->findChild<DesignerCommands*>()->Surface();
        QVERIFY(gui);
        QVERIFY(gui->isVisible());
        QCOMPARE(MainForm->ActiveForm(), gui);
        QCOMPARE(gui->Design().Count(GuiKind::Button), 1);  // the template alone
        QVERIFY(!gui->Design().guiChanged);
        // A dialog's next new design is a dialog too.
        QCOMPARE(gui->Design().guiWindowType, QString("Dialog"));
        QCOMPARE(gui->Design().Tag, QString("Window"));
        QVERIFY(MainForm->Action("mnuFileSaveGui")->isEnabled());
    }

    // New Gui Form from the File menu while a code window is the active child, past the changed
    // design's close question: Yes saves the design and opens a new one; Cancel, or a save given
    // no name, keeps the old design as it was, changes and all, and brings it to the front.
    void newGuiFormAfterTheCloseQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("saveAs");  // the save dialog's answer; null: no dialog
        QTest::addColumn<bool>("kept");       // the old surface stays open
        QTest::addColumn<bool>("front");      // the surface left open is the active child
        QTest::addColumn<bool>("changed");
        QTest::newRow("yes") << int(vbYes) << "saved.evf" << false << true << false;
        QTest::newRow("yes, no name") << int(vbYes) << "" << true << true << true;
        QTest::newRow("cancel") << int(vbCancel) << QString() << true << true << true;
    }
    void newGuiFormAfterTheCloseQuestion()
    {
        QFETCH(int, answer);
        QFETCH(QString, saveAs);
        QFETCH(bool, kept);
        QPointer<frmGui> old = SurfaceWithButton();
        old->UpdateDesign([](GuiDesign& d) { d.guiChanged = true; });
        MainForm->Windows().Open();
        const QString path = saveAs.isEmpty() ? saveAs : dir.filePath(saveAs);
        const bool quitQuery = std::exchange(CurrentOptions.QuitQuery, true);
        test::ScriptedMsgBox boxes;
        test::ScriptedFileDialog files;
        boxes.answer(answer);
        if (!saveAs.isNull())
            files.answer(path);
        MainForm->Action("mnuFileNewGui")->trigger();
        CurrentOptions.QuitQuery = quitQuery;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(files.shown.size(), saveAs.isNull() ? 0 : 1);
        QCOMPARE(!path.isEmpty() && QFile::exists(path), !saveAs.isEmpty());
        frmGui* gui = MainForm->findChild<DesignerCommands*>()->Surface();
        QVERIFY(gui);
        QCOMPARE(gui == old, kept);
        QTEST(MainForm->ActiveForm() == gui, "front");
        QTEST(gui->Design().guiChanged, "changed");
    }

    // The palette's close button, the View menu's GUI Toolbar and Gui Builder switch one state.
    void paletteShownAgainAfterItsCloseButton()
    {
        MainForm->Action("mnuGui")->trigger();
        GuiPalette* palette = MainForm->findChild<DesignerCommands*>()->Palette();
        QAction* toolbar = MainForm->Action("mnuViewGuiBar");
        palette->cmdGuiX->click();
        QVERIFY(!palette->isVisible());
        QVERIFY(!toolbar->isChecked());
        toolbar->trigger();
        QVERIFY(palette->isVisible());
        QVERIFY(toolbar->isChecked());
        QVERIFY(MainForm->findChild<DesignerCommands*>()->PaletteOn());
        palette->cmdGuiX->click();
        QVERIFY(!palette->isVisible());
        MainForm->Action("mnuGui")->trigger();
        QVERIFY(palette->isVisible());
        QVERIFY(toolbar->isChecked());
    }

    // Gui Builder brings the open design forward as it is, changed mark and all, so the next
    // New Gui Form still asks before dropping it.
    void guiBuilderKeepsTheDesignsChangedMark()
    {
        frmGui* gui = SurfaceWithButton();
        gui->UpdateDesign([](GuiDesign& d) { d.guiChanged = true; });
        MainForm->Windows().Open();
        MainForm->Action("mnuGui")->trigger();
        QCOMPARE(MainForm->findChild<DesignerCommands*>()->Surface(), gui);
        QCOMPARE(MainForm->ActiveForm(), gui);
        QVERIFY(gui->Design().guiChanged);
        QCOMPARE(gui->Design().Count(GuiKind::Button), 2);

        const bool quitQuery = std::exchange(CurrentOptions.QuitQuery, true);
        test::ScriptedMsgBox boxes;
        boxes.answer(vbCancel);
        MainForm->Action("mnuFileNewGui")->trigger();
        CurrentOptions.QuitQuery = quitQuery;
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.lastText(), QString("Save gui form before closing?"));
        QCOMPARE(MainForm->findChild<DesignerCommands*>()->Surface(), gui);
        QCOMPARE(gui->Design().Count(GuiKind::Button), 2);
    }

    // The palette's grid and lock buttons switch the open surface, and a surface opened later
    // starts as the buttons stand.
    void paletteSwitchesReachEverySurface()
    {
        GuiPalette* palette = MainForm->findChild<DesignerCommands*>()->Palette();
        MainForm->Action("mnuGui")->trigger();
        QPointer<frmGui> first = MainForm->findChild<DesignerCommands*>()->Surface();
        palette->chkGrid->click();
        palette->chkLock->click();
        QVERIFY(!first->GridOn());
        QVERIFY(first->ControlsLocked());
        test::CloseAllWindows();
        QTRY_VERIFY(!first);
        MainForm->Action("mnuGui")->trigger();
        frmGui* second = MainForm->findChild<DesignerCommands*>()->Surface();
        QVERIFY(!second->GridOn());
        QVERIFY(second->ControlsLocked());
        palette->chkGrid->click();
        palette->chkLock->click();
        QVERIFY(second->GridOn());
        QVERIFY(!second->ControlsLocked());
    }

    // The grid and lock buttons work on the surface where it is: an open one behind a code window
    // stays behind it, and a closed one opens with the switch as the button now stands.
    void paletteSwitchesUseTheSurfaceWhereItIs_data()
    {
        QTest::addColumn<bool>("grid");
        QTest::addColumn<bool>("open");
        QTest::newRow("grid, surface behind a code window") << true << true;
        QTest::newRow("lock, surface behind a code window") << false << true;
        QTest::newRow("grid, surface closed") << true << false;
        QTest::newRow("lock, surface closed") << false << false;
    }
    void paletteSwitchesUseTheSurfaceWhereItIs()
    {
        QFETCH(bool, grid);
        QFETCH(bool, open);
        auto* commands = MainForm->findChild<DesignerCommands*>();
        GuiPalette* palette = commands->Palette();
        palette->chkGrid->setChecked(false);
        palette->chkLock->setChecked(false);
        MainForm->Action("mnuGui")->trigger();
        QPointer<frmGui> gui = commands->Surface();
        frmDocument* doc = MainForm->Windows().Open();
        if (!open) {
            gui->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QToolButton* button = grid ? palette->chkGrid : palette->chkLock;
        button->click();
        frmGui* surface = commands->Surface();
        QVERIFY(surface);
        QCOMPARE(surface == gui, open);
        QCOMPARE(MainForm->ActiveForm(), open ? static_cast<QMdiSubWindow*>(doc) : surface);
        QCOMPARE(surface->GridOn(), !grid);
        QCOMPARE(surface->ControlsLocked(), !grid);
        button->click();
        QVERIFY(surface->GridOn());
        QVERIFY(!surface->ControlsLocked());
    }

    // The surface opens at the top-left corner of the window area, whatever else is open there,
    // and its place is the design's own.
    void surfaceOpensAtTheTopLeftCorner()
    {
        MainForm->resize(1000, 800);
        MainForm->Windows().Open();
        MainForm->Action("mnuGui")->trigger();
        frmGui* gui = MainForm->findChild<DesignerCommands*>()->Surface();
        QCOMPARE(gui->pos(), QPoint(0, 0));
        QCOMPARE(gui->Design().Left, 0.0f);
        QCOMPARE(gui->Design().Top, 0.0f);
    }

    // Load Gui Form: a form file is read with the pointer at 10,10; any other file closes the surface.
    void loadGuiForm()
    {
        SurfaceWithButton();
        const QString form = dir.filePath("load.evf");
        GuiDesign written;
        written.Caption = "Loaded";
        QVERIFY(test::WriteFile(form, GuiFormBytes(written).bytes));
        QFile notes(dir.filePath("notes.txt"));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.close();

        QCursor::setPos(300, 300);
        test::ScriptedFileDialog files;
        files.answer(form);
        MainForm->Action("mnuFileLoadGui")->trigger();
        QCOMPARE(files.shown[0].title, QString("Open File..."));
        QCOMPARE(files.shown[0].filter, QString("Gui Form (*.evf)|*.EVF"));
        QCOMPARE(MainForm->findChild<DesignerCommands*>()->Surface()->windowTitle(), QString("Loaded"));
        QCOMPARE(QCursor::pos(), QPoint(10, 10));
        QCOMPARE(MainForm->Windows().Documents().LastFolder(), dir.path());  // the folder the dialog was left in

        files.answer(notes.fileName());
        MainForm->Action("mnuFileLoadGui")->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!MainForm->findChild<DesignerCommands*>()->Surface());
    }

    // A drawing tool armed over the design that was there is put away by the load: a click on
    // the design read draws nothing and leaves it unchanged.
    void loadGuiFormPutsTheArmedToolAway()
    {
        auto* commands = MainForm->findChild<DesignerCommands*>();
        MainForm->Action("mnuGui")->trigger();
        commands->Palette()->cmdTools[4]->click();  // the button tool
        const QString form = dir.filePath("armed.evf");
        GuiDesign written;
        written.AddElement(GuiKind::Button);
        written.Elements(GuiKind::Button)[1].Visible = true;
        QVERIFY(test::WriteFile(form, GuiFormBytes(written).bytes));
        test::ScriptedFileDialog files;
        files.answer(form);
        MainForm->Action("mnuFileLoadGui")->trigger();

        frmGui* gui = commands->Surface();
        QCOMPARE(gui->Design().Count(GuiKind::Button), 2);
        QCOMPARE(gui->picBase->cursor().shape(), Qt::ArrowCursor);
        QTest::mouseClick(gui->picBase, Qt::LeftButton, {}, QPoint(200, 150));
        QCOMPARE(gui->Design().Count(GuiKind::Button), 2);
        QVERIFY(!gui->Design().guiChanged);
    }

    // A form file chosen in a dialog moves the current folder to its own, where the next dialog
    // starts, whatever became of the file; the last folder follows a form file read or written, a
    // broken one too.
    void formDialogsMoveToTheChosenFolder_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("box");      // the read or the write says why it failed
        QTest::addColumn<bool>("lastDir");  // LastDir names the folder
        QTest::newRow("save refused by the folder") << true << "window.evf" << true << false;
        QTest::newRow("load of another file") << false << "notes.txt" << false << false;
        QTest::newRow("load of a broken form") << false << "broken.evf" << true << true;
    }
    void formDialogsMoveToTheChosenFolder()
    {
        QFETCH(bool, save);
        QFETCH(QString, name);
        QFETCH(bool, box);
        QFETCH(bool, lastDir);
        SurfaceWithButton();
        QVERIFY(QDir(dir.path()).mkpath("chosen"));
        const QString folder = dir.filePath("chosen");
        const QString path = folder + '/' + name;
        if (!save)
            QVERIFY(test::WriteFile(path, QByteArray()));  // an empty form file is refused
        MainForm->SetCurrentFolder(dir.path());
        MainForm->Windows().Documents().SetLastFolder(dir.path());
        test::ScriptedMsgBox boxes;
        if (box)
            boxes.answer(vbOK);
        test::ScriptedFileDialog files;
        files.answer(path);
        files.answer(QString());
        if (save) {
            SetNewFileRefusal([&](const QString& in) { return QDir(in) == QDir(folder); });
            MainForm->Action("mnuFileSaveGui")->trigger();
            SetNewFileRefusal({});
            QVERIFY(!QFile::exists(path));
        } else {
            MainForm->Action("mnuFileLoadGui")->trigger();
        }
        QCOMPARE(boxes.shown.size(), box ? 1 : 0);
        MainForm->Action("mnuFileLoadGui")->trigger();
        QCOMPARE(files.shown.size(), 2);
        QCOMPARE(files.shown[1].initialDir, folder);
        QCOMPARE(MainForm->Windows().Documents().LastFolder(), lastDir ? folder : dir.path());
    }

    // Cancel at the design's close question means "do not close", no more: the question stays on
    // for this run and the next, so a design changed after it is asked about again, not lost.
    void cancelAtTheCloseQuestionKeepsItOn()
    {
        auto* commands = MainForm->findChild<DesignerCommands*>();
        const bool quitQuery = std::exchange(CurrentOptions.QuitQuery, true);
        MainForm->Action("mnuGui")->trigger();
        commands->Palette()->cmdTools[7]->click();
        QPointer<frmGui> gui = commands->Surface();
        QTest::mouseClick(gui->picBase, Qt::LeftButton, {}, QPoint(20, 20));
        test::ScriptedMsgBox boxes;
        boxes.answer(vbCancel);
        QTest::mouseClick(gui->picBase, Qt::LeftButton, {}, QPoint(30, 30));  // on the group box
        MainForm->Action("mnuFileNewGui")->trigger();
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(commands->Surface(), gui.data());
        QVERIFY(CurrentOptions.QuitQuery);
        boxes.answer(vbNo);
        QTest::mouseClick(gui->picBase, Qt::LeftButton, {}, QPoint(30, 30));
        MainForm->Action("mnuFileNewGui")->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CurrentOptions.QuitQuery = quitQuery;
        QCOMPARE(boxes.shown.size(), 2);
        QCOMPARE(boxes.shown[1].text, QString("Save gui form before closing?"));
        QVERIFY(!gui);
    }

    // The design surface closed (as assistive technology reaches its close) while its own question
    // is up over the main window goes only once the click that asked has been handled.
    void surfaceClosesUnderItsQuestion()
    {
        MainForm->Action("mnuGui")->trigger();
        QPointer<frmGui> gui = MainForm->findChild<DesignerCommands*>()->Surface();
        SetMsgBoxResponder({});  // the real box, in its modal loop
        const auto scripted = qScopeGuard([] { test::FailUnscriptedMsgBox(); });
        QWidget* parent = nullptr;
        bool closedWhileUp = false;
        test::OnModal<QMessageBox>([&](QMessageBox* box) {
            parent = box->parentWidget();
            gui->close();
            QTimer::singleShot(50, box, [&, box] {
                closedWhileUp = gui && !MainForm->findChild<DesignerCommands*>()->Surface();
                box->button(QMessageBox::Yes)->click();
            });
        });
        QTest::mouseClick(gui->lblMenu, Qt::RightButton);
        QVERIFY(parent != gui);
        QVERIFY(closedWhileUp);
        QTRY_VERIFY(!gui);
    }

    // Pressing a group box or a static text, with any button, marks the saved design changed, so
    // that closing it asks the save question.
    void pressingAGroupBoxOrStaticTextAsksTheCloseQuestion_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<Qt::MouseButton>("button");
        for (const auto& [tool, name] : {std::pair{7, "group box"}, std::pair{6, "static text"}}) {
            QTest::addRow("%s, left", name) << tool << Qt::LeftButton;
            QTest::addRow("%s, right", name) << tool << Qt::RightButton;
            QTest::addRow("%s, middle", name) << tool << Qt::MiddleButton;
        }
    }
    void pressingAGroupBoxOrStaticTextAsksTheCloseQuestion()
    {
        QFETCH(int, tool);
        QFETCH(Qt::MouseButton, button);
        auto* commands = MainForm->findChild<DesignerCommands*>();
        MainForm->Action("mnuGui")->trigger();
        commands->Palette()->cmdTools[tool]->click();
        QPointer<frmGui> gui = commands->Surface();
        QTest::mouseClick(gui->picBase, Qt::LeftButton, {}, QPoint(20, 20));
        test::ScriptedFileDialog files;
        files.answer(dir.filePath("pressed.evf"));
        MainForm->Action("mnuFileSaveGui")->trigger();
        QVERIFY(!gui->Design().guiChanged);
        // A right press opens the control's properties. Closing them moves the pointer with no
        // button said to be held, over the background here, before the button is let go; the
        // release still belongs to the control and opens no window properties.
        int propertiesShown = 0;
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&propertiesShown] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ++propertiesShown;
                dialog->reject();
            }
        });
        closer.start(10);
        QTest::mousePress(gui->picBase, button, {}, QPoint(30, 30));
        const QPoint background(gui->picBase->width() - 5, gui->picBase->height() - 5);
        QMouseEvent moved(QEvent::MouseMove, background, gui->picBase->mapToGlobal(background), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(gui->picBase, &moved);
        QTest::mouseRelease(gui->picBase, button, {}, QPoint(30, 30));
        closer.stop();
        QCOMPARE(propertiesShown, button == Qt::RightButton ? 1 : 0);
        test::ScriptedMsgBox boxes;
        boxes.answer(vbNo);
        MainForm->Action("mnuFileNewGui")->trigger();
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.lastText(), QString("Save gui form before closing?"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!gui);
    }

    void guiSaveWithNoChildWindow()
    {
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        test::ScriptedFileDialog files;
        QVERIFY(!MainForm->findChild<DesignerCommands*>()->guiSave());
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].text, QString("No gui form to save!"));
        QCOMPARE(boxes.shown[0].icon(), int(vbCritical));
        QVERIFY(files.shown.isEmpty());
    }

    // The palette's Save saves the design only while it is the active child; with the surface
    // closed, the button's first use opens it, so it saves.
    void paletteSaveFollowsTheActiveChild()
    {
        SurfaceWithButton();
        frmDocument* doc = MainForm->Windows().Open();
        QCOMPARE(MainForm->ActiveForm(), doc);
        auto* commands = MainForm->findChild<DesignerCommands*>();
        test::ScriptedFileDialog files;
        commands->Palette()->cmdTools[3]->click();
        QVERIFY(files.shown.isEmpty());
        QCOMPARE(MainForm->ActiveForm(), doc);

        commands->Surface()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        files.answer(QString());
        commands->Palette()->cmdTools[3]->click();
        QCOMPARE(files.shown.size(), 1);
        QCOMPARE(files.shown[0].title, QString("Save Gui Form As"));
    }

    void closeAllAndTheWindowMenuReachTheSurface()
    {
        MainForm->Windows().Open();
        MainForm->Action("mnuGui")->trigger();
        MainForm->Action("mnuWindowCascade")->trigger();
        QVERIFY(MainForm->findChild<DesignerCommands*>()->Surface()->isMinimized());
        MainForm->findChild<FileCommands*>()->mnuFileCloseAll_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!MainForm->findChild<DesignerCommands*>()->Surface());
        QVERIFY(MainForm->WindowArea().subWindowList().isEmpty());
    }

    // Close All past a maximised code window makes the surface the active child, maximised, and
    // closes it at once; the code window left open after its save question is then the active
    // one, hooked (Enter indents, the margin toggles bookmarks), with its commands on.
    void codeWindowKeptByCloseAllStaysServed()
    {
        QVERIFY(test::ActivateWindow(MainForm));
        frmDocument* closing = MainForm->Windows().Open();
        MainForm->Action("mnuGui")->trigger();
        frmDocument* kept = test::NewCodeWindow();
        test::Probe(kept).sci()->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, 1UL, "x");  // its close asks
        MainForm->WindowArea().setActiveSubWindow(MainForm->findChild<DesignerCommands*>()->Surface());
        MainForm->WindowArea().setActiveSubWindow(closing);
        closing->showMaximized();
        CurrentOptions.QuitQuery = true;
        test::ScriptedMsgBox boxes;
        test::ScriptedFileDialog files;
        boxes.answer(vbYes);      // save it,
        files.answer(QString());  // but under no name: the window stays
        MainForm->Action("mnuFileCloseAll")->trigger();
        CurrentOptions.QuitQuery = false;
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(files.shown.size(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(MainForm->ActiveForm(), kept);
        QVERIFY(test::Probe(kept).hook()->IsHooked());
        QVERIFY(MainForm->Action("mnuFileSave")->isEnabled());
    }

    // Close All with a changed design: the code windows close and the designer's Cancel keeps the
    // surface, the active child at the end, whichever child was active as Close All began. It is a
    // program that can run, so Run, Make TKN and Debug are on, with Save Gui Form; the code
    // window's commands are off with no code window left.
    void closeAllRefusedByTheSurfaceLeavesItsCommands_data()
    {
        QTest::addColumn<bool>("surfaceFirst");
        QTest::addColumn<bool>("surfaceActive");
        QTest::newRow("surface opened first, code window active") << true << false;
        QTest::newRow("surface opened last, code window active") << false << false;
        QTest::newRow("surface active") << false << true;
    }
    void closeAllRefusedByTheSurfaceLeavesItsCommands()
    {
        QFETCH(bool, surfaceFirst);
        QFETCH(bool, surfaceActive);
        const bool quitQuery = std::exchange(CurrentOptions.QuitQuery, true);
        frmGui* gui = surfaceFirst ? SurfaceWithButton() : nullptr;
        frmDocument* doc = MainForm->Windows().Open();
        if (!surfaceFirst)
            gui = SurfaceWithButton();
        MainForm->WindowArea().setActiveSubWindow(surfaceActive ? static_cast<QMdiSubWindow*>(gui) : doc);
        gui->UpdateDesign([](GuiDesign& d) { d.guiChanged = true; });
        test::ScriptedMsgBox boxes;
        boxes.answer(vbCancel);
        MainForm->findChild<FileCommands*>()->mnuFileCloseAll_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CurrentOptions.QuitQuery = quitQuery;
        QCOMPARE(boxes.shown.size(), 1);
        QVERIFY(MainForm->Windows().All().isEmpty());
        QCOMPARE(MainForm->ActiveForm(), gui);
        for (const char* item : {"mnuRun", "mnuTKN", "mnuDebug", "mnuFileSaveGui"})
            QVERIFY2(MainForm->Action(item)->isEnabled(), item);
        for (const char* key : {"Run", "Debug"})
            QVERIFY2(MainForm->ToolbarItem(key)->isEnabled(), key);
        for (const char* item : {"mnuFileSave", "mnuFileCloseAll", "mnuToolShowVar"})
            QVERIFY2(!MainForm->Action(item)->isEnabled(), item);
        for (const char* key : {"Save", "Cut"})
            QVERIFY2(!MainForm->ToolbarItem(key)->isEnabled(), key);
        QVERIFY(!MainForm->Menu("mnuEdit")->menuAction()->isEnabled());
    }

    void compileHandsTheProgramToANewCodeWindow()
    {
        frmGui* gui = SurfaceWithButton();
        GuiDesign expected = gui->Design();
        GuiCodeOptions options;
        options.Outline = -1;
        options.TwipsPerPixelX = TwipsPerPixelX;
        options.TwipsPerPixelY = TwipsPerPixelY;
        const QString program = GenerateGuiCode(expected, options).Program;
        MainForm->findChild<DesignerCommands*>()->Palette()->cmdTools[1]->click();
        frmDocument* doc = MainForm->ActiveDocument();
        QVERIFY(doc);
        QCOMPARE(doc->windowTitle(), QString("untitled.bas"));
        // The created-by line carries the time of the run; the rest is the generator's text.
        const QStringList got = FromAnsi(doc->Text()).split("\r\n");
        const QStringList want = program.split("\r\n");
        QCOMPARE(got.size(), want.size());
        QVERIFY(got.contains("button      #main.button1, \"Press\", button1Click, UL, 0, 0, 105, 25"));
    }

    // Texts go into the program as they stand; compiling shows no box about them (an unscripted
    // box fails the test).
    void compileInsertsQuotesWithoutAMessage_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("with outline") << 1;
        QTest::newRow("without outline") << 17;
    }
    void compileInsertsQuotesWithoutAMessage()
    {
        QFETCH(int, button);
        frmGui* gui = SurfaceWithButton();
        gui->UpdateDesign([](GuiDesign& d) {
            d.Caption = "Say \"hi\"";
            d.Elements(GuiKind::Button)[1].Caption = "line\nbreak";
            d.guiStatusbar = true;
            d.StatusPanels = {"a \"b\""};
        });
        MainForm->findChild<DesignerCommands*>()->Palette()->cmdTools[button]->click();
        frmDocument* doc = MainForm->ActiveDocument();
        QVERIFY(doc);
        const QString text = FromAnsi(doc->Text());
        QVERIFY(text.contains("Open \"Say \"hi\"\" for Window as #main\r\n"));
        QVERIFY(text.contains("button      #main.button1, \"line\nbreak\", button1Click"));
        QVERIFY(text.contains("Call ChangeStatusText hBar, 0, \"a \"b\"\"\r\n"));
    }

    void runWithTheDesignerActiveRunsItsProgram()
    {
        SurfaceWithButton();
        const int before = MainForm->Windows().All().size();
        CurrentOptions.EvPath = dir.filePath("zudadiv.exe");
        QFile(CurrentOptions.EvPath).open(QIODevice::WriteOnly);
        test::ShellRecorder shell;
        MainForm->Action("mnuRun")->trigger();
        // The generated program went into a new code window, and that window was run.
        QCOMPARE(MainForm->Windows().All().size(), before + 1);
        frmDocument* doc = MainForm->ActiveDocument();
        QVERIFY(doc);
        QCOMPARE(shell.calls.size(), 1);
        QCOMPARE(shell.calls[0].program, CurrentOptions.EvPath);
        QFile run(shell.calls[0].arguments.last());
        QVERIFY(run.open(QIODevice::ReadOnly));
        QVERIFY(run.readAll().contains("button      #main.button1, \"Press\", button1Click, UL, 0, 0, 105, 25"));
    }

    void formFileSavedAndOpenedAgain()
    {
        frmGui* gui = SurfaceWithButton();
        const QString path = dir.filePath("window.evf");
        test::ScriptedFileDialog files;
        files.answer(path);
        QVERIFY(MainForm->findChild<DesignerCommands*>()->guiSave());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        GuiDesign written = gui->Design();
        QCOMPARE(f.readAll(), GuiFormBytes(written).bytes);
        QVERIFY(gui->close());
        files.answer(path);
        MainForm->Action("mnuFileLoadGui")->trigger();
        QVERIFY(MainForm->findChild<DesignerCommands*>()->Surface());
        QCOMPARE(MainForm->findChild<DesignerCommands*>()->Surface()->Design().Elements(GuiKind::Button).size(), size_t(2));
        QVERIFY(MainForm->Action("mnuFileSaveGui")->isEnabled());
    }
};

QM_TEST_MAIN(tst_DesignerCommands)
#include "tst_DesignerCommands.moc"
