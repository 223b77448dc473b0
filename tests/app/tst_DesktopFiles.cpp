// The program's icon on its windows, and the desktop's files an installation holds: the icon at
// every size, the application entry and the file types that name it.
#include "TestEnv.h"

#include "app/Startup.h"
#include "core/ProgramIcon.h"
#include "editor/frmDocument.h"
#include "mainwindow/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

using namespace qm;

namespace {
// Draws an icon at 32 by 32 pixels, so that two icons count as the same when they draw the same
// picture at that size.
QImage Picture(const QIcon& icon)
{
    return icon.pixmap(32, 32).toImage();
}

} // namespace

class tst_DesktopFiles : public QObject {
    Q_OBJECT

private slots:
    // For each size ProgramIconSizes lists, the bundled picture must be exactly that square with
    // an alpha channel, and the program's icon must offer it; the scalable version must hold an
    // SVG element.
    void theIconHasEverySize()
    {
        const QIcon icon = ProgramIcon();
        for (const int size : ProgramIconSizes()) {
            const QImage picture(QStringLiteral(":/icons/quillmere-%1.png").arg(size));
            QCOMPARE(picture.size(), QSize(size, size));
            QVERIFY(picture.hasAlphaChannel());
            QVERIFY(icon.availableSizes().contains(QSize(size, size)));
        }
        QVERIFY(DesktopResource(":/icons/quillmere.svg").contains("<svg"));
    }

    // The code windows and tool windows show the program's icon, never the toolkit's own.
    void windowsShowTheProgramIcon()
    {
        // Starts the program with no arguments, then opens a new code window and the array tool
        // window, so that one window of each kind is up.
        QVERIFY(Main({}));
        MainForm->Action("mnuFileNew")->trigger();
        frmDocument* doc = MainForm->ActiveDocument();
        QVERIFY(doc);
        MainForm->Action("mnuToolArray")->trigger();
        QWidget* tool = nullptr;
        // The tool window is found as the visible top-level window named frmArray; the last such
        // window wins.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmArray" && w->isVisible())
                tool = w;
        QVERIFY(tool);
        const QImage expected = Picture(ProgramIcon());
        const QList<QPair<const char*, QIcon>> icons = {{"application", QApplication::windowIcon()},
                                                         {"main window", MainForm->windowIcon()},
                                                         {"code window", doc->windowIcon()},
                                                         {"tool window", tool->windowIcon()}};
        // Each of the four icons must be set and draw the same pixels as the program's icon;
        // `what` names the failing one in the message.
        for (const auto& [what, icon] : icons) {
            QVERIFY2(!icon.isNull(), what);
            QVERIFY2(Picture(icon) == expected, what);
        }
        // Closes the tool window this test opened.
        tool->close();
    }

    // The install rules put the icon into the desktop's icon theme and the entries that name it
    // beside it, then refresh the desktop's caches with whichever of its tools this system has.
    void installationHoldsTheDesktopFiles()
    {
        // Runs cmake's install of the build's desktop component into a fresh temporary prefix,
        // allowing two minutes; a failed install reports cmake's error output.
        QTemporaryDir prefix;
        QProcess cmake;
        cmake.start(QStringLiteral(QM_CMAKE), {"--install", QStringLiteral(QM_BUILD_DIR), "--component", "desktop",
                                              "--prefix", prefix.path()});
        QVERIFY(cmake.waitForFinished(120000));
        QVERIFY2(cmake.exitCode() == 0, cmake.readAllStandardError().constData());
        const QString share = prefix.filePath("share/");
        // Each installed picture must be byte for byte the bundled resource of its size.
        for (const int size : ProgramIconSizes()) {
            const QString icon = share + QStringLiteral("icons/hicolor/%1x%1/apps/quillmere.png").arg(size);
            QCOMPARE(test::ReadFile(icon), DesktopResource(QStringLiteral(":/icons/quillmere-%1.png").arg(size)));
        }
        QCOMPARE(test::ReadFile(share + "icons/hicolor/scalable/apps/quillmere.svg"), DesktopResource(":/icons/quillmere.svg"));

        // The entry must begin with its group header, name the program's icon, open files through
        // %F and list exactly the two file types.
        const QByteArray entry = test::ReadFile(share + "applications/quillmere.desktop");
        QVERIFY(entry.startsWith("[Desktop Entry]\n"));
        QVERIFY(entry.contains("\nIcon=" + QByteArray(ProgramIconName) + '\n'));
        QVERIFY(entry.contains("\nExec=quillmere %F\n"));
        QVERIFY(entry.contains("\nMimeType=text/x-vuvar;application/x-quillmere-form;\n"));
        const QByteArray types = test::ReadFile(share + "mime/packages/quillmere.xml");
        // The type definitions hold two types, each naming the program's icon.
        QCOMPARE(types.count("<icon name=\"" + QByteArray(ProgramIconName) + "\"/>"), 2);
        QCOMPARE(types.count("<mime-type "), 2);

        // Each row gives the tool that writes a cache, the cache's path under share and a text it
        // must then contain.
        const struct {
            const char* tool;
            const char* cache;
            QByteArray holds;
        } caches[] = {{"update-mime-database", "mime/mime.cache", "text/x-vuvar"},
                      {"update-mime-database", "mime/application/x-quillmere-form.xml", "<mime-type"},
                      {"update-desktop-database", "applications/mimeinfo.cache", "text/x-vuvar=quillmere.desktop;"},
                      {"gtk-update-icon-cache", "icons/hicolor/icon-theme.cache", "quillmere"}};
        // A cache is checked only where its tool is found on the path; on a system without it the
        // row is skipped.
        for (const auto& [tool, cache, holds] : caches) {
            if (QStandardPaths::findExecutable(tool).isEmpty())
                continue;
            QVERIFY2(test::ReadFile(share + cache).contains(holds), cache);
        }
    }
};

QM_TEST_MAIN(tst_DesktopFiles)
#include "tst_DesktopFiles.moc"
