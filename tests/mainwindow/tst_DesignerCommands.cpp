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
#include "designer/frmGui.h"
#include "editor/CodeWindows.h"
#include "editor/frmDocument.h"
#include "mainwindow/DesignerCommands.h"
#include "mainwindow/FileCommands.h"
#include "mainwindow/frmMain.h"

#include <QAction>
#include <QDockWidget>
#include <QFile>
#include <QToolButton>

using namespace qm;

class tst_DesignerCommands : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    static frmGui* SurfaceWithButton()
    {
        MainForm->Action("mnuGui")->trigger();
        frmGui* gui = MainForm->designer->Surface();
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
        frmGui* gui = MainForm->designer->Surface();
        QVERIFY(gui);
        QCOMPARE(MainForm->ActiveForm(), gui);
        QVERIFY(MainForm->findChild<QDockWidget*>("picGuiDock")->isVisible());
        QVERIFY(MainForm->Action("mnuViewGuiBar")->isChecked());
        QVERIFY(MainForm->mnuRun->isEnabled());
        MainForm->Action("mnuGui")->trigger();
        QCOMPARE(MainForm->designer->Surface(), gui);  // still the one surface
        // The palette's close button hides it, and the menu's check mark follows.
        MainForm->designer->Palette()->cmdGuiX->click();
        QVERIFY(!MainForm->Action("mnuViewGuiBar")->isChecked());
        QVERIFY(!SideToolbarOn);
    }

    void closeAllAndTheWindowMenuReachTheSurface()
    {
        MainForm->codeWindows->Open();
        MainForm->Action("mnuGui")->trigger();
        MainForm->Action("mnuWindowCascade")->trigger();
        QVERIFY(MainForm->designer->Surface()->isMinimized());
        MainForm->file->mnuFileCloseAll_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!MainForm->designer->Surface());
        QVERIFY(MainForm->mdiArea->subWindowList().isEmpty());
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
        MainForm->designer->Palette()->cmdTools[1]->click();
        frmDocument* doc = MainForm->ActiveDocument();
        QVERIFY(doc);
        QCOMPARE(doc->Caption(), QString("untitled.bas"));
        // The created-by line carries the time of the run; the rest is the generator's text.
        const QStringList got = FromAnsi(doc->Text()).split("\r\n");
        const QStringList want = program.split("\r\n");
        QCOMPARE(got.size(), want.size());
        QVERIFY(got.contains("button      #main.button1, \"Press\", button1Click, UL, 0, 0, 105, 25"));
    }

    void runWithTheDesignerActiveRunsItsProgram()
    {
        SurfaceWithButton();
        const int before = MainForm->codeWindows->All().size();
        CurrentOptions.EvPath = dir.filePath("zudadiv.exe");
        QFile(CurrentOptions.EvPath).open(QIODevice::WriteOnly);
        test::ShellRecorder shell;
        MainForm->mnuRun->trigger();
        // The generated program went into a new code window, and that window was run.
        QCOMPARE(MainForm->codeWindows->All().size(), before + 1);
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
        QVERIFY(MainForm->designer->guiSave());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        GuiDesign written = gui->Design();
        QCOMPARE(f.readAll(), GuiFormBytes(written).bytes);
        QVERIFY(gui->close());
        files.answer(path);
        MainForm->Action("mnuFileLoadGui")->trigger();
        QVERIFY(MainForm->designer->Surface());
        QCOMPARE(MainForm->designer->Surface()->Design().Elements(GuiKind::Button).size(), size_t(2));
        QVERIFY(MainForm->mnuFileSaveGui->isEnabled());
    }
};

QM_TEST_MAIN(tst_DesignerCommands)
#include "tst_DesignerCommands.moc"
