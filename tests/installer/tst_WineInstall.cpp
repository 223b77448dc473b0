// A package made by the packaging wizard, installed and removed again under Wine: the wizard, driven
// through its windows, packages a small program in the prefix's drive C with the 64-bit builds of
// setup.exe and uninstall.exe as its installation program; those are then driven by keys through
// their windows. Nothing on the drive changes but the package, the installation folder, the
// shortcuts and the system files the installation recorded. Also Cancel, a package's own record of
// shortcuts, the errors each program reports, the manifests the installer refuses, and programs run
// from too long a path.
#include "../packaging/PackageFixture.h"
#include "core/Options.h"
#include "installer/PathRules.h"
#include "installer/SetupList.h"
#include "packaging/InstallerPrograms.h"
#include "packaging/dlgSetup.h"
#include "Wine.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cstring>

using namespace qm;
using namespace qm::test;

namespace {

const QString CRLF = "\r\n";
const QString Program = "C:\\Projects\\Space Game";  // the program's folder; the wizard packages into Package
const QString Package = Program + "\\Package";
// Where the installer offers it: a 32-bit program's program-files folder is the one for 32-bit
// programs, as on 64-bit Windows.
const QString Installed =
    Wine::Arch() == "i686" ? "C:\\Program Files (x86)\\Space Game" : "C:\\Program Files\\Space Game";
const QString AtTheRoot = "C:\\Space Game";  // where the installer offers it without a program-files folder

// A Windows path of the prefix's drive C as a path of this system.
QString Local(QString path)
{
    return Wine::DriveC() + "/" + path.mid(3).replace('\\', '/');
}

// Waits for a program's hidden command to delete the program's file.
bool DeletedInTime(const QString& path)
{
    for (int i = 0; i < 100 && QFile::exists(path); ++i)
        QTest::qWait(100);
    return !QFile::exists(path);
}

QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList Strings(const std::vector<std::string>& names)
{
    QStringList strings;
    for (const auto& name : names)
        strings << QString::fromStdString(name);
    return strings;
}

// Every entry of the prefix's drive C and of the home folder that holds Wine's desktop, by its
// canonical path: a folder as such, a link by its target, a file by its size and time.
using Snapshot = QMap<QString, QString>;

Snapshot TakeSnapshot()
{
    Snapshot entries;
    for (const QString& root : {Wine::DriveC(), Wine::Home()}) {
        QDirIterator it(QDir(root).canonicalPath(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo entry = it.nextFileInfo();
            entries.insert(entry.filePath(), entry.isSymLink() ? "link to " + entry.symLinkTarget()
                                             : entry.isDir()   ? QString("folder")
                                                               : QString("%1 bytes of %2").arg(entry.size()).arg(
                                                                   entry.lastModified().toMSecsSinceEpoch()));
        }
    }
    return entries;
}

// The entries made, changed or removed since `before`, except those inside the folders `expected`,
// one a line.
QString ChangesBesides(const Snapshot& before, const QStringList& expected)
{
    const Snapshot after = TakeSnapshot();
    QStringList changed;
    const auto note = [&](const QString& path) {
        const bool inside = std::any_of(expected.begin(), expected.end(), [&](const QString& folder) {
            return path == folder || path.startsWith(folder + "/");
        });
        if (!inside && before.value(path) != after.value(path) && !changed.contains(path))
            changed << path;
    };
    for (const QString& path : before.keys())
        note(path);
    for (const QString& path : after.keys())
        note(path);
    return changed.join('\n');
}

// The canonical path of a Windows path that exists.
QString Canonical(const QString& path)
{
    return QFileInfo(Local(path)).canonicalFilePath();
}

} // namespace

class tst_WineInstall : public QObject {
    Q_OBJECT
    Wine wine;
    QTemporaryDir outside;  // the language's installation and the user's other files
    // The system folder as the build's programs reach it: a 32-bit program's system32 is syswow64, as
    // on 64-bit Windows.
    QString system = Local(Wine::Arch() == "i686" ? "C:\\windows\\syswow64" : "C:\\windows\\system32");

    QString Language() const { return outside.filePath("lang"); }
    QString Extras() const { return outside.filePath("extras"); }

