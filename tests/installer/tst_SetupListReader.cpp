// Reading the package manifest: every key, the defaults for missing keys, the names refused because
// they would lead out of their folder, long lists, and the installer's own records of system files
// and shortcuts.
#include "ManifestFixture.h"

#include "installer/PathRules.h"
#include "installer/SetupList.h"
#include "installer/Shortcuts.h"

#include <QElapsedTimer>
#include <QTest>

using namespace qm;
using namespace qm::test;

namespace {

std::optional<SetupList> Read(const std::string& text)
{
    return ReadSetupList(IniFile(text));
}

} // namespace

class tst_SetupListReader : public QObject {
    Q_OBJECT

private slots:
    // Starts from the shared example manifest and adds shortcut and installed-system-file keys,
    // then checks that each field reads back its key. The two RecordedAtInstall flags stay false
    // because these sections carry no RecordedBy mark. Startmenu and Uninstall are left unset and
    // read as "...".
    void readsEveryKey()
    {
        IniFile manifest(ExampleManifest());
        manifest.Set("Shortcuts", "Desktop", "C:\\Users\\u\\Desktop\\Space Game.lnk");
        manifest.Set("Shortcuts", "Folder", "C:\\Start\\Programs\\Space Game");
        manifest.Set("InstalledSystemFiles", "File1", "vwhelp.dll");
        const auto list = ReadSetupList(manifest);
        QVERIFY(list);
        QCOMPARE(list->ExeName, "game.exe");
        QCOMPARE(list->ExeTitle, "Space Game");
        QCOMPARE(list->ExeDescription, "Shoot the rocks.");
        QCOMPARE(list->Icon, "game.ico");
        QVERIFY(list->Files == ExampleFiles);
        QVERIFY(list->SystemFiles == ExampleSystemFiles);
        QVERIFY(list->InstalledSystemFiles == std::vector<std::string>{"vwhelp.dll"});
        QVERIFY(!list->SystemFilesRecordedAtInstall);
        QVERIFY(!list->ShortcutsRecordedAtInstall);
        QCOMPARE(list->Desktop, "C:\\Users\\u\\Desktop\\Space Game.lnk");
        QCOMPARE(list->Folder, "C:\\Start\\Programs\\Space Game");
        QCOMPARE(list->Startmenu, "...");
        QCOMPARE(list->Uninstall, "...");
    }

    void fillsInMissingKeys()
    {
        // Only ExeName is given, so the title falls back to the program name and the description
        // is built from it: game.exe gives "This application is game.exe.". File2 is missing and
        // the list stops there, so File3's c.txt is never read and file numbering must run without
        // gaps.
        const auto list = Read("[Setup]\r\nExeName=game.exe\r\n[Files]\r\nFile1=a.txt\r\nFile3=c.txt\r\n");
        QVERIFY(list);
        QCOMPARE(list->ExeTitle, "game.exe");
        QCOMPARE(list->ExeDescription, "This application is game.exe.");
        QCOMPARE(list->Icon, "...");
        QVERIFY(list->Files == std::vector<std::string>{"a.txt"});
        QVERIFY(list->SystemFiles.empty());
    }

    void cutsLongValues()
    {
        // A 255-character description comes back as its first 249 characters, so a value that long
        // is cut rather than refused.
        const std::string description(255, 'd');
        const auto list = Read("[Setup]\r\nExeName=game.exe\r\nExeDescription=" + description + "\r\n");
        QVERIFY(list);
        QCOMPARE(list->ExeDescription, description.substr(0, 249));
    }

    // A shortcut may have a path as long as Windows makes one: its record is read whole, so the
    // uninstaller finds it where the installer made it.
    void readsShortcutsOfTheLongestPath()
    {
        // 235 makes the joined path 259 characters: 19 for the desktop folder, 1 for the
        // separator, 235 for the title and 4 for .lnk.
        const std::string title(235, 't');
        IniFile manifest("[Setup]\r\nExeName=game.exe\r\nExeTitle=" + title + "\r\n");
        const std::string desktop = JoinPath("C:\\Users\\Me\\Desktop", title + ".lnk");  // 259 characters
        manifest.Set("Shortcuts", "Desktop", desktop);
        const auto list = ReadSetupList(manifest);
        QVERIFY(list);
        QCOMPARE(desktop.size(), size_t(259));
        QCOMPARE(list->Desktop, desktop);
    }

