// The Tools menu's Variables command: the viewer shown modal over the active code window, and
// nothing without one. The viewer itself is tested in tst_ShowVar.
#include "TestEnv.h"
#include "editor/CodeWindowSupport.h"
#include "editortools/ShowVarRows.h"
#include "editortools/dlgShowVar.h"
#include "mainwindow/ExplorerCommands.h"

#include <QAction>
#include <QPushButton>
#include <QTimer>

using namespace qm;
using namespace qm::test;

// Tests the Variables command both ways: with a code window open, the menu item is triggered while
// an OnModal callback records the dialog's caption, modality and rows, then presses Exit; with
// every window closed, the click handler is called directly and must show neither a modal window
// nor a message box.
class tst_ExplorerCommands : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { StartProgram(); }
    void cleanup() { CloseAllWindows(); }

    void toolsMenuShowsItModal()
    {
        frmDocument* doc = NewCodeWindow("a = 1\r\nb = 2");
        QAction* item = MainForm->Action("mnuToolShowVar");
        QVERIFY(item->isEnabled());
        QString caption;
        QStringList rows;
        bool modal = false;
        // Set up before the trigger, since the trigger returns only after the dialog closes; the
        // callback reads everything first.
        OnModal<dlgShowVar>([&](dlgShowVar* dialog) {
            caption = dialog->windowTitle();
            modal = dialog->isModal();
            rows = Rows(*dialog);
            QTest::mouseClick(dialog->cmdExit, Qt::LeftButton);
        });
        item->trigger();
        QCOMPARE(caption, QString("Variables"));
        QVERIFY(modal);
        QCOMPARE(rows, (QStringList{"a@1", "b@2"}));
        QCOMPARE(CaretLine(doc), 0);  // Close leaves the code window as it was
    }

    void withoutACodeWindowItIsNotShown()
    {
        CloseAllWindows();
        QWidget* shown = nullptr;
        // Runs at the first event loop, inside a modal dialog's own loop if one appears, and
        // closes it so the test cannot hang.
        QTimer::singleShot(0, [&] {
            shown = QApplication::activeModalWidget();
            if (shown)
                shown->close();
        });
        ScriptedMsgBox box;
        // Called directly, so the check does not depend on whether the menu item is enabled.
        MainForm->findChild<ExplorerCommands*>()->mnuToolShowVar_Click();
        QCoreApplication::processEvents();
        QVERIFY(!shown);
        QVERIFY(box.shown.isEmpty());
    }
};

QM_TEST_MAIN(tst_ExplorerCommands)
#include "tst_ExplorerCommands.moc"
