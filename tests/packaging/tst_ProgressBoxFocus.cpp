// The packaging wizard's Please Wait box on a desktop whose window manager decides the focus: the
// box is the active window once it is up, so an Esc typed at once reaches its Cancel. Clicks and
// keys go through the X server, as the user's would; the offscreen platform, which makes every
// shown window active, can't tell.
#include "DesktopDisplay.h"
#include "PackageFixture.h"

#include <QPointer>
#include <QPushButton>

using namespace qm;

class tst_ProgressBoxFocus : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!test::DesktopDisplay::Absent().isEmpty())
            QSKIP(qPrintable("No desktop to test on: " + test::DesktopDisplay::Absent()));
        QVERIFY2(test::DesktopDisplay::Failure().isEmpty(), qPrintable(test::DesktopDisplay::Failure()));
    }

    // The run is started by a click on Okay, with the main window behind the wizard, as in the
    // program; Esc is typed as soon as the box is active, or 5 s after it showed.
    void escapeCancelsCopyingAtOnce()
    {
        test::PackageFixture f(1);
        QDir::setCurrent(f.T);  // the wizard lists the current folder's files
        QWidget mainWindow;
        mainWindow.resize(640, 480);
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowActive(&mainWindow));
        const QPointer<frmPackage> w =
            frmPackage::ShowPackagingWizard(f.T + "game.tkn", &QDir::currentPath, &mainWindow, {});
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowActive(w));

        bool active = false;
        bool closedByEsc = false;
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            dlgProcess* progress = test::ProgressBox();
            if (!progress || !progress->CancelButton->isVisible())
                return;
            watcher.stop();
            active = QTest::qWaitFor([progress] { return QApplication::activeWindow() == progress; }, 5000);
            test::PressKey(0xff1b);  // Escape
            closedByEsc = QTest::qWaitFor([progress] { return !progress->isVisible(); }, 3000);
        });
        watcher.start(0);
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        test::Click(w->cmdOkay);
        QVERIFY(QTest::qWaitFor([&] { return !boxes.shown.isEmpty(); }, 10000));

        QVERIFY2(active, "the box did not become the active window");
        QVERIFY2(closedByEsc, "Esc did not close the box");
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].text, QString("File copying operation aborted!"));
        QVERIFY(!QFile::exists(f.Package() + "/game.tkn"));
    }
};

int main(int argc, char** argv)
{
    test::IsolateHome();
    const test::DesktopDisplay desktop;
    QApplication app(argc, argv);
    test::FailUnscriptedDialogs();
    tst_ProgressBoxFocus tc;
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_ProgressBoxFocus.moc"
