// The Construction Tools commands that open the array, message-box and menu makers.
#include "TestEnv.h"

#include "core/Globals.h"
#include "app/Startup.h"
#include "mainwindow/frmMain.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

using namespace qm;

class tst_MakerCommands : public QObject {
    Q_OBJECT

    static QList<QDialog*> OpenTools(const QString& name)
    {
        QList<QDialog*> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible())
                open.append(qobject_cast<QDialog*>(w));
        return open;
    }

private slots:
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
        auto* edit = tool->findChild<QLineEdit*>(box);
        edit->setText("typed");

        action->trigger();
        QCOMPARE(OpenTools(window), open);

        QPointer<QDialog> closed = tool;
        QTest::mouseClick(tool->findChild<QPushButton*>(cancel), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!closed);
        action->trigger();
        open = OpenTools(window);
        QCOMPARE(open.size(), 1);
        QVERIFY(open[0]->findChild<QLineEdit*>(box)->text() != "typed");
        open[0]->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QM_TEST_MAIN(tst_MakerCommands)
#include "tst_MakerCommands.moc"
