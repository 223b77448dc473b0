// The image tools, the game wizard and the packaging wizard as the Tools menu starts them: each
// tool window exists once and comes to the front when asked for again; the tool windows close with
// the game wizard, also while a modal window of theirs is up; the wizard opens in the middle of
// the screen; the menu's sound previewer has no owner.
#include "editor/CodeWindowSupport.h"
#include "editortools/EditorToolsSupport.h"

#include "app/Startup.h"
#include "core/Options.h"
#include "gamegen/dlgSprite.h"
#include "gamegen/frmGQS.h"
#include "imaging/dlgToolbar.h"
#include "imaging/frmBatch.h"
#include "imaging/frmIcon.h"
#include "imaging/frmMask.h"
#include "media/frmWav.h"
#include "mainwindow/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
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

    // The wizard opens in the middle of the screen, wherever the main window is.
    void gameWizardOpensCentredOnTheScreen()
    {
        const QPoint place = MainForm->pos();
        MainForm->move(0, 0);
        MainForm->Action("mnuToolGame")->trigger();
        auto* wizard = MainForm->findChild<frmGQS*>("frmGQS");
        QVERIFY(wizard);
        const QPoint middle = wizard->frameGeometry().center();
        wizard->close();
        MainForm->move(place);
        QVERIFY2((middle - QGuiApplication::primaryScreen()->availableGeometry().center()).manhattanLength() <= 4,
                 qPrintable(QStringLiteral("%1,%2").arg(middle.x()).arg(middle.y())));
    }

    // Cancel and Exit reaches the wizard past the batch masker of the mask maker it opened (as
    // assistive technology can reach a button behind a modal window): the batch masker closes
    // with the mask maker, which goes once the batch masker has returned.
    void wizardClosesOverTheBatchMasker()
    {
        MainForm->Action("mnuToolGame")->trigger();
        QPointer<frmGQS> wizard = MainForm->findChild<frmGQS*>("frmGQS");
        QVERIFY(wizard);
        wizard->cmdTools[1]->click();
        const QList<frmMask*> makers = test::OpenWindows<frmMask>();
        QCOMPARE(makers.size(), 1);
        QPointer<frmMask> maker = makers[0];
        bool batchShown = false;
        test::OnModal<frmBatch>([&](frmBatch*) {
            batchShown = true;
            wizard->cmdCancel->click();
        });
        maker->cmdBatch->click();
        QVERIFY(batchShown);
        QTRY_VERIFY(!wizard && !maker);
    }

    // The same while the wizard's own message box is up: the wizard closes, and goes once the
    // command that showed the box has returned.
    void wizardClosesOverItsOwnMessageBox()
    {
        QTemporaryDir dir;
        MainForm->Action("mnuToolGame")->trigger();
        QPointer<frmGQS> wizard = MainForm->findChild<frmGQS*>("frmGQS");
        QVERIFY(wizard);
        QVERIFY(QTest::qWaitForWindowActive(wizard));
        test::ScriptedFileDialog files;
        files.answer(dir.filePath("game.gqs"));
        SetMsgBoxResponder({});  // the real box, in its modal loop
        const auto scripted = qScopeGuard([] { test::FailUnscriptedMsgBox(); });
        bool closedWhileUp = false;
        test::OnModal<QMessageBox>([&](QMessageBox* box) {
            wizard->cmdCancel->click();
            // The box stays up a while, its loop running, before it is answered.
            QTimer::singleShot(50, box, [&, box] {
                closedWhileUp = wizard && !wizard->isVisible();
                box->button(QMessageBox::Ok)->click();
            });
        });
        wizard->cmdSave->click();
        QVERIFY(closedWhileUp);
        QTRY_VERIFY(!wizard);
    }

    // File > Exit of the wizard (assistive technology reaches it) while its own question is up
    // over another window: the wizard closes and goes only once the command that asked has ended,
    // so the answer removes the bitmap from the closed wizard's list, not from a deleted one.
    void wizardClosesUnderItsQuestionOverAnotherWindow()
    {
        MainForm->Action("mnuToolGame")->trigger();
        QPointer<frmGQS> wizard = MainForm->findChild<frmGQS*>("frmGQS");
        QVERIFY(wizard);
        {
            test::ScriptedFileDialog files;
            files.answer(QDir::temp().filePath("p2.bmp"));
            wizard->cmdBmps->click();
        }
        QCOMPARE(wizard->cboBmps->count(), 1);
        MainForm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(MainForm));
        SetMsgBoxResponder({});  // the real box, given the active window as its parent
        const auto scripted = qScopeGuard([] { test::FailUnscriptedMsgBox(); });
        QWidget* parent = wizard;
        bool closedWhileUp = false;
        test::OnModal<QMessageBox>([&](QMessageBox* box) {
            parent = box->parentWidget();
            wizard->mnuFileExit->trigger();
            QTimer::singleShot(50, box, [&, box] {
                closedWhileUp = wizard && !wizard->isVisible();
                box->button(QMessageBox::Yes)->click();
            });
        });
        wizard->cmdRemoveBmp->click();
        QCOMPARE(parent, static_cast<QWidget*>(MainForm));
        QVERIFY(closedWhileUp);
        QVERIFY(wizard);
        QCOMPARE(wizard->cboBmps->count(), 0);
        QTRY_VERIFY(!wizard);
    }

    // A sprite named after the wizard was closed under its input box opens no Sprite Properties.
    void wizardClosedUnderTheSpriteNameOpensNoProperties()
    {
        MainForm->Action("mnuToolGame")->trigger();
        QPointer<frmGQS> wizard = MainForm->findChild<frmGQS*>("frmGQS");
        QVERIFY(wizard);
        SetInputBoxResponder([&wizard](const InputBoxCall&) {
            wizard->mnuFileExit->trigger();
            return QString("SpriteName");
        });
        const auto scripted = qScopeGuard([] { test::FailUnscriptedInputBox(); });
        bool propertiesShown = false;
        test::OnModal<dlgSprite>([&propertiesShown](dlgSprite* dialog) {
            propertiesShown = true;
            dialog->reject();
        });
        wizard->cmdSprite->click();
        QVERIFY(!propertiesShown);
        QTRY_VERIFY(!wizard);
    }

    // The icon editor opened from the menu while the Toolbar Maker is up, which then closes, is
    // no part of that maker's loop: closed under a dialog of its own (assistive technology reaches
    // its File > Exit past the dialog), it goes once the dialog has returned.
    void iconEditorMadeUnderTheToolbarMakerClosedUnderItsDialog()
    {
        QPointer<frmIcon> icon;
        test::OnModal<dlgToolbar>([&](dlgToolbar* maker) {
            MainForm->Action("mnuToolIcon")->trigger();
            icon = MainForm->findChild<frmIcon*>("frmIcon");
            maker->reject();
        });
        MainForm->Action("mnuToolbar")->trigger();
        QVERIFY(icon);
        SetFileDialogResponder({});  // the real dialog, in its modal loop
        const auto scripted = qScopeGuard([] { test::FailUnscriptedFileDialog(); });
        bool closedWhileUp = false;
        test::OnModal<QFileDialog>([&](QFileDialog* dialog) {
            icon->ex->trigger();
            QTimer::singleShot(50, dialog, [&, dialog] {
                closedWhileUp = icon && icon->isHidden();
                dialog->reject();
            });
        });
        icon->openBitmap->trigger();
        QVERIFY(closedWhileUp);
        QTRY_VERIFY(!icon);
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
