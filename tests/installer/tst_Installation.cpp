// The installer's moves for several manifests, run against a file system in memory: where each
// file goes, what stays when a copy fails, the system files it keeps and records, and the paths of
// its folders, shortcuts and self-deletion, read whole from Windows.
#include "FakeFileSystem.h"
#include "ManifestFixture.h"

#include "installer/BufferedText.h"
#include "installer/Installation.h"
#include "installer/PathRules.h"
#include "installer/Shortcuts.h"

#include <QTest>

using namespace qm;
using namespace qm::test;

namespace {

// The folder the package is read from; PackageFor fills it, and after a run it should keep only
// what was not moved.
const std::string Package = "C:\\Downloads\\pkg";
// Passed as both the chosen and the default folder in most tests; per
// removesTheDefaultFolderOnlyWhenAnotherWasChosen, that plans no removal of the default folder.
const std::string Default = "C:\\Program Files\\Space Game";
const std::string System = "C:\\Windows\\system32";

// The result of ReadSetupList is dereferenced without a check, so every test calling this relies
// on the example manifest reading successfully.
SetupList Example()
{
    return *ReadSetupList(IniFile(ExampleManifest()));
}

// A package folder holding every file the manifest lists, each with its own name as content.
FakeFileSystem PackageFor(const SetupList& list)
{
    // Each file's content is its own name, so a test can tell which source reached a target (see
    // the check on game.tkn below).
    FakeFileSystem fs;
    for (const auto& name : {list.ExeName, std::string("uninstall.exe"), std::string("setup.exe"), std::string("setup.lst")})
        fs.files[JoinPath(Package, name)] = name;
    // A name listed twice only rewrites the same entry with the same content.
    for (const auto& names : {list.Files, list.SystemFiles})
        for (const auto& name : names)
            fs.files[JoinPath(Package, name)] = name;
    return fs;
}

// Merging into a set makes comparisons with fs.In ignore order and duplicates across the lists.
std::set<std::string> Names(std::initializer_list<std::vector<std::string>> lists)
{
    std::set<std::string> names;
    for (const auto& list : lists)
        names.insert(list.begin(), list.end());
    return names;
}

} // namespace

class tst_Installation : public QObject {
    Q_OBJECT

private slots:
    void movesEveryListedFile()
    {
        const SetupList list = Example();
        FakeFileSystem fs = PackageFor(list);
        // Fields in order: package, chosen installation folder, default folder, system folder;
        // here the chosen folder equals the default.
        const InstallFolders folders{Package, Default, Default, System};
        const auto steps = PlanInstall(list, folders);
        // The report carries Failures as messages and Placed, indexed like steps, telling which
        // steps put a file in place.
        const FileStepReport report = RunFileSteps(steps, fs);

        QVERIFY(report.Failures.empty());
        // The installation folder gets every listed file plus the program and uninstaller, and the
        // package keeps only setup.exe and setup.lst, so each file was moved rather than copied.
        QVERIFY(fs.In(Default) == Names({ExampleFiles, {"game.exe", "uninstall.exe"}}));
        QVERIFY(fs.In(System) == Names({ExampleSystemFiles}));
        QVERIFY(fs.In(Package) == Names({{"setup.exe", "setup.lst"}}));
        QCOMPARE(fs.files[Default + "\\game.tkn"], "game.tkn");
        // The program first, then the system files, the other files and the uninstaller.
        QCOMPARE(fs.log.front(), "copy " + Package + "\\game.exe > " + Default + "\\game.exe");
        // These indices fix how many log entries come before each copy, so adding, dropping or
        // reordering a planned step shifts them.
        QCOMPARE(fs.log[2], "copy " + Package + "\\vwabort.dll > " + System + "\\vwabort.dll");
        QCOMPARE(fs.log[18], "copy " + Package + "\\game.ico > " + Default + "\\game.ico");
        QCOMPARE(fs.log[26], "copy " + Package + "\\uninstall.exe > " + Default + "\\uninstall.exe");
        // Nothing is present or locked here, so Placed must be true for exactly the Move and
        // MoveUnlessPresent steps and false for every other kind.
        for (std::size_t i = 0; i < steps.size(); ++i)
            QCOMPARE(bool(report.Placed[i]), steps[i].Kind == FileStepKind::MoveUnlessPresent || steps[i].Kind == FileStepKind::Move);

        // The manifest move is a separate step run after the plan: setup.lst then leaves the
        // package for the installation folder and only setup.exe stays behind.
        const FileStepReport last = RunFileSteps({ManifestMove(folders)}, fs);
        QVERIFY(last.Failures.empty());
        QVERIFY(fs.In(Package) == Names({{"setup.exe"}}));
        QCOMPARE(fs.files[Default + "\\setup.lst"], "setup.lst");
    }