    // A title ending in a blank names the same start-menu folder once the installer's record of its
    // shortcuts is read back.
    void keepsATitleEndingInABlank()
    {
        QFile file(QM_FIXTURES "/../fuzz/fuzz_SetupListWriteBack/title-ending-in-blank.lst");
        QVERIFY(file.open(QIODevice::ReadOnly));
        IniFile manifest(file.readAll().toStdString());
        const auto list = ReadSetupList(manifest);
        QVERIFY(list);
        QCOMPARE(list->ExeTitle, "Foo ");
        // The folder keeps the title's trailing blank, giving "Foo ". The round trip below writes
        // only Startmenu and Folder and checks that both, along with the title, read back
        // unchanged.
        const ShortcutPaths made = ShortcutPathsFor(*list, "C:\\Desktop", "C:\\Programs");
        QCOMPARE(made.Folder, "C:\\Programs\\Foo ");
        RecordShortcuts(manifest, {{"Startmenu", made.Startmenu}, {"Folder", made.Folder}});
        const auto installed = Read(manifest.Text());
        QVERIFY(installed);
        QCOMPARE(installed->ExeTitle, list->ExeTitle);
        QCOMPARE(installed->Folder, made.Folder);
        QCOMPARE(installed->Startmenu, made.Startmenu);
    }

