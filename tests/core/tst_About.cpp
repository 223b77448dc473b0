// The about box: its texts, the system information tool found through the registry, reading
// registry values, and the Help menu's About command.
#include "core/OptionsTestSupport.h"

#include "core/HelpFiles.h"
#include "core/ProgramIcon.h"
#include "core/Twips.h"
#include "core/frmAbout.h"
#include "platform/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QScreen>
#include <QPushButton>
#include <QUrl>

using namespace qm;
using namespace qm::test;

namespace {
// The exact text the about box shows when it cannot start a system information tool;
// ClickSystemInfo compares the message box's text with it.
const QString kUnavailable = "System Information Is Unavailable At This Time";

// Replaces the whole registry file, so each case sees only the keys it writes. A failed write
// fails the running test through QVERIFY.
void WriteRegistry(const QString& text)
{
    QVERIFY(test::WriteFile(RegistryFilePath(), text.toUtf8()));
}

// Clicks System Info, program starts succeeding unless `startFails`, and checks that `program`
// was started with `arguments`, or, when `program` is empty, that the message showed instead
// (after the one start that failed, when `startFails`).
void ClickSystemInfo(bool startFails, const QString& program, const QStringList& arguments)
{
    // The recorders are made before the box so that the click's message box and program start are
    // both caught. Each is checked after the click.
    ScriptedMsgBox boxes;
    ShellRecorder shell;
    // With succeed set to false, the recorder still logs the start but reports it as failed. That
    // is why a failing start gives one shell call followed by the message.
    shell.succeed = !startFails;
    frmAbout about;
    about.show();
    QTest::mouseClick(about.cmdSysInfo, Qt::LeftButton);
    if (program.isEmpty()) {
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].text, kUnavailable);
        QCOMPARE(boxes.shown[0].style, int(vbOKOnly));
        QCOMPARE(boxes.shown[0].title, AppTitle);
        // One call is the start that failed. None means no tool was found, so nothing was tried.
        QCOMPARE(shell.calls.size(), startFails ? 1 : 0);
    } else {
        QVERIFY(boxes.shown.isEmpty());
        QCOMPARE(shell.calls.size(), 1);
        QCOMPARE(shell.calls[0].kind, ShellCall::Start);
        QCOMPARE(shell.calls[0].program, program);
        QCOMPARE(shell.calls[0].arguments, arguments);
    }
}
} // namespace

class tst_About : public QObject {
    Q_OBJECT
    QTemporaryDir data;
    // The search path is pointed here in initTestCase. Only the scripts that a case writes here
    // can be found as desktop tools.
    QTemporaryDir searchPath;  // the only folder of the search path: the desktop's tools put there
    // Read once, before initTestCase changes PATH, so cleanupTestCase can put it back.
    const QByteArray realPath = qgetenv("PATH");

private slots:
    void initTestCase()
    {
        ShowMainWindow(data.path());
        // From here on, programs are looked up only in searchPath. Tools installed on the test
        // machine cannot change which one starts.
        qputenv("PATH", searchPath.path().toLocal8Bit());
    }
    void cleanupTestCase() { qputenv("PATH", realPath); }
    void init()
    {
        // An empty check, which lifts any rights limit an earlier case set. The registry file and
        // the tool scripts are also cleared before each case.
        SetRegistryAccessCheck({});
        QFile::remove(RegistryFilePath());
        for (const QString& tool : QDir(searchPath.path()).entryList(QDir::Files))
            QFile::remove(searchPath.filePath(tool));
    }
    void cleanup() { SetRegistryAccessCheck({}); }

    void showsTheProgramIcon()
    {
        frmAbout about;
        // The label, the window icon and this image are all compared at 32 by 32 pixels, so they
        // match pixel for pixel.
        const QImage icon = ProgramIcon().pixmap(32, 32).toImage();
        QVERIFY(!icon.isNull());
        QCOMPARE(about.picIcon->pixmap().toImage(), icon);
        QCOMPARE(about.windowIcon().pixmap(32, 32).toImage(), icon);
    }