    void removesTheDefaultFolderOnlyWhenAnotherWasChosen_data()
    {
        QTest::addColumn<QString>("installation");
        QTest::addColumn<bool>("removed");
        QTest::newRow("the default") << QString::fromStdString(Default) << false;
        // Differs from the default only in case, slash direction and a trailing slash, yet still
        // counts as the default.
        QTest::newRow("the default in other case") << "c:/program files/SPACE GAME/" << false;
        QTest::newRow("another folder") << "D:\\Games\\Space Game" << true;
    }
    void removesTheDefaultFolderOnlyWhenAnotherWasChosen()
    {
        QFETCH(QString, installation);
        QFETCH(bool, removed);
        const auto steps = PlanInstall(Example(), {Package, installation.toStdString(), Default, System});
        // Only the first step is checked, so a removal of the default folder must be planned ahead
        // of every move.
        const bool removes = steps.front().Kind == FileStepKind::RemoveFolder && steps.front().Source == Default;
        QCOMPARE(removes, removed);
    }

    void keepsSystemFilesThatArePresent()
    {
        const SetupList list = Example();
        FakeFileSystem fs = PackageFor(list);
        // A system file already present before the run, with content no package file has.
        fs.files[System + "\\vwhelp.dll"] = "another program's";
        const auto steps = PlanInstall(list, {Package, Default, Default, System});
        const FileStepReport report = RunFileSteps(steps, fs);

        QVERIFY(report.Failures.empty());
        QCOMPARE(fs.files[System + "\\vwhelp.dll"], "another program's");
        // The skipped move leaves the package's copy where it was.
        QVERIFY(fs.Exists(Package + "\\vwhelp.dll"));
        std::vector<std::string> placedSystemFiles;
        for (std::size_t i = 0; i < steps.size(); ++i)
            if (steps[i].Kind == FileStepKind::MoveUnlessPresent && report.Placed[i])
                placedSystemFiles.push_back(NameOf(steps[i].Target));
        // Every other system file is placed, one fewer than the list: for the example, its count
        // minus vwhelp.dll.
        QCOMPARE(placedSystemFiles.size(), ExampleSystemFiles.size() - 1);
        QVERIFY(std::find(placedSystemFiles.begin(), placedSystemFiles.end(), "vwhelp.dll") == placedSystemFiles.end());
    }

    void countsEveryFailureAndGoesOn()
    {
        const SetupList list = Example();
        FakeFileSystem fs = PackageFor(list);
        // Three cases: a missing source and an unwritable target each fail, while a locked source
        // still lets the copy succeed.
        fs.files.erase(Package + "\\evoze.ini");               // missing from the package
        fs.locked.insert(Default + "\\game.tkn");              // can't be written
        fs.locked.insert(Package + "\\vwsignon.bmp");          // copied, the source stays: no error
        const FileStepReport report = RunFileSteps(PlanInstall(list, {Package, Default, Default, System}), fs);

        // Failures come in step order, game.tkn before evoze.ini, with both paths named.
        const std::vector<std::string> expected = {
            "Could not copy " + Package + "\\game.tkn to " + Default + "\\game.tkn",
            "Could not copy " + Package + "\\evoze.ini to " + Default + "\\evoze.ini",
        };
        QVERIFY(report.Failures == expected);
        // A failed move leaves its source in the package.
        QVERIFY(fs.Exists(Package + "\\game.tkn"));
        QVERIFY(fs.Exists(Default + "\\vwsignon.bmp"));
        QVERIFY(fs.Exists(Package + "\\vwsignon.bmp"));
        // The uninstaller, moved last, still arrives, and so do all system files: no failure stops
        // the run.
        QVERIFY(fs.Exists(Default + "\\uninstall.exe"));
        QVERIFY(fs.In(System) == Names({ExampleSystemFiles}));
    }

