// The uninstaller's deletions for several recorded installations, run against a file system in
// memory: only the listed files in the installation folder, only the system files the installer put
// there, only shortcuts where the installer makes them (others passed over without a word), and
// every failure counted.
#include "FakeFileSystem.h"
#include "ManifestFixture.h"

#include "installer/PathRules.h"
#include "installer/Removal.h"
#include "installer/Shortcuts.h"

#include <QTest>

using namespace qm;
using namespace qm::test;

namespace {

const std::string Installation = "D:\\Games\\Space Game";
const std::string System = "C:\\Windows\\system32";
const std::string Desktop = "C:\\Users\\u\\Desktop";
const std::string Programs = "C:\\Users\\u\\Start Menu\\Programs";
// Fields in order: installation, system, desktop and start menu programs folders.
const RemovalFolders Folders{Installation, System, Desktop, Programs};

// The example installed with both shortcuts; the installer put vwabort.dll and vwvm20.dll into the
// system folder, the others were there already.
struct Installed {
    // Starts as the example's text; the constructor adds the records, and tests replace it to drop
    // them.
    IniFile manifest{ExampleManifest()};
    FakeFileSystem fs;
    ShortcutPaths shortcuts;

    Installed()
    {
        const SetupList list = *ReadSetupList(manifest);
        shortcuts = ShortcutPathsFor(list, Desktop, Programs);
        // Records all four shortcut paths under the keys the installer uses; later tests overwrite
        // single entries of this Shortcuts section.
        RecordShortcuts(manifest, {{"Desktop", shortcuts.Desktop},
                                   {"Startmenu", shortcuts.Startmenu},
                                   {"Folder", shortcuts.Folder},
                                   {"Uninstall", shortcuts.Uninstall}});
        // Only these two are recorded, so every other example system file must survive removal.
        RecordInstalledSystemFiles(manifest, {"vwabort.dll", "vwvm20.dll"});
        for (const auto& name : ExampleFiles)
            fs.files[JoinPath(Installation, name)] = name;
        // highscores.dat is in no list and uninstall.exe is not deleted, so both must survive
        // removal.
        for (const auto& name : {"game.exe", "uninstall.exe", "setup.lst", "highscores.dat"})
            fs.files[JoinPath(Installation, name)] = name;
        for (const auto& name : ExampleSystemFiles)
            fs.files[JoinPath(System, name)] = name;
        // The start menu folder is no entry of its own; it exists through the two links inside it,
        // so deleting them lets it be removed.
        for (const auto& path : {shortcuts.Desktop, shortcuts.Startmenu, shortcuts.Uninstall})
            fs.files[path] = "link";
    }

    FileStepReport Remove(bool systemFiles)
    {
        // The manifest is read again on each call, so changes a test made to it take effect;
        // systemFiles chooses whether recorded system files go.
        return RunFileSteps(PlanRemoval(*ReadSetupList(manifest), Folders, systemFiles), fs);
    }
};

} // namespace

class tst_Removal : public QObject {
    Q_OBJECT

private slots:
    void removesTheInstallation_data()
    {
        QTest::addColumn<bool>("systemFiles");
        QTest::newRow("system files kept") << false;
        QTest::newRow("system files removed") << true;
    }
    void removesTheInstallation()
    {
        QFETCH(bool, systemFiles);
        Installed installed;
        const FileStepReport report = installed.Remove(systemFiles);

        QVERIFY(report.Failures.empty());
        QVERIFY(installed.fs.In(Installation) == (std::set<std::string>{"uninstall.exe", "highscores.dat"}));
        for (const auto& path : {installed.shortcuts.Desktop, installed.shortcuts.Startmenu, installed.shortcuts.Uninstall})
            QVERIFY(!installed.fs.Exists(path));
        // Order: the start menu folder is removed second to last and setup.lst deleted last.
        QCOMPARE(installed.fs.log.back(), "delete " + Installation + "\\setup.lst");
        QCOMPARE(installed.fs.log[installed.fs.log.size() - 2], "rmdir " + installed.shortcuts.Folder);
        // When system files are removed, exactly the two recorded ones go.
        QCOMPARE(installed.fs.In(System).size(), systemFiles ? ExampleSystemFiles.size() - 2 : ExampleSystemFiles.size());
        QCOMPARE(installed.fs.Exists(System + "\\vwvm20.dll"), !systemFiles);
        QVERIFY(installed.fs.Exists(System + "\\vwhelp.dll"));
    }

    void removesOnlyFilesWithoutShortcuts()
    {
        Installed installed;
        // A fresh manifest without the installer's records: no shortcut and no system file is
        // touched, and every log entry is a delete inside the installation folder.
        installed.manifest = IniFile(ExampleManifest());
        const FileStepReport report = installed.Remove(true);
        QVERIFY(report.Failures.empty());
        QVERIFY(installed.fs.In(System) == std::set<std::string>(ExampleSystemFiles.begin(), ExampleSystemFiles.end()));
        QVERIFY(installed.fs.Exists(installed.shortcuts.Desktop));
        for (const auto& entry : installed.fs.log)
            QVERIFY(entry.starts_with("delete " + Installation + "\\"));
    }

