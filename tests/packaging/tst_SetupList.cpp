// setup.lst: compared byte for byte with manifests written by hand from its rules, read back by
// the INI rules the installer uses and by an independent INI reader, and refused for names the
// installer could not read back.
#include "LanguageFolder.h"

#include "installer/IniFile.h"
#include "installer/SetupList.h"
#include "installer/Shortcuts.h"
#include "packaging/SetupList.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace qm;

namespace {

// Expected manifests are read from the fixtures folder named by QM_FIXTURES.
QByteArray Golden(const QString& name)
{
    return test::ReadFile(QStringLiteral(QM_FIXTURES "/") + name);
}

// Every key=value line of `bytes` as an independent reader (Python's configparser) sees it:
// "section|key|value" lines, keys in lower case; nothing when Python isn't installed.
std::optional<QStringList> ReadByPython(const QByteArray& bytes)
{
    const QString python = QStandardPaths::findExecutable("python3");
    if (python.isEmpty())
        return std::nullopt;
    QProcess p;
    // Interpolation is off so '%' in values is kept as written, and the bytes are decoded as
    // cp1252.
    p.start(python, {"-c", "import configparser, sys\n"
                           "c = configparser.ConfigParser(interpolation=None)\n"
                           "c.read_string(sys.stdin.buffer.read().decode('cp1252'))\n"
                           "for s in c.sections():\n"
                           "    for k, v in c.items(s):\n"
                           "        print(s + '|' + k + '|' + v)\n"});
    p.write(bytes);
    p.closeWriteChannel();
    p.waitForFinished();
    // A failed script gives one marker line rather than nothing, so the comparisons that follow
    // fail instead of being skipped.
    if (p.exitCode() != 0)
        return QStringList{"<python failed> " + QString::fromUtf8(p.readAllStandardError())};
    return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

} // namespace

// Checks MakeSetupList's bytes against golden files and against two readers, that values survive a
// read back whole, and that names which would not survive are refused.
class tst_SetupList : public QObject {
    Q_OBJECT

private slots:
    void golden_data()
    {
        QTest::addColumn<QStringList>("folder");  // the package folder's files
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("exe");
        QTest::addColumn<QString>("golden");
        QTest::newRow("system files and icon")
            << QStringList{"game.exe", "game.ico", "game.tkn", "evoze.ini", "vwabort.dll", "vwbas20.dll", "vwdlgs20.dll",
                           "vwfloat2.dll", "vwhelp.dll", "vwicons.dll", "vwsignon.bmp", "vwsignon.dll", "vwvm20.dll"}
            << "Space Game" << "Shoot the rocks." << "game.ico" << "game.exe" << "space_game.lst";
        QTest::newRow("no system files, names with blanks")
            << QStringList{"Read Me.txt", "my tool.tkn", "my tool.exe", "evoze.ini"} << "My Tool" << "Does things."
            << "" << "my tool.exe" << "blanks.lst";
        // The folder also holds files such as setup.exe, SETUP.LST and uninstall.exe, as a
        // previous packaging run would leave. Which of them are listed is fixed by the golden
        // file.
        QTest::newRow("earlier run, several lines")
            << QStringList{"setup.exe", "SETUP.LST", "uninstall.exe", "Game.zip", "game.exe", "game.tkn", "MIXED.Dll",
                           "x.dll.bak", "Vbas31w.sll", "icon.ico"}
            << "Your Program Name Goes Here" << "Line one\r\nLine two\nLine three" << "icon.ico" << "game.exe"
            << "earlier_run.lst";
    }
    void golden()
    {
        QFETCH(QStringList, folder);
        QFETCH(QString, title);
        QFETCH(QString, description);
        QFETCH(QString, icon);
        QFETCH(QString, exe);
        QFETCH(QString, golden);
        QTemporaryDir tmp;
        test::MakeFiles(tmp.path(), folder);
        // The fields in order are title, description, icon, exe name, file list and archive name;
        // the file list is filled below.
        SetupListValues values{title.toLatin1(), description.toLatin1(), icon.toLatin1(), exe.toLatin1(), {}, "game.zip"};
        // PackageFolderFiles decides which of the folder's files go into the list.
        for (const QString& name : PackageFolderFiles(tmp.path()))
            values.files.append(name.toLatin1());

        const SetupListText list = MakeSetupList(values);
        // An empty unwritable means every name could be written.
        QVERIFY(!list.unwritable);
        QCOMPARE(list.bytes, Golden(golden));

        // The installer's reading rules and an independent reader agree on every key.
        const std::string text = list.bytes.toStdString();
        const IniFile ini(text);
        // The section and key are asked for in lower case here and in mixed case below, and both
        // must be found, so the lookup ignores case.
        QCOMPARE(QString::fromStdString(ini.Get("setup", "exename", SetupMissingValue, SetupValueBuffer)), exe);
        // With no icon given, the Icon key reads back as "...".
        QCOMPARE(QString::fromStdString(ini.Get("Setup", "Icon", SetupMissingValue, SetupValueBuffer)),
                 icon.isEmpty() ? QString("...") : icon);
        if (const auto lines = ReadByPython(list.bytes)) {
            // This holds because each key line of these manifests has exactly one '='.
            QCOMPARE(lines->size(), list.bytes.count('=')); // one per key line
            for (const QString& line : *lines) {
                const QStringList parts = line.split('|');
                QCOMPARE(parts.size(), 3);
                // Each value Python reads must match what the installer's reader returns for the
                // same section and key.
                QCOMPARE(QString::fromStdString(ini.Get(parts[0].toStdString(), parts[1].toStdString(), "...", 250)), parts[2]);
            }
        }
    }