    // The package's icon is deleted after the moves only where its copy reached the installation
    // folder: never the only copy of it.
    void deletesThePackagesIconOnlyOnceInstalled_data()
    {
        QTest::addColumn<bool>("listed");           // among the files to move
        QTest::addColumn<QString>("locked");        // "target", "source" or ""
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("leftInPackage");
        QTest::addColumn<QString>("failure");       // the one failure reported, "" for none
        // Rows: moved normally; target locked, so the icon stays in the package with one failure;
        // source locked, so it is installed yet kept; not listed, so it is neither moved nor
        // deleted.
        QTest::newRow("moved") << true << "" << true << false << "";
        QTest::newRow("target blocked") << true << "target" << false << true << "Could not copy <P>\\game.ico to <D>\\game.ico";
        QTest::newRow("copied, source kept") << true << "source" << true << true << "";
        QTest::newRow("not listed") << false << "" << false << true << "";
    }
    void deletesThePackagesIconOnlyOnceInstalled()
    {
        QFETCH(bool, listed);
        QFETCH(QString, locked);
        QFETCH(bool, installed);
        QFETCH(bool, leftInPackage);
        QFETCH(QString, failure);
        SetupList list = Example();
        // Leaves game.ico out of the files to move.
        if (!listed)
            list.Files = {"game.tkn"};
        FakeFileSystem fs = PackageFor(list);
        // Written here because, in the not-listed row, PackageFor no longer creates it.
        fs.files[Package + "\\game.ico"] = "icon";
        if (!locked.isEmpty())
            fs.locked.insert((locked == "target" ? Default : Package) + "\\game.ico");
        const FileStepReport report = RunFileSteps(PlanInstall(list, {Package, Default, Default, System}), fs);

        QCOMPARE(fs.Exists(Default + "\\game.ico"), installed);
        QCOMPARE(fs.Exists(Package + "\\game.ico"), leftInPackage);
        std::vector<std::string> failures;
        if (!failure.isEmpty())
            failures.push_back(failure.replace("<P>", QString::fromStdString(Package)).replace("<D>", QString::fromStdString(Default)).toStdString());
        QVERIFY(report.Failures == failures);
    }

