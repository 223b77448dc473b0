// The modeless windows the main window owns, on a desktop whose window manager keeps an owned
// window above its owner and hides it with it: minimising the main window hides each of them, and
// they come back with it. The offscreen platform, which has no window manager, can't tell.
#include "DesktopDisplay.h"
#include "TestEnv.h"

#include "app/Startup.h"
#include "core/Options.h"
#include "mainwindow/frmMain.h"

#include <QAction>
#include <QPointer>
#include <QWindow>

using namespace qm;

namespace {
QWidget* OpenWindow(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}
} // namespace

class tst_OwnedWindows : public QObject {
    Q_OBJECT
    QPointer<QWidget> tool;  // the row's window

private slots:
    void initTestCase()
    {
        if (!test::DesktopDisplay::Absent().isEmpty())
            QSKIP(qPrintable("No desktop to test on: " + test::DesktopDisplay::Absent()));
        QVERIFY2(test::DesktopDisplay::Failure().isEmpty(), qPrintable(test::DesktopDisplay::Failure()));
        QVERIFY(Main({}));
        CurrentOptions.QuitQuery = false;
        QVERIFY(QTest::qWaitForWindowExposed(MainForm));
    }

    // A row that failed leaves the main window shown, with no tool of its own.
    void cleanup()
    {
        MainForm->showNormal();
        QVERIFY(QTest::qWaitForWindowExposed(MainForm));
        if (tool)
            tool->close();
    }

    void hiddenWithTheMainWindow_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::newRow("syntax viewer") << "mnuSyntaxViewer" << "frmSyntax";
        QTest::newRow("options") << "mnuShowOptions" << "frmOptions";
        QTest::newRow("tip of the day") << "mnuOptionShowTip" << "frmTip";
        QTest::newRow("game wizard") << "mnuToolGame" << "frmGQS";
        QTest::newRow("array maker") << "mnuToolArray" << "frmArray";
        QTest::newRow("menu maker") << "mnuMaker" << "frmMenuMaker";
        QTest::newRow("message-box maker") << "mnuToolMB" << "frmMB";
        QTest::newRow("snippet manager") << "mnuToolSnipWork" << "frmSnip";
        QTest::newRow("mask maker") << "mnuToolMask" << "frmMask";
        QTest::newRow("bitmap previewer") << "mnuToolBitmap" << "frmBitmap";
        QTest::newRow("media previewer") << "mnuToolMedia" << "frmMedia";
        QTest::newRow("colour previewer") << "mnuToolRGB" << "frmColor";
        QTest::newRow("key-code previewer") << "mnuToolKeyCode" << "frmKey";
        QTest::newRow("ASCII chart") << "mnuToolAscii" << "frmASCII";
        QTest::newRow("icon editor") << "mnuToolIcon" << "frmIcon";
    }
    void hiddenWithTheMainWindow()
    {
        QFETCH(QString, command);
        QFETCH(QString, window);
        MainForm->Action(command)->trigger();
        tool = OpenWindow(window);
        QVERIFY(tool);
        QVERIFY(QTest::qWaitForWindowExposed(tool));
        MainForm->showMinimized();
        QVERIFY2(QTest::qWaitFor([&] { return !tool->windowHandle()->isExposed(); }, 3000),
                 "still shown beside the minimised main window");
        MainForm->showNormal();
        QVERIFY(QTest::qWaitForWindowExposed(MainForm));
        QVERIFY2(QTest::qWaitFor([&] { return tool->windowHandle()->isExposed(); }, 3000),
                 "not shown again with the main window");
    }
};

int main(int argc, char** argv)
{
    test::IsolateHome();
    const test::DesktopDisplay desktop;
    QApplication app(argc, argv);
    test::QuietStartup();
    test::FailUnscriptedDialogs();
    tst_OwnedWindows tc;
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_OwnedWindows.moc"
