// The modeless windows the main window owns, on a desktop whose window manager keeps an owned
// window above its owner and hides it with it: minimising the main window hides each of them, and
// they come back with it. The offscreen platform, which has no window manager, can't tell.
#include "DesktopDisplay.h"
#include "TestEnv.h"
#include "media/MediaTestSupport.h"

#include "app/Startup.h"
#include "core/Options.h"
#include "mainwindow/frmMain.h"
#include "media/AviWriter.h"
#include "tools/cDIB.h"

#include <QAction>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QWindow>

using namespace qm;

namespace {
// A film of six frames at two a second, written by the AVI writer.
QString WriteFilm(const QString& path)
{
    AviWriter writer;
    for (int i = 0; i < 6; ++i) {
        const QString bmp = QFileInfo(path).dir().filePath(QStringLiteral("frame%1.bmp").arg(i));
        cDIB dib;
        if (test::WriteBmp24(bmp, 32, 24, i).isEmpty() || !dib.CreateFromFile(bmp))
            return {};
        if ((i == 0 && !writer.Open(path, dib, 2, AviCompressor::Uncompressed)) || !writer.WriteFrame(dib))
            return {};
    }
    return writer.Finish() ? path : QString();
}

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

    // Exit with the game wizard and its sound previewer, the media previewer playing a film, and
    // the key-code and colour previewers open: every window goes with the main window, at once.
    void exitClosesEveryWindowAtOnce()
    {
        QTemporaryDir dir;
        const QString film = WriteFilm(dir.filePath("film.avi"));
        QVERIFY(!film.isEmpty());
        MainForm->Action("mnuToolGame")->trigger();
        QWidget* wizard = OpenWindow("frmGQS");
        QVERIFY(wizard);
        wizard->findChild<QPushButton*>("cmdTools(2)")->click();
        QVERIFY(OpenWindow("frmWav"));
        MainForm->Action("mnuToolMedia")->trigger();
        QWidget* media = OpenWindow("frmMedia");
        QVERIFY(media);
        {
            test::ScriptedFileDialog dialogs;
            dialogs.answer(film);
            media->findChild<QPushButton*>("cmdOpen")->click();
        }
        MainForm->Action("mnuToolKeyCode")->trigger();
        MainForm->Action("mnuToolRGB")->trigger();
        QList<QPointer<QWidget>> shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                shown << w;
        QVERIFY(shown.size() >= 7);
        QElapsedTimer closing;
        closing.start();
        MainForm->Action("mnuFileExit")->trigger();
        const auto gone = [&] {
            return std::none_of(shown.begin(), shown.end(), [](const QPointer<QWidget>& w) { return w && w->isVisible(); });
        };
        QVERIFY2(QTest::qWaitFor(gone, 5000), "windows left on screen after the main window closed");
        QVERIFY2(closing.elapsed() < 1000, qPrintable(QString::number(closing.elapsed())));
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