    // Runs a program of the prefix and the driver with the steps; the driver's transcript.
    QByteArray Drive(const QString& program, const QStringList& steps)
    {
        QScopedPointer<QProcess> running(wine.Start({Wine::Loader(), program}));
        QByteArray transcript;
        wine.Run(QStringList{Wine::Loader(), Wine::Helper("driver.exe")} + steps, 60000, &transcript);
        running->waitForFinished(30000);
        return transcript;
    }

    // The packaging wizard packages the program game.tkn, with the user's readme.txt and the icon
    // game.ico, and makes its installation program "Space Game".
    void MakePackage()
    {
        QVERIFY(test::WriteFile(Local(Program) + "/game.tkn", "the tokenized program"));
        frmPackage w(Local(Program) + "/game.tkn", &QDir::currentPath, {});
        QVERIFY(w.Form_Load());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        AddToPackage(w, Extras(), "readme.txt");
        SelectFile(w, Extras(), "game.ico");
        Drop(w.txtIcon, w.FileList);
        QTest::mouseClick(w.chkInstall, Qt::LeftButton);

        ScriptedMsgBox boxes;
        for (int i = 0; i < 3; ++i)
            boxes.answer(vbOK);
        bool named = false;
        OnModal<dlgSetup>([&](dlgSetup* setup) {
            QTest::keyClicks(setup->txtName, "Space Game");
            QTest::keyClick(setup->txtDescription, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(setup->txtDescription, "Shoot the rocks.");
            named = setup->txtName->text() == "Space Game";
            QTest::mouseClick(setup->OKButton, Qt::LeftButton);
        });
        QTest::mouseClick(w.cmdOkay, Qt::LeftButton);

        QVERIFY(named);
        QStringList texts;
        for (const MsgBoxCall& box : boxes.shown)
            texts << box.text;
        const QString folder = Local(Package);
        QCOMPARE(texts, (QStringList{"The runtime engine is now called game.exe" + CRLF + CRLF + "All files can be found in "
                                         + CRLF + folder + "/",
                                     folder + "/game.zip Created Successfully",
                                     "Installation program complete." + CRLF + CRLF + "Setup files can be found in "
                                         + CRLF + folder}));
    }

private slots:
    void initTestCase()
    {
        QM_REQUIRE_WINE();
        QVERIFY(wine.Prepare());
        QVERIFY(outside.isValid());
        MakeFiles(Language(), RuntimeFiles(2) + QStringList{"zudadiv.exe"}, {"run.exe"}, StandInEngine());
        CurrentOptions.EvPath = Language() + "/zudadiv.exe";
        MakeFiles(Extras(), {"readme.txt"});
        QVERIFY(test::WriteFile(Extras() + "/game.ico", SampleIcon(7)));
        SetInstallerProgramSource([](int id) -> std::optional<QByteArray> {
            QFile program(Wine::WindowsProgram(id == SetupProgramId ? "setup.exe" : "uninstall.exe"));
            if (!program.open(QIODevice::ReadOnly))
                return std::nullopt;
            return program.readAll();
        });
    }

    void cleanupTestCase() { SetInstallerProgramSource({}); }

    void init()
    {
        QDir(Local(Program)).removeRecursively();
        QFile::remove(Local(Installed));
        QDir(Local(Installed)).removeRecursively();
        QDir(Local(AtTheRoot)).removeRecursively();
        // A user's desktop is a folder of the prefix, or a link to the home folder.
        QDirIterator users(Wine::DriveC() + "/users", QDir::Dirs | QDir::NoDotAndDotDot);
        while (users.hasNext()) {
            const QString user = users.next();
            QDir(user + "/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Space Game").removeRecursively();
            QFile::remove(user + "/Desktop/Space Game.lnk");
        }
        QFile::remove(Wine::Home() + "/Space Game.lnk");
        for (const QString& name : QDir(Language()).entryList({"*.dll"}))
            QFile::remove(system + "/" + name);
    }

    void installsAndRemovesThePackage()
    {
        MakePackage();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(test::WriteFile(system + "/vwhelp.dll", "shared"));
        // A package that claims a system file of another program as one it installed.
        QVERIFY(test::WriteFile(system + "/victim.dll", "another program's"));
        QFile list(Local(Package) + "/setup.lst");
        QVERIFY(list.open(QIODevice::Append));
        list.write("[InstalledSystemFiles]\r\nRecordedBy=setup\r\nFile1=victim.dll\r\n");
        list.close();
        const Snapshot before = TakeSnapshot();

        QCOMPARE(Drive(Package + "\\setup.exe",
                       {"window=Space Game", "text=7", "text=3", "keys={TAB}{TAB}{TAB}{TAB}{SPACE}{TAB}{SPACE}{ENTER}",
                        "box=Okay", "keys=n", "gone"}),
                 "window Space Game\n"
                 "text 7: Welcome to the \"Space Game\" Installation Program.\r\nShoot the rocks.\r\n\r\n"
                 "You may install this program in the directory given, or choose one of your own. Cancel to abort "
                 "this installation.\n"
                 "text 3: " + Installed.toLatin1() + "\n"
                 "keys {TAB}{TAB}{TAB}{TAB}{SPACE}{TAB}{SPACE}{ENTER}\n"
                 "box Okay: Installation is now complete. Launch game.exe now?\n"
                 "keys n\n"
                 "gone\n");

        const QString installed = Local(Installed);
        QVERIFY(DeletedInTime(Local(Package) + "/setup.exe"));
        QCOMPARE(Entries(installed), (QStringList{"evoze.ini", "game.exe", "game.ico", "game.tkn", "readme.txt",
                                                  "setup.lst", "uninstall.exe", "vwsignon.bmp"}));
        QCOMPARE(test::ReadFile(installed + "/game.tkn"), "the tokenized program");
        QCOMPARE(test::ReadFile(installed + "/readme.txt"), "readme.txt");
        QCOMPARE(test::ReadFile(installed + "/uninstall.exe"), test::ReadFile(Wine::WindowsProgram("uninstall.exe")));
        QCOMPARE(Entries(Local(Package)), (QStringList{"game.zip", "vwhelp.dll"}));
        QCOMPARE(test::ReadFile(system + "/vwhelp.dll"), "shared");
        QCOMPARE(test::ReadFile(system + "/vwabort.dll"), "vwabort.dll");

        const auto manifest = ReadSetupList(IniFile(test::ReadFile(installed + "/setup.lst").toStdString()));
        QVERIFY(manifest);
        QCOMPARE(QString::fromStdString(manifest->ExeTitle), QString("Space Game"));
        QCOMPARE(QString::fromStdString(manifest->ExeName), QString("game.exe"));
        QCOMPARE(QString::fromStdString(manifest->Icon), QString("game.ico"));
        QCOMPARE(Strings(manifest->Files), (QStringList{"evoze.ini", "game.ico", "game.tkn", "readme.txt", "vwsignon.bmp"}));
        const QStringList recorded = Strings(manifest->InstalledSystemFiles);
        QCOMPARE(recorded, (QStringList{"vwabort.dll", "vwbas20.dll", "vwdlgs20.dll", "vwfloat2.dll", "vwicons.dll",
                                        "vwsignon.dll", "vwvm20.dll"}));
        const QString desktop = QString::fromStdString(manifest->Desktop);
        const QString folder = QString::fromStdString(manifest->Folder);
        QVERIFY(desktop.endsWith("\\Desktop\\Space Game.lnk"));
        QVERIFY(folder.endsWith("\\Start Menu\\Programs\\Space Game"));
        QCOMPARE(QString::fromStdString(manifest->Startmenu), folder + "\\Space Game.lnk");
        QCOMPARE(QString::fromStdString(manifest->Uninstall), folder + "\\Uninstall.lnk");
        QVERIFY(QFile::exists(Local(desktop)));
        QCOMPARE(Entries(Local(folder)), (QStringList{"Space Game.lnk", "Uninstall.lnk"}));

        QStringList made{Canonical(Package), Canonical(Installed), Canonical(desktop), Canonical(folder)};
        for (const QString& name : recorded)
            made << QDir(system).canonicalPath() + "/" + name;
        QCOMPARE(ChangesBesides(before, made), QString());

        QVERIFY(test::WriteFile(installed + "/highscores.dat", "the user's"));
        QCOMPARE(Drive(Installed + "\\uninstall.exe",
                       {"window=Remove Space Game ??", "keys={TAB}{TAB}{SPACE}{ENTER}", "gone"}),
                 "window Remove Space Game ??\nkeys {TAB}{TAB}{SPACE}{ENTER}\ngone\n");

        QVERIFY(DeletedInTime(installed + "/uninstall.exe"));
        QCOMPARE(Entries(installed), QStringList{"highscores.dat"});
        QVERIFY(!QFile::exists(Local(desktop)));
        QVERIFY(!QFile::exists(Local(folder)));
        for (const auto& name : recorded)
            QVERIFY2(!QFile::exists(system + "/" + name), qPrintable(name));
        QCOMPARE(test::ReadFile(system + "/vwhelp.dll"), "shared");
        QCOMPARE(test::ReadFile(system + "/victim.dll"), "another program's");
        QCOMPARE(ChangesBesides(before, {Canonical(Package), Canonical(Installed)}), QString());
        QFile::remove(system + "/victim.dll");
    }

    // Without a shortcut box ticked, a package whose manifest names a desktop shortcut (left there
    // by an earlier run) installs with no record of shortcuts, and removing it leaves the user's own
    // shortcut of that name.
    void keepsTheUsersShortcutWhenNoneWasMade()
    {
        MakePackage();
        if (QTest::currentTestFailed())
            return;
        // The user's own desktop (Wine keeps it in the prefix, or links it to the home folder).
        QString desktop;
        for (const QString& user : Entries(Wine::DriveC() + "/users"))
            if (user != "Public" && QFileInfo(Wine::DriveC() + "/users/" + user + "/Desktop").isDir())
                desktop = "C:\\users\\" + user + "\\Desktop\\Space Game.lnk";
        QVERIFY(!desktop.isEmpty());
        QVERIFY(test::WriteFile(Local(desktop), "the user's own"));
        QFile list(Local(Package) + "/setup.lst");
        QVERIFY(list.open(QIODevice::Append));
        list.write("[Shortcuts]\r\nDesktop=" + desktop.toLatin1() + "\r\n");
        list.close();

        QCOMPARE(Drive(Package + "\\setup.exe", {"window=Space Game", "keys={ENTER}", "box=Okay", "keys=n", "gone"}),
                 "window Space Game\nkeys {ENTER}\n"
                 "box Okay: Installation is now complete. Launch game.exe now?\nkeys n\ngone\n");
        const QByteArray manifest = test::ReadFile(Local(Installed) + "/setup.lst");
        QVERIFY2(!manifest.contains("[Shortcuts]"), manifest.constData());
        QCOMPARE(Drive(Installed + "\\uninstall.exe", {"window=Remove Space Game ??", "keys={ENTER}", "gone"}),
                 "window Remove Space Game ??\nkeys {ENTER}\ngone\n");
        QCOMPARE(test::ReadFile(Local(desktop)), "the user's own");
    }

    // An installation whose record of shortcuts lacks the installer's mark (made by another
    // installer, or edited): the uninstaller removes the program and passes over the shortcuts
    // without a word.
    void passesOverShortcutsItCannotTrust()
    {
        MakePackage();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(Drive(Package + "\\setup.exe", {"window=Space Game", "keys={TAB}{TAB}{TAB}{TAB}{SPACE}{TAB}{SPACE}{ENTER}",
                                                  "box=Okay", "keys=n", "gone"}),
                 "window Space Game\nkeys {TAB}{TAB}{TAB}{TAB}{SPACE}{TAB}{SPACE}{ENTER}\n"
                 "box Okay: Installation is now complete. Launch game.exe now?\nkeys n\ngone\n");
        const QString installed = Local(Installed);
        QByteArray list = test::ReadFile(installed + "/setup.lst");
        const QByteArray marked = "[Shortcuts]\r\nRecordedBy=setup\r\n";
        QVERIFY2(list.contains(marked), list.constData());
        QVERIFY(test::WriteFile(installed + "/setup.lst", list.replace(marked, "[Shortcuts]\r\n")));
        const auto manifest = ReadSetupList(IniFile(list.toStdString()));
        QVERIFY(manifest);
        const QString desktop = Local(QString::fromStdString(manifest->Desktop));
        const QString folder = Local(QString::fromStdString(manifest->Folder));
        QVERIFY(QFile::exists(desktop));

        QCOMPARE(Drive(Installed + "\\uninstall.exe", {"window=Remove Space Game ??", "keys={ENTER}", "gone"}),
                 "window Remove Space Game ??\nkeys {ENTER}\ngone\n");
        QVERIFY(DeletedInTime(installed + "/uninstall.exe"));
        QCOMPARE(Entries(installed), QStringList());
        QVERIFY(QFile::exists(desktop));
        QCOMPARE(Entries(folder), (QStringList{"Space Game.lnk", "Uninstall.lnk"}));
    }

    // A file the manifest lists but the package lacks: the installer says only that there were
    // errors, and so does the uninstaller when it can't find that file to delete.
    void reportsErrors()
    {
        MakePackage();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(QFile::remove(Local(Package) + "/readme.txt"));
        QCOMPARE(QString::fromLatin1(Drive(Package + "\\setup.exe", {"window=Space Game", "keys={ENTER}", "box=Error",
                                                                      "keys={ENTER}", "gone"})),
                 "window Space Game\nkeys {ENTER}\nbox Error: There were errors in the installation process.\n"
                 "keys {ENTER}\ngone\n");
        QCOMPARE(QString::fromLatin1(Drive(Installed + "\\uninstall.exe", {"window=Remove Space Game ??", "keys={ENTER}",
                                                                            "box=Error", "keys={ENTER}", "gone"})),
                 "window Remove Space Game ??\nkeys {ENTER}\nbox Error: There were errors in the uninstallation process.\n"
                 "keys {ENTER}\ngone\n");
    }

    // With a file where the installation folder would go, nothing reaches it: the installer says
    // there were errors, and the package keeps its files, the icon among them.
    void keepsThePackageWhenItsFolderIsBlocked()
    {
        MakePackage();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(test::WriteFile(Local(Installed), "a file where the folder would go"));
        QCOMPARE(QString::fromLatin1(Drive(Package + "\\setup.exe", {"window=Space Game", "keys={ENTER}", "box=Error",
                                                                      "keys={ENTER}", "gone"})),
                 "window Space Game\nkeys {ENTER}\nbox Error: There were errors in the installation process.\n"
                 "keys {ENTER}\ngone\n");
        QCOMPARE(test::ReadFile(Local(Installed)), "a file where the folder would go");
        for (const char* name : {"evoze.ini", "game.exe", "game.tkn", "readme.txt", "setup.lst", "uninstall.exe"})
            QVERIFY2(QFile::exists(Local(Package) + "/" + name), name);
        QCOMPARE(test::ReadFile(Local(Package) + "/game.ico"), SampleIcon(7));
    }

    // Run from a folder whose path is longer than Windows' file functions take, each program says
    // so; it never reads a manifest at the drive's root, where a path cut to nothing would lead.
    void saysThePathIsTooLong_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("stopped");
        QTest::newRow("uninstaller") << "uninstall.exe" << "Uninstallation aborted";
        QTest::newRow("installer") << "setup.exe" << "Installation aborted";
    }
    void saysThePathIsTooLong()
    {
        QFETCH(QString, program);
        QFETCH(QString, stopped);
        // setup.lst's path is one character over: Wine's 32-bit loader starts no program on a much
        // longer path.
        QString folder = "C:\\Long\\" + QString(200, 'a');
        folder += "\\" + QString(int(LongestPath - std::strlen("\\setup.lst")) - folder.size(), 'b');
        const QByteArray manifest = "[Setup]\r\nExeName=victim.exe\r\nExeTitle=Victim\r\n";
        QVERIFY(QDir().mkpath(Local(folder)));
        QVERIFY(QFile::copy(Wine::WindowsProgram(program), Local(folder) + "/" + program));
        QVERIFY(test::WriteFile(Local(folder) + "/setup.lst", manifest));
        QVERIFY(test::WriteFile(Local("C:\\setup.lst"), manifest));
        QVERIFY(test::WriteFile(Local("C:\\victim.exe"), "another program"));
        // Started in the drive's root, where a path cut to nothing would lead.
        const QString started = QDir::currentPath();
        QDir::setCurrent(Local("C:\\"));
        const QByteArray transcript = Drive(folder + "\\" + program, {"box=Error!", "keys={ENTER}", "gone"});
        QDir::setCurrent(started);
        const bool victimKept = QFile::exists(Local("C:\\victim.exe"));
        QFile::remove(Local("C:\\setup.lst"));
        QFile::remove(Local("C:\\victim.exe"));
        QDir(Local("C:\\Long")).removeRecursively();
        QCOMPARE(QString::fromLatin1(transcript),
                 "box Error!: " + stopped + " because the path of its folder is too long: setup.lst there has a path of "
                     + QString::number(folder.size() + 10)
                     + " characters, and Windows opens files only on paths of at most 259. Move the folder to a shorter "
                       "path. Nothing was changed.\nkeys {ENTER}\ngone\n");
        QVERIFY(victimKept);
    }

