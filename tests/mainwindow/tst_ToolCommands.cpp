// The image tools, the game wizard and the packaging wizard as the Tools menu starts them: each
// tool window exists once and comes to the front when asked for again; the tool windows close with
// the game wizard; the menu's sound previewer has no owner.
#include "editor/CodeWindowSupport.h"

#include "app/Startup.h"
#include "core/Options.h"
#include "gamegen/frmGQS.h"
#include "media/frmWav.h"
#include "mainwindow/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>

using namespace qm;

class tst_ToolCommands : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(Main({})); }

    void eachToolOpensOnce_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::newRow("icon editor") << "mnuToolIcon" << "frmIcon";
        QTest::newRow("mask maker") << "mnuToolMask" << "frmMask";
        QTest::newRow("bitmap previewer") << "mnuToolBitmap" << "frmBitmap";
        QTest::newRow("game wizard") << "mnuToolGame" << "frmGQS";
        QTest::newRow("media previewer") << "mnuToolMedia" << "frmMedia";
    }
    void eachToolOpensOnce()
    {
        QFETCH(QString, command);
        QFETCH(QString, window);
        QAction* item = MainForm->Action(command);
        QVERIFY(item->isEnabled());
        item->trigger();
        item->trigger();
        const QList<QWidget*> open = MainForm->findChildren<QWidget*>(window);
        QCOMPARE(open.size(), 1);
        QVERIFY(open[0]->isVisible());
        open[0]->close();
    }

    // Create Game! without an interpreter writes the game and says where to set the interpreter,
    // in one message; it asks for nothing but the program's file.
    void gameWithoutInterpreter()
    {
        QTemporaryDir dir;
        CurrentOptions.EvPath = "no path";
        MainForm->Action("mnuToolGame")->trigger();
        auto* wizard = MainForm->findChild<frmGQS*>("frmGQS");
        QVERIFY(wizard);
        test::ScriptedFileDialog files;
        files.answer(dir.filePath("g.bas"));
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        test::ShellRecorder shell;
        wizard->cmdOkay->click();
        QCOMPARE(files.shown.size(), 1);
        QCOMPARE(boxes.shown.size(), 1);
        QVERIFY(boxes.shown[0].text.startsWith("Game saved as g.bas."));
        QVERIFY(boxes.shown[0].text.endsWith("Game Quillmere cannot find your copy of Razoraz EVOZE to run this "
                                             "program.  Set the path in the Options dialog of Quillmere."));
        QVERIFY(shell.calls.isEmpty());
        QVERIFY(QFile::exists(dir.filePath("g.bas")));
        wizard->close();
    }

    // Closing the wizard closes the mask maker and the bitmap and sound previewers, also those the
    // Tools menu opened.
    void toolWindowsCloseWithTheWizard()
    {
        MainForm->Action("mnuToolMask")->trigger();
        MainForm->Action("mnuToolBitmap")->trigger();
        MainForm->Action("mnuToolGame")->trigger();
        auto* wizard = MainForm->findChild<frmGQS*>("frmGQS");
        QVERIFY(wizard);
        wizard->cmdTools[2]->click();
        const QStringList tools = {"frmMask", "frmBitmap", "frmWav"};
        const auto open = [&](const QString& name) {
            const QWidgetList all = QApplication::topLevelWidgets();
            return std::any_of(all.begin(), all.end(),
                               [&](QWidget* w) { return w->objectName() == name && w->isVisible(); });
        };
        for (const QString& name : tools)
            QVERIFY2(open(name), qPrintable(name));
        wizard->cmdCancel->click();
        for (const QString& name : tools)
            QVERIFY2(!open(name), qPrintable(name));
    }

    // The Wav and MIDI Previewer from the menu is modal and has no owner.
    void soundPreviewerFromTheMenuHasNoOwner()
    {
        bool shown = false;
        test::OnModal<frmWav>([&](frmWav* previewer) {
            shown = true;
            QVERIFY(!previewer->parentWidget());
            previewer->reject();
        });
        MainForm->Action("mnuToolWav")->trigger();
        QVERIFY(shown);
    }

    // While the game wizard has the sound previewer open, the menu shows no second one: it says
    // in its plain report that the window is shown already.
    void soundPreviewerExistsOnce()
    {
        MainForm->Action("mnuToolGame")->trigger();
        auto* wizard = MainForm->findChild<frmGQS*>("frmGQS");
        QVERIFY(wizard);
        wizard->cmdTools[2]->click();
        bool second = false;
        QTimer::singleShot(0, [&] {
            if (auto* modal = qobject_cast<frmWav*>(QApplication::activeModalWidget())) {
                second = true;
                modal->reject();
            }
        });
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        MainForm->Action("mnuToolWav")->trigger();
        QCoreApplication::processEvents();
        QVERIFY(!second);
        QCOMPARE(boxes.lastText(),
                 QStringLiteral("400\r\nForm already displayed; can't show modally\r\nIn -> frmMain-->mnuToolWav_Click"));
        QCOMPARE(boxes.shown[0].title, QStringLiteral("Quillmere"));
        const QWidgetList all = QApplication::topLevelWidgets();
        QCOMPARE(std::count_if(all.begin(), all.end(), [](QWidget* w) { return w->objectName() == "frmWav"; }), 1);
        wizard->cmdCancel->click();
    }

    void packagingAsksForATokenizedProgram()
    {
        test::ScriptedFileDialog files;
        files.answer(QString());  // cancelled: nothing opens
        MainForm->Action("mnuPackage")->trigger();
        QCOMPARE(files.shown.size(), 1);
        QCOMPARE(files.shown[0].title, QString("Choose TKN"));
        QVERIFY(MainForm->findChildren<QWidget*>("frmPackage").isEmpty());
    }
};

QM_TEST_MAIN(tst_ToolCommands)
#include "tst_ToolCommands.moc"