    void showsNameVersionAndHomePage()
    {
        frmAbout about;
        QCOMPARE(about.windowTitle(), QString("About Quillmere"));
        QCOMPARE(about.lblTitle->text(), QString("Quillmere"));
        QCOMPARE(about.lblVersion->text(), QString("Version 4.9.5"));
        QCOMPARE(about.lblDescription->text(),
                 QString("A complete Integrated Development Environment for Razoraz EVOZE programmers, including "
                         "code editing, GUI design tools and much more!"));
        // The home page is the front page of the program's own help, there to be read.
        const QString page = HelpFolder() + "/index.html";
        // The disclaimer ends with the help front page's file URL, so it depends on where
        // HelpFolder lies.
        QCOMPARE(about.lblDisclaimer->text(), "Visit the Quillmere Homepage at " + QUrl::fromLocalFile(page).toString());
        QVERIFY(QFile::exists(page));
        QCOMPARE(about.cmdSysInfo->text(), QString("&System Info..."));
        about.show();
        // Return and Escape both close the box: the first acts as OK, the second as cancel.
        QTest::keyClick(&about, Qt::Key_Return);
        QVERIFY(!about.isVisible());
        about.show();
        QTest::keyClick(&about, Qt::Key_Escape);
        QVERIFY(!about.isVisible());
    }

    // The home page's address grows with the home folder's path: the disclaimer shows all of it,
    // broken anywhere where it must, above the separator and the buttons, inside the box, which
    // keeps its width and stays on the screen; a short one keeps the box's own size.
    void disclaimerShowsTheWholeAddress_data()
    {
        QTest::addColumn<QString>("home");  // under a temporary folder
        QTest::addColumn<bool>("boxAsDrawn");
        QTest::newRow("short") << "h" << true;
        QTest::newRow("long, in folders") << "home/a-long-user-name/and-some/more-folders" << false;
        QTest::newRow("long, one name") << QString(90, 'x') << false;
        QTest::newRow("very long, one name") << QString(200, 'x') << false;
    }
    void disclaimerShowsTheWholeAddress()
    {
        QFETCH(QString, home);
        QFETCH(bool, boxAsDrawn);
        QTemporaryDir top;
        const QByteArray cache = qgetenv("XDG_CACHE_HOME");
        // The cache folder is set only while the box is built, because the box reads the help
        // folder's place then. It is restored at once so later code sees the real value.
        qputenv("XDG_CACHE_HOME", (top.path() + '/' + home + "/.cache").toLocal8Bit());
        frmAbout about;
        qputenv("XDG_CACHE_HOME", cache);
        about.show();
        QLabel* label = about.lblDisclaimer;
        // The label may carry its own line breaks. With them removed, the whole address must still
        // be there in one piece.
        const QString shown = QString(label->text()).remove('\n');
        QVERIFY2(shown.startsWith("Visit the Quillmere Homepage at file://") && shown.contains(home)
                     && shown.endsWith("/index.html"),
                 qPrintable(shown));
        // A height of 10000 leaves the text free to wrap to the label's width without being cut
        // off. The rectangle that comes back is what the text really needs.
        const QRect text = QFontMetrics(label->font())
                               .boundingRect(QRect(QPoint(), QSize(label->contentsRect().width(), 10000)),
                                             Qt::TextWordWrap, label->text());
        QVERIFY2(text.width() <= label->contentsRect().width() && text.height() <= label->contentsRect().height(),
                 qPrintable(QStringLiteral("%1 x %2 in %3 x %4")
                                .arg(text.width()).arg(text.height())
                                .arg(label->contentsRect().width()).arg(label->contentsRect().height())));
        QVERIFY(about.rect().contains(label->geometry()));
        // Both separators and both buttons must lie below the label's last line and inside the
        // box. Otherwise a long address would overlap them or push them out.
        for (QWidget* below : {static_cast<QWidget*>(about.Line1[0]), static_cast<QWidget*>(about.Line1[1]),
                               static_cast<QWidget*>(about.cmdSysInfo), static_cast<QWidget*>(about.cmdOK)}) {
            QVERIFY2(below->y() > label->geometry().bottom(), qPrintable(below->objectName()));
            QVERIFY2(about.rect().contains(below->geometry()), qPrintable(below->objectName()));
        }
        QVERIFY(about.cmdSysInfo->geometry().right() < about.cmdOK->x());
        // The width stays at the form's drawn value whatever the address. Only the height may
        // grow, and even then the box must fit the screen.
        QCOMPARE(about.width(), FormPixelsX(&about, 5730));
        QVERIFY(about.screen()->availableGeometry().contains(about.geometry()));
        if (boxAsDrawn)
            QCOMPARE(about.height(), FormPixelsY(&about, 3150));
    }