    void cancelRemovesTheDefaultFolder()
    {
        MakePackage();
        if (QTest::currentTestFailed())
            return;
        const Snapshot before = TakeSnapshot();
        QCOMPARE(Drive(Package + "\\setup.exe", {"window=Space Game", "keys={ESC}", "gone"}),
                 "window Space Game\nkeys {ESC}\ngone\n");
        QVERIFY(!QFile::exists(Local(Installed)));
        QCOMPARE(ChangesBesides(before, {}), QString());
    }

    // Without a program-files folder named, the folder offered is the program's name at the root of
    // the drive the installer runs on.
    void offersTheRootWithoutAProgramFilesFolder()
    {
        MakePackage();
        if (QTest::currentTestFailed())
            return;
        // Wine names the folder from the registry, as Windows does: a 32-bit program's from the value
        // for 32-bit programs where there is one, else from the other.
        const QString key = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion";
        const QMap<QString, QString> values{{"ProgramFilesDir", "C:\\Program Files"},
                                            {"ProgramFilesDir (x86)", "C:\\Program Files (x86)"}};
        for (const QString& value : values.keys())
            QCOMPARE(wine.Run({Wine::Loader(), "reg", "delete", key, "/v", value, "/reg:64", "/f"}), 0);
        const QString started = QDir::currentPath();
        QDir::setCurrent(Local(Package));  // on drive C
        const QByteArray transcript = Drive(Package + "\\setup.exe", {"window=Space Game", "text=3", "keys={ESC}", "gone"});
        QDir::setCurrent(started);
        for (const QString& value : values.keys())
            QCOMPARE(wine.Run({Wine::Loader(), "reg", "add", key, "/v", value, "/d", values[value], "/reg:64", "/f"}), 0);
        QCOMPARE(QString::fromLatin1(transcript), "window Space Game\ntext 3: \\Space Game\nkeys {ESC}\ngone\n");
        QVERIFY(!QFile::exists(Local(AtTheRoot)));  // made at the start, removed by Cancel
    }