    // Blanks at either end and enclosing quotes, which reading trims, are written so that the
    // installer reads every value back whole: a title ending in a blank names the same folder.
    void readBackWhole_data()
    {
        QTest::addColumn<QByteArray>("title");
        QTest::addColumn<QByteArray>("description");
        QTest::addColumn<QByteArray>("icon");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("systemFile");
        QTest::newRow("title ending in a blank") << QByteArray("Space Game ") << QByteArray("D") << QByteArray("game.ico")
                                                 << QByteArray("a.txt") << QByteArray("lib.dll");
        QTest::newRow("blanks at the start") << QByteArray("  Space Game") << QByteArray(" D ") << QByteArray(" i.ico")
                                             << QByteArray(" lead.txt") << QByteArray(" lib.dll");
        QTest::newRow("enclosing quotes") << QByteArray("'Space Game'") << QByteArray("\"D\"") << QByteArray("'i.ico'")
                                          << QByteArray("trail.txt ") << QByteArray("lib.dll");
    }
    void readBackWhole()
    {
        QFETCH(QByteArray, title);
        QFETCH(QByteArray, description);
        QFETCH(QByteArray, icon);
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, systemFile);
        // The list holds the exe, the icon, a plain file and a .dll. Reading back gives the icon
        // and the plain file as Files, and the .dll alone as SystemFiles; game.exe appears in
        // neither.
        const SetupListText list =
            MakeSetupList({title, description, icon, "game.exe", {"game.exe", icon, file, systemFile}, "game.zip"});
        QVERIFY(!list.unwritable);
        const auto read = ReadSetupList(IniFile(list.bytes.toStdString()));
        QVERIFY(read);
        QCOMPARE(QByteArray::fromStdString(read->ExeTitle), title);
        QCOMPARE(QByteArray::fromStdString(read->ExeDescription), description);
        QCOMPARE(QByteArray::fromStdString(read->Icon), icon);
        QCOMPARE(read->Files, (std::vector<std::string>{icon.toStdString(), file.toStdString()}));
        QCOMPARE(read->SystemFiles, std::vector<std::string>{systemFile.toStdString()});
        // The shortcut folder joins the programs folder and the whole title, so a trailing blank
        // in the title stays in the path.
        const std::string folder = ShortcutPathsFor(*read, "C:\\Desktop", "C:\\Programs").Folder;
        QCOMPARE(QByteArray::fromStdString(folder), "C:\\Programs\\" + title);
    }

    // A file name that the installer would read back as another name can't be listed.
    void unwritableNames_data()
    {
        QTest::addColumn<QByteArray>("name");
        // A line break would let the rest of the name be read as new lines, including a second
        // Setup section.
        QTest::newRow("line break") << QByteArray("a\r\n[Setup]\r\nExeName=evil.exe");
        // The name is 246 bytes plus ".txt", 250 bytes in all.
        QTest::newRow("longer than the reader's buffer") << QByteArray(246, 'n') + ".txt";
        QTest::newRow("system file") << QByteArray("lib\n.dll");
        QTest::newRow("icon") << QByteArray("i\n.ico");
    }
    void unwritableNames()
    {
        QFETCH(QByteArray, name);
        // The icon field is set only for names ending in .ico, so the icon row is checked both as
        // the icon and as a listed file.
        SetupListValues values{"T", "D", name.endsWith(".ico") ? name : QByteArray(), "game.exe", {"game.exe", name}, "game.zip"};
        const SetupListText list = MakeSetupList(values);
        // The refused name itself is reported, and no bytes are produced.
        QCOMPARE(list.unwritable.value_or("<written>"), name);
        QVERIFY(list.bytes.isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_SetupList)
#include "tst_SetupList.moc"