    void joinsFolders_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("joined");
        QTest::newRow("a folder") << "D:\\Games" << "D:\\Games\\Space Game";
        QTest::newRow("a drive's root") << "D:\\" << "D:\\Space Game";
        QTest::newRow("a slash at the end") << "D:\\Games/" << "D:\\Games/Space Game";
    }
    void joinsFolders()
    {
        QFETCH(QString, folder);
        QFETCH(QString, joined);
        QCOMPARE(QString::fromStdString(JoinPath(folder.toStdString(), "Space Game")), joined);
    }

    void placesShortcuts()
    {
        // The desktop link and the start menu folder are both named Space Game, taken from the
        // example manifest; the start menu link and the uninstall link sit inside that folder.
        const ShortcutPaths paths = ShortcutPathsFor(Example(), "C:\\Users\\u\\Desktop", "C:\\Start Menu\\Programs");
        QCOMPARE(paths.Desktop, "C:\\Users\\u\\Desktop\\Space Game.lnk");
        QCOMPARE(paths.Folder, "C:\\Start Menu\\Programs\\Space Game");
        QCOMPARE(paths.Startmenu, "C:\\Start Menu\\Programs\\Space Game\\Space Game.lnk");
        QCOMPARE(paths.Uninstall, "C:\\Start Menu\\Programs\\Space Game\\Uninstall.lnk");
    }

    void quotesTheSelfDeletion_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("arguments");
        // The name goes inside double quotes after the del command, with output redirected to NUL.
        QTest::newRow("setup") << "setup.exe" << " /c del \"setup.exe\" >> NUL";
        // Blanks, the ampersand and parentheses pass through unchanged inside the quotes.
        QTest::newRow("blanks and command characters") << "my setup & (co).exe" << " /c del \"my setup & (co).exe\" >> NUL";
        // A percent sign, an exclamation mark or a quote each give an empty result, which these
        // rows expect in place of any command.
        QTest::newRow("a percent sign") << "setup%PATH%.exe" << "";
        QTest::newRow("an exclamation mark") << "setup!x!.exe" << "";
        QTest::newRow("a quote") << "set\"up.exe" << "";
    }
    void quotesTheSelfDeletion()
    {
        QFETCH(QString, name);
        QFETCH(QString, arguments);
        QCOMPARE(QString::fromStdString(SelfDeleteArguments(name.toStdString())), arguments);
    }

    // Folders Windows writes into a buffer come back whole however long they are, or not at
    // all: a text cut to the buffer never passes for the folder.
    void readsWholeTexts_data()
    {
        // Lengths of 32767 still come back whole; 40000 is refused whether the fake cuts the text
        // or asks for the size, and a failing call gives nothing.
        QTest::addColumn<int>("length");      // of the text; -1: the function fails
        QTest::addColumn<bool>("tellsNeed");  // a short buffer gives the size needed, else the text cut
        QTest::addColumn<bool>("whole");
        QTest::newRow("short") << 12 << false << true;
        QTest::newRow("filling the first buffer") << 259 << false << true;
        QTest::newRow("one more, cut") << 260 << false << true;
        QTest::newRow("one more, size asked") << 260 << true << true;
        QTest::newRow("longer than a fixed buffer, cut") << 1500 << false << true;
        QTest::newRow("longer than a fixed buffer, size asked") << 1500 << true << true;
        QTest::newRow("the longest path") << 32767 << false << true;
        QTest::newRow("longer than any path, cut") << 40000 << false << false;
        QTest::newRow("longer than any path, size asked") << 40000 << true << false;
        QTest::newRow("failure") << -1 << false << false;
    }
    void readsWholeTexts()
    {
        QFETCH(int, length);
        QFETCH(bool, tellsNeed);
        QFETCH(bool, whole);
        std::string text;
        // Text of the given length cycling through the lowercase letters, so a cut copy differs
        // from the whole.
        for (int i = 0; i < length; ++i)
            text += char('a' + i % 26);
        // The fake mimics a function filling a caller's buffer: 0 on failure, the length without
        // terminator when the text fits, otherwise either the size needed including the terminator
        // or a cut copy returning the buffer size.
        const auto read = BufferedText([&](char* buffer, std::uint32_t size) -> std::uint32_t {
            if (length < 0)
                return 0;
            // Strictly shorter, so the terminator still fits; 259 characters in a 260-character
            // buffer fit, 260 do not.
            if (text.size() < size) {
                std::copy(text.begin(), text.end(), buffer);
                buffer[text.size()] = '\0';
                return std::uint32_t(text.size());
            }
            if (tellsNeed)
                return std::uint32_t(text.size() + 1);
            std::copy_n(text.begin(), size, buffer);  // cut, as the module-path function does
            return size;
        });
        // A false result means no text at all, never a cut one.
        QCOMPARE(bool(read), whole);
        if (read)
            QVERIFY(*read == text);
    }
};

QTEST_APPLESS_MAIN(tst_Installation)
#include "tst_Installation.moc"