    void systemInformationTool_data()
    {
        QTest::addColumn<QString>("registry");  // %1 is the folder of the tools
        QTest::addColumn<QStringList>("tools"); // files present in that folder
        QTest::addColumn<bool>("readOnly");     // no rights to change machine-wide keys
        QTest::addColumn<bool>("startFails");
        QTest::addColumn<QString>("started");   // "" when the message shows instead
        // Both cases name a machine-wide key. The first gives the tool's full path; the second
        // gives a folder in which the tool's file is looked for.
        const QString first = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\n\"PATH\"=\"%1/sysinfo\"\n";
        const QString second = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location]\n\"MSINFO\"=\"%1\"\n";
        QTest::newRow("first key") << first << QStringList{"sysinfo"} << false << false << "sysinfo";
        // When the first key exists but its tool file is missing, the second key is never tried.
        // This holds even though its tool is present.
        QTest::newRow("first key gone: no fall back") << first + second << QStringList{"MSINFO32.EXE"} << false
                                                      << false << "";
        QTest::newRow("second key") << second << QStringList{"MSINFO32.EXE"} << false << false << "MSINFO32.EXE";
        QTest::newRow("second key, no tool") << second << QStringList{} << false << false << "";
        QTest::newRow("neither") << "" << QStringList{"sysinfo", "MSINFO32.EXE"} << false << false << "";
        // Once the check refuses rights to change HKEY_LOCAL_MACHINE keys, the message shows even
        // though the key and the tool are both there.
        QTest::newRow("no rights to change the key, tool there") << first << QStringList{"sysinfo"} << true << false
                                                                << "";
        QTest::newRow("no rights to change the second key") << second << QStringList{"MSINFO32.EXE"} << true << false
                                                            << "";
        QTest::newRow("tool will not start") << first << QStringList{"sysinfo"} << false << true << "";
    }
    void systemInformationTool()
    {
        QFETCH(QString, registry);
        QFETCH(QStringList, tools);
        QFETCH(bool, readOnly);
        QFETCH(bool, startFails);
        QFETCH(QString, started);
        QTemporaryDir folder;
        for (const QString& tool : tools)
            QFile(folder.filePath(tool)).open(QIODevice::WriteOnly);
        // Only values with a %1 get the case's temporary folder. The "neither" row writes an empty
        // registry.
        WriteRegistry(registry.contains("%1") ? registry.arg(folder.path()) : registry);
        if (readOnly)
            SetRegistryAccessCheck([](RegistryRoot root, const QString&, quint32 access) {
                return root != HKEY_LOCAL_MACHINE || !(access & (KEY_SET_VALUE | KEY_CREATE_SUB_KEY));
            });
        // The expected program is the full path inside the case's folder, and it is started with
        // no arguments.
        ClickSystemInfo(startFails, started.isEmpty() ? QString() : folder.filePath(started), {});
    }

    // Without a tool in the registry, the first of the desktop's own system information programs
    // found on the search path is started.
    void desktopSystemInformationTool_data()
    {
        QTest::addColumn<QStringList>("installed");  // programs on the search path; "-x" not executable
        QTest::addColumn<bool>("startFails");
        QTest::addColumn<QString>("started");        // "" when the message shows instead
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("none") << QStringList{} << false << "" << QStringList{};
        QTest::newRow("hardinfo") << QStringList{"hardinfo"} << false << "hardinfo" << QStringList{};
        // kinfocenter wins although it was written last. The pick follows the program's own order
        // of tools, not the order in which files were made.
        QTest::newRow("the first of the list wins")
            << QStringList{"lshw-gtk", "hardinfo", "kinfocenter"} << false << "kinfocenter" << QStringList{};
        QTest::newRow("desktop settings at their page")
            << QStringList{"gnome-control-center", "lshw-gtk"} << false << "gnome-control-center"
            << QStringList{"info-overview"};
        // The file is written without the owner's execute bit. Being on the path is not enough: it
        // must be a program.
        QTest::newRow("a file that is no program") << QStringList{"kinfocenter-x"} << false << "" << QStringList{};
        QTest::newRow("unknown programs") << QStringList{"msinfo32", "sysinfo"} << false << "" << QStringList{};
        // A known tool that fails to start is tried once, and then the unavailable message shows.
        QTest::newRow("will not start") << QStringList{"hardinfo2"} << true << "" << QStringList{};
    }
    void desktopSystemInformationTool()
    {
        QFETCH(QStringList, installed);
        QFETCH(bool, startFails);
        QFETCH(QString, started);
        QFETCH(QStringList, arguments);
        for (QString tool : installed) {
            const bool program = !tool.endsWith("-x");
            // The suffix only marks the case. The file on disk has the plain tool name.
            tool.remove("-x");
            const QString path = searchPath.filePath(tool);
            QVERIFY(test::WriteFile(path, "#!/bin/sh\n"));
            if (program)
                QVERIFY(QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner));
        }
        ClickSystemInfo(startFails, started.isEmpty() ? QString() : searchPath.filePath(started), arguments);
    }

    void getKeyValue_data()
    {
        QTest::addColumn<QString>("value");   // the value line as the registry file holds it
        QTest::addColumn<QString>("before");  // what the text holds when passed in
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("after");
        // The file escapes backslashes and quotes. The value read back has them unescaped: one
        // backslash and bare quotes.
        QTest::newRow("string") << "\"V\"=\"C:\\\\Tools \\\"x\\\"\"" << "" << true << "C:\\Tools \"x\"";
        QTest::newRow("empty string") << "\"V\"=\"\"" << "old" << true << "";
        QTest::newRow("name in another case") << "\"v\"=\"small\"" << "" << true << "small";
        // A double word comes back as &h with all eight hex digits in upper case, leading zeros
        // kept.
        QTest::newRow("double word") << "\"V\"=dword:0000001f" << "" << true << "&h0000001F";
        QTest::newRow("double word, every digit kept") << "\"V\"=dword:00a00102" << "" << true << "&h00A00102";
        // A value type the reader does not take still counts as read, and the passed text is left
        // untouched.
        QTest::newRow("other type leaves the text") << "\"V\"=hex:01,02" << "kept" << true << "kept";
        QTest::newRow("fills the buffer") << "\"V\"=\"" + QString(1023, 'x') + '"' << "" << true << QString(1023, 'x');
        // A string of 1023 characters is read; one of 1024 is refused, and the text is emptied
        // rather than left as it was.
        QTest::newRow("larger than the buffer") << "\"V\"=\"" + QString(1024, 'x') + '"' << "old" << false << "";
        QTest::newRow("no such value") << "\"Other\"=\"x\"" << "old" << false << "";
    }
    void getKeyValue()
    {
        QFETCH(QString, value);
        QFETCH(QString, before);
        WriteRegistry("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Test]\n" + value + '\n');
        QString text = before;
        // QTEST compares against the row's "read" and "after" columns by name.
        QTEST(frmAbout::GetKeyValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Test", "V", text), "read");
        QTEST(text, "after");
    }

    void getKeyValueOfMissingKey()
    {
        QString text = "old";
        // A missing key also clears the passed text.
        QVERIFY(!frmAbout::GetKeyValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Nothing", "V", text));
        QCOMPARE(text, QString());
    }

    // The box writes its home page, outside the data folder.
    void helpAboutShowsTheBoxModally()
    {
        // The data folder's help copy is removed first, so the later check shows that showing the
        // box writes its page into HelpFolder and not back into the data folder.
        QDir(DataFolder + "/help").removeRecursively();
        for (QAction* command : {MainForm->Action("mnuHelpAbout"), MainForm->ToolbarItem("about")}) {
            QString seen;
            QWidget* owner = nullptr;
            // The callback runs once the box is modal. It records the box's name and parent, then
            // closes it with OK, so trigger() returns.
            OnNextModal([&](QWidget* modal) {
                seen = modal->objectName();
                owner = modal->parentWidget();
                QTest::mouseClick(static_cast<frmAbout*>(modal)->cmdOK, Qt::LeftButton);
            });
            QVERIFY(command->isEnabled());
            command->trigger();
            QCOMPARE(seen, QString("frmAbout"));
            QCOMPARE(owner, MainForm);
            // No modal dialog may be left open after the box closes. This is checked for both the
            // menu command and the toolbar item.
            QVERIFY(!QApplication::activeModalWidget());
        }
        QVERIFY(QFileInfo(HelpFolder() + "/index.html").isFile());
        QCOMPARE(QDir(DataFolder).entryList({"help"}, QDir::AllEntries | QDir::Hidden), QStringList());
    }
};

QM_TEST_MAIN(tst_About)
#include "tst_About.moc"