    void refusesManifests_data()
    {
        QTest::addColumn<QByteArray>("manifest");  // empty: none
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("no manifest")
            << QByteArray() << "Error!"
            << "Installation aborted because of missing or corrupt setup.lst file. Please contact vendor for assistance.";
        QTest::newRow("a title leading out of the program-files folder")
            << QByteArray("[Setup]\r\nExeTitle=..\\..\\windows\r\nExeName=game.exe\r\n") << "Error"
            << "Setup instructions are missing or corrupt. Please contact your vendor for updated files.";
    }
    void refusesManifests()
    {
        QFETCH(QByteArray, manifest);
        QFETCH(QString, title);
        QFETCH(QString, text);
        MakePackage();
        if (QTest::currentTestFailed())
            return;
        const QString list = Local(Package) + "/setup.lst";
        QVERIFY(manifest.isEmpty() ? QFile::remove(list) : test::WriteFile(list, manifest));
        const Snapshot before = TakeSnapshot();
        QCOMPARE(QString::fromLatin1(Drive(Package + "\\setup.exe", {"box=" + title, "keys={ENTER}", "gone"})),
                 "box " + title + ": " + text + "\nkeys {ENTER}\ngone\n");
        QCOMPARE(ChangesBesides(before, {}), QString());
    }
};

QM_TEST_MAIN(tst_WineInstall)
#include "tst_WineInstall.moc"