    // A record without the installer's mark (the package's own list, carried over by an installer
    // that did not make the record itself) removes no system file; each is named as left in place.
    void trustsOnlyTheInstallersRecord()
    {
        Installed installed;
        // The section is present but lacks the installer's mark, so neither file is deleted, even
        // vwvm20.dll, which the installer did put there.
        installed.manifest = IniFile(ExampleManifest() + "[InstalledSystemFiles]\r\nFile1=victim.dll\r\nFile2=vwvm20.dll\r\n");
        installed.fs.files[System + "\\victim.dll"] = "another program's";
        const FileStepReport report = installed.Remove(true);
        QVERIFY(report.Failures == (std::vector<std::string>{"Left in place: " + System + "\\victim.dll",
                                                             "Left in place: " + System + "\\vwvm20.dll"}));
        // All example system files plus victim.dll remain, while the installation's own files are
        // still deleted.
        QCOMPARE(installed.fs.In(System).size(), ExampleSystemFiles.size() + 1);
        QVERIFY(!installed.fs.Exists(Installation + "\\game.exe"));
    }

    // Shortcuts the package's own manifest names (the installer made none), where the installer
    // would have made them: the user's own shortcuts of those names stay, passed over without a word.
    void trustsOnlyTheInstallersShortcuts()
    {
        Installed installed;
        installed.manifest = IniFile(ExampleManifest());
        // The paths equal those the installer would make, yet without its record none is deleted
        // and the folder is never removed.
        for (const auto& [key, path] : {std::pair{"Desktop", installed.shortcuts.Desktop},
                                        {"Startmenu", installed.shortcuts.Startmenu},
                                        {"Folder", installed.shortcuts.Folder},
                                        {"Uninstall", installed.shortcuts.Uninstall}})
            QVERIFY(installed.manifest.Set("Shortcuts", key, path));
        const FileStepReport report = installed.Remove(false);
        QVERIFY(report.Failures.empty());
        for (const auto& path : {installed.shortcuts.Desktop, installed.shortcuts.Startmenu, installed.shortcuts.Uninstall})
            QVERIFY(installed.fs.Exists(path));
        for (const auto& entry : installed.fs.log)
            QVERIFY(entry != "rmdir " + installed.shortcuts.Folder);
        QVERIFY(!installed.fs.Exists(Installation + "\\game.exe"));
    }

    void keepsAStartMenuFolderTheUserFilled()
    {
        Installed installed;
        // A file of the user's inside the start menu folder.
        installed.fs.files[installed.shortcuts.Folder + "\\notes.txt"] = "mine";
        const FileStepReport report = installed.Remove(false);
        QVERIFY(report.Failures.empty());
        // The folder stays with the user's file, and its being non-empty is not reported as a
        // failure.
        QVERIFY(installed.fs.Exists(installed.shortcuts.Folder + "\\notes.txt"));
        QVERIFY(!installed.fs.Exists(installed.shortcuts.Startmenu));
    }

    void tellsMissingFilesButNotShortcuts()
    {
        Installed installed;
        // A missing listed file is a failure, but a missing desktop link and a locked uninstall
        // link are passed over silently, and the run goes on to setup.lst.
        installed.fs.files.erase(Installation + "\\game.tkn");
        installed.fs.files.erase(installed.shortcuts.Desktop);
        installed.fs.locked.insert(installed.shortcuts.Uninstall);
        const FileStepReport report = installed.Remove(false);
        const std::vector<std::string> expected = {"Could not delete " + Installation + "\\game.tkn"};
        QVERIFY(report.Failures == expected);
        QVERIFY(installed.fs.Exists(installed.shortcuts.Uninstall));
        QVERIFY(!installed.fs.Exists(Installation + "\\setup.lst"));
    }

    void leavesShortcutsItDidNotMake_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("path");
        // Each path lies outside where the installer makes that shortcut: another name, another
        // folder, a step up out of the desktop, or the programs folder itself.
        QTest::newRow("a system file as desktop link") << "Desktop" << "C:\\Windows\\system32\\kernel32.dll";
        QTest::newRow("another program's desktop link") << "Desktop" << "C:\\Users\\u\\Desktop\\Mail.lnk";
        QTest::newRow("a link above the desktop") << "Desktop" << "C:\\Users\\u\\Desktop\\..\\Space Game.lnk";
        QTest::newRow("another start-menu link") << "Startmenu" << "C:\\Users\\u\\Start Menu\\Programs\\Other\\Other.lnk";
        QTest::newRow("the whole programs folder") << "Folder" << "C:\\Users\\u\\Start Menu\\Programs";
        QTest::newRow("an uninstall link elsewhere") << "Uninstall" << "C:\\Users\\u\\Documents\\Uninstall.lnk";
    }
    void leavesShortcutsItDidNotMake()
    {
        QFETCH(QString, key);
        QFETCH(QString, path);
        Installed installed;
        QVERIFY(installed.manifest.Set("Shortcuts", key.toStdString(), path.toStdString()));
        installed.fs.files[path.toStdString()] = "not ours";
        const FileStepReport report = installed.Remove(false);
        QVERIFY(report.Failures.empty());
        QVERIFY(installed.fs.Exists(path.toStdString()));
        // None of them is removed, and no rmdir touches the path.
        for (const auto& entry : installed.fs.log)
            QVERIFY(entry != "rmdir " + path.toStdString());
    }

    void findsShortcutsWhateverTheirCase()
    {
        Installed installed;
        // The recorded path differs from the installer's only in case and slash direction, and
        // still counts as its shortcut.
        QVERIFY(installed.manifest.Set("Shortcuts", "Desktop", "c:/users/U/desktop/SPACE GAME.LNK"));
        installed.fs.files["c:/users/U/desktop/SPACE GAME.LNK"] = "link";
        QVERIFY(installed.Remove(false).Failures.empty());
        QVERIFY(!installed.fs.Exists("c:/users/U/desktop/SPACE GAME.LNK"));
    }
};

QTEST_APPLESS_MAIN(tst_Removal)
#include "tst_Removal.moc"
