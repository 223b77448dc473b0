// The Construction Tools commands that open the array, message-box and menu makers.
#include "TestEnv.h"

#include "core/Globals.h"
#include "app/Startup.h"
#include "mainwindow/frmMain.h"

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace qm;

// Starts the whole program once and drives the three maker commands through the main window's
// actions, finding the windows they open among the top-level widgets by object name. Each data row
// names the command, the window and the controls to use, so one test body serves all three makers.
// Every row closes its window and flushes deferred deletions at the end, so the next row finds
// none open. The clipboard text and the scripted message boxes record what each closing button
// produced.
class tst_MakerCommands : public QObject {
    Q_OBJECT

    static QList<QDialog*> OpenTools(const QString& name)
    {
        // Only visible windows count, so a window that is hidden but not yet deleted is not found;
        // a matching widget that is not a QDialog is added as null.
        QList<QDialog*> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible())
                open.append(qobject_cast<QDialog*>(w));
        return open;
    }

private slots:
    // Main starts the program and creates MainForm, which every test uses; a false result stops
    // the whole run.
    void initTestCase() { QVERIFY(Main({})); }

    void opensOnce_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QString>("box");
        QTest::newRow("array maker") << "mnuToolArray" << "frmArray" << "Array Maker" << "CancelButton" << "Text2";
        QTest::newRow("message-box maker") << "mnuToolMB" << "frmMB" << "MessageBox Maker" << "cmdCancel" << "txtTitle";
        QTest::newRow("menu maker") << "mnuMaker" << "frmMenuMaker" << "Menu Maker" << "cmdCancel" << "Text2";
    }
    // The command shows one modeless window owned by the main window; a second command brings it
    // to the front; after Cancel the next command opens a fresh one.
    void opensOnce()
    {
        QFETCH(QString, command);
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(QString, cancel);
        QFETCH(QString, box);
        QAction* action = MainForm->Action(command);
        QVERIFY(action && action->isEnabled());

        action->trigger();
        QList<QDialog*> open = OpenTools(window);
        QCOMPARE(open.size(), 1);
        QDialog* tool = open[0];
        QCOMPARE(tool->windowTitle(), caption);
        QCOMPARE(tool->parentWidget(), MainForm);
        QVERIFY(!tool->isModal());
        // Text typed here marks this window, so the reopened one can be shown to be a new window.
        auto* edit = tool->findChild<QLineEdit*>(box);
        edit->setText("typed");

        action->trigger();
        // A second trigger must not add a window, so the list, pointer included, stays as it was.
        QCOMPARE(OpenTools(window), open);

        QPointer<QDialog> closed = tool;
        QTest::mouseClick(tool->findChild<QPushButton*>(cancel), Qt::LeftButton);
        // Flushes deferred deletions, so a window removed with deleteLater is gone before the
        // pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!closed);
        action->trigger();
        open = OpenTools(window);
        QCOMPARE(open.size(), 1);
        QVERIFY(open[0]->findChild<QLineEdit*>(box)->text() != "typed");
        // Closing and flushing leave no window of this kind for the next row.
        open[0]->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void focusedButtonTakesEnter_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("copied");  // what the clipboard holds afterwards
        QTest::addColumn<QString>("message");  // the message shown as it closes
        const QString array = "Code for array has been copied to the clipboard.  Please paste it into your program.";
        // Cancel rows expect the "before" text still on the clipboard and no message.
        QTest::newRow("array maker, Cancel") << "mnuToolArray" << "frmArray" << "CancelButton" << "before" << "";
        // The one item "a" makes the array size 1: a DIM line, one assignment, then blank lines.
        QTest::newRow("array maker, Create and Exit")
            << "mnuToolArray" << "frmArray" << "OKButton" << "    DIM Array$(1)\r\n    Array$(1) = \"a\"\r\n\r\n\r\n"
            << array;
        QTest::newRow("message-box maker, Cancel") << "mnuToolMB" << "frmMB" << "cmdCancel" << "before" << "";
        QTest::newRow("message-box maker, Copy and Exit")
            << "mnuToolMB" << "frmMB" << "cmdCopy" << ""
            << "MessageBox code has been copied to the clipboard.  Please choose 'Paste' to paste it into your code.";
        QTest::newRow("menu maker, Cancel") << "mnuMaker" << "frmMenuMaker" << "cmdCancel" << "before" << "";
        // The menu maker's output for one item "a" with its default label.
        QTest::newRow("menu maker, Copy and Exit")
            << "mnuMaker" << "frmMenuMaker" << "cmdCopy" << "Menu #main, \"Menu Name\", \"a\", [BranchLabel]"
            << "Menu information has been copied to the clipboard.  Please paste it into your code.";
    }
    // A button reached with Tab takes Enter, not the default button: an item typed and added with
    // Enter is the only one, and the window closes.
    void focusedButtonTakesEnter()
    {
        QFETCH(QString, command);
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(QString, copied);
        QFETCH(QString, message);
        // Known clipboard text, so a Cancel can be seen to copy nothing.
        QGuiApplication::clipboard()->setText("before");
        MainForm->Action(command)->trigger();
        QPointer<QDialog> tool = OpenTools(window).value(0);
        QVERIFY(tool && test::ActivateWindow(tool));
        // Makers that have a Text2 box get one item "a", added by Enter in that box; the box is
        // cleared first because keyClicks appends.
        if (auto* item = tool->findChild<QLineEdit*>("Text2")) {
            item->clear();
            QTest::keyClicks(item, "a");
            QTest::keyClick(item, Qt::Key_Return);
        }
        auto* target = tool->findChild<QPushButton*>(button);
        // At most 20 Tabs, so a button that Tab never reaches fails the compare below instead of
        // looping forever.
        for (int tabs = 0; tabs < 20 && QApplication::focusWidget() != target; ++tabs)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), target);
        test::ScriptedMsgBox boxes;
        // OK is queued only for rows that expect a message; the Cancel rows expect lastText to
        // stay empty.
        if (!message.isEmpty())
            boxes.answer(vbOK);
        // Enter goes to the focused button, which must act and close the window.
        QTest::keyClick(target, Qt::Key_Return);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!tool);
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
        QCOMPARE(boxes.lastText(), message);
    }
};

QM_TEST_MAIN(tst_MakerCommands)
#include "tst_MakerCommands.moc"