    void refusesManifests_data()
    {
        // Each row changes one key of the otherwise accepted example manifest, and every row must
        // make ReadSetupList refuse the whole manifest rather than skip the bad entry.
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("no program") << "Setup" << "ExeName" << "...";
        QTest::newRow("an empty program name") << "Setup" << "ExeName" << "";
        QTest::newRow("program in a parent folder") << "Setup" << "ExeName" << "..\\game.exe";
        QTest::newRow("title that is the parent folder") << "Setup" << "ExeTitle" << "..";
        QTest::newRow("title of dots and blanks") << "Setup" << "ExeTitle" << ". . ";
        QTest::newRow("title with a folder") << "Setup" << "ExeTitle" << "Games\\Space";
        QTest::newRow("title with a slash") << "Setup" << "ExeTitle" << "../../Windows";
        QTest::newRow("title naming a drive") << "Setup" << "ExeTitle" << "C:Space";
        QTest::newRow("icon elsewhere") << "Setup" << "Icon" << "C:\\Windows\\win.ini";
        QTest::newRow("file in a parent folder") << "Files" << "File2" << "..\\..\\boot.ini";
        QTest::newRow("file by absolute path") << "Files" << "File1" << "\\Windows\\win.ini";
        QTest::newRow("system file in a sub-folder") << "SystemFiles" << "File1" << "drivers/x.sys";
        QTest::newRow("installed system file elsewhere") << "InstalledSystemFiles" << "File1" << "..\\explorer.exe";
        QTest::newRow("wildcard") << "Files" << "File1" << "*.*";
        // The last three rows name the manifest itself: in another case, with a trailing dot and
        // blank (which Windows drops from a file name, so "setup.lst. " opens the same file), and
        // as the program to run.
        QTest::newRow("a file that is the manifest") << "Files" << "File3" << "SETUP.LST";
        QTest::newRow("the manifest with a trailing dot") << "Files" << "File1" << "setup.lst. ";
        QTest::newRow("a program that is the manifest") << "Setup" << "ExeName" << "setup.lst";
    }
    void refusesManifests()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        IniFile manifest(ExampleManifest());
        // Checking Set's result keeps a row from passing only because its change never reached the
        // manifest.
        QVERIFY(manifest.Set(section.toStdString(), key.toStdString(), value.toStdString()));
        QVERIFY(!ReadSetupList(manifest));
    }

    void acceptsOrdinaryNames_data()
    {
        // Names IsBareName must accept: blanks, doubled dots inside a name, a leading dot and
        // punctuation are all allowed, unlike the dot-and-blank-only or path-bearing names in the
        // refused table.
        QTest::addColumn<QString>("name");
        QTest::newRow("blanks") << "Space Game";
        QTest::newRow("dots inside") << "v1.2 setup..exe";
        QTest::newRow("leading dot") << ".config";
        QTest::newRow("ampersand and brackets") << "Rock & Roll (2)";
        QTest::newRow("Windows-1252 letters") << QString::fromLatin1("Caf\xe9");
    }
    void acceptsOrdinaryNames()
    {
        QFETCH(QString, name);
        // toLatin1 passes each letter as one byte rather than UTF-8, so the non-ASCII letter
        // reaches IsBareName as a single byte above 0x7F.
        QVERIFY(IsBareName(name.toLatin1().toStdString()));
    }

    // The records are the installer's alone: what the package's manifest says there, mark and all,
    // is gone, only a record written at install time bears the mark, and a record of nothing is no
    // section.
    void recordsWhatTheInstallerMade_data()
    {
        QTest::addColumn<QString>("package");  // the package's own sections
        QTest::newRow("none") << "";
        QTest::newRow("lists of its own")
            << "[InstalledSystemFiles]\r\nFile1=victim.dll\r\nFile2=x.dll\r\nFile3=y.dll\r\n"
               "[Shortcuts]\r\nDesktop=C:\\Users\\u\\Desktop\\Mine.lnk\r\nUninstall=C:\\Mine\\Uninstall.lnk\r\n";
        // The forged sections differ from the installer's names only in case; the test expects
        // them gone like the others, along with their RecordedBy lines.
        QTest::newRow("with forged marks") << "[installedsystemfiles]\r\nRecordedBy=setup\r\nFile3=victim.dll\r\n"
                                              "[shortcuts]\r\nRecordedBy=setup\r\nStartmenu=C:\\Mine.lnk\r\n";
    }
    void recordsWhatTheInstallerMade()
    {
        QFETCH(QString, package);
        IniFile manifest(ExampleManifest() + package.toStdString());
        // The manifest must be accepted before recording, whatever the package's own sections
        // hold.
        QVERIFY(ReadSetupList(manifest));
        RecordInstalledSystemFiles(manifest, {"vwabort.dll", "vwvm20.dll"});
        RecordShortcuts(manifest, {{"Desktop", "C:\\D\\Space Game.lnk"}});
        // Recording appends the installer's sections last, each opening with the RecordedBy=setup
        // mark and numbering its files from File1.
        QVERIFY(manifest.Text().ends_with("[InstalledSystemFiles]\r\nRecordedBy=setup\r\nFile1=vwabort.dll\r\nFile2=vwvm20.dll\r\n"
                                          "[Shortcuts]\r\nRecordedBy=setup\r\nDesktop=C:\\D\\Space Game.lnk\r\n"));
        const auto installed = Read(manifest.Text());
        QVERIFY(installed);
        QVERIFY(installed->SystemFilesRecordedAtInstall);
        QVERIFY(installed->InstalledSystemFiles == (std::vector<std::string>{"vwabort.dll", "vwvm20.dll"}));
        QVERIFY(installed->ShortcutsRecordedAtInstall);
        QCOMPARE(installed->Desktop, "C:\\D\\Space Game.lnk");
        // Uninstall was not recorded, so it reads as the default even in the row where the package
        // named one.
        QCOMPARE(installed->Uninstall, "...");

        // Recording empty lists drops both sections entirely, so the read-back list has no system
        // files and Startmenu falls back to "...".
        RecordInstalledSystemFiles(manifest, {});
        RecordShortcuts(manifest, {});
        const std::string none = manifest.Text();
        QCOMPARE(none.find("[InstalledSystemFiles]"), std::string::npos);
        QCOMPARE(none.find("[Shortcuts]"), std::string::npos);
        QVERIFY(Read(none)->InstalledSystemFiles.empty());
        QCOMPARE(Read(none)->Startmenu, "...");
    }

    // A list of tens of thousands of files reads in one pass over the file.
    void readsLongListsFast()
    {
        constexpr int Count = 50000;
        std::string text = "[Setup]\r\nExeName=game.exe\r\n[Files]\r\n";
        for (int n = 1; n <= Count; ++n)
            text += "File" + std::to_string(n) + "=f" + std::to_string(n) + ".dat\r\n";
        QElapsedTimer timer;
        timer.start();
        // Only the read is timed; on failure, the message reports the elapsed milliseconds.
        const auto list = Read(text);
        QVERIFY2(timer.elapsed() < 2000, qPrintable(QString("%1 ms").arg(timer.elapsed())));
        QVERIFY(list);
        QCOMPARE(list->Files.size(), std::size_t(Count));
        // The last entry being f50000.dat shows that every numbered file was read, in order, up to
        // the end.
        QCOMPARE(list->Files.back(), "f50000.dat");
    }
};

// Builds main without a QApplication, which is enough because every case here uses only files,
// strings and QTest.
QTEST_APPLESS_MAIN(tst_SetupListReader)
#include "tst_SetupListReader.moc"
