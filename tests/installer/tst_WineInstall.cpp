// The 64-bit builds of setup.exe and uninstall.exe under Wine, driven by keys through their
// windows: a package installed with both shortcuts, then removed again; Cancel; and the manifests
// the installer refuses.
#include "ManifestFixture.h"
#include "installer/SetupList.h"
#include "Wine.h"

#include <QDirIterator>
#include <QImage>

using namespace qm::test;

namespace {

const QString Package = "C:\\pkg";
const QString Installed = "C:\\Program Files\\Space Game";

// A Windows path of the prefix's drive C as a path of this system.
QString Local(QString path)
{
    return Wine::DriveC() + "/" + path.mid(3).replace('\\', '/');
}

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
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

} // namespace

class tst_WineInstall : public QObject {
    Q_OBJECT
    Wine wine;
    QString system = Local("C:\\windows\\system32");

    // Runs a program of the prefix and the driver with the steps; the driver's transcript.
    QByteArray Drive(const QString& program, const QStringList& steps)
    {
        QScopedPointer<QProcess> running(wine.Start({"wine", program}));
        QByteArray transcript;
        wine.Run(QStringList{"wine", QM_WINE_HELPERS "/driver.exe"} + steps, 60000, &transcript);
        running->waitForFinished(30000);
        return transcript;
    }

    void MakePackage(const QByteArray& manifest)
    {
        const QString folder = Local(Package);
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        QFile::copy(QM_WINE_PROGRAMS "/setup.exe", folder + "/setup.exe");
        QFile::copy(QM_WINE_PROGRAMS "/uninstall.exe", folder + "/uninstall.exe");
        QVERIFY(Write(folder + "/setup.lst", manifest));
        for (const auto& names : {ExampleFiles, ExampleSystemFiles})
            for (const auto& name : names)
                QVERIFY(Write(folder + "/" + QString::fromStdString(name), QByteArray("package's ") + name.c_str()));
        QImage icon(32, 32, QImage::Format_ARGB32);
        icon.fill(Qt::red);
        QVERIFY(icon.save(folder + "/game.ico"));
        QVERIFY(Write(folder + "/game.exe", "the program"));
    }

private slots:
    void initTestCase()
    {
        if (Wine::Program().isEmpty())
            QSKIP("Wine is not installed");
        QVERIFY(wine.Prepare());
    }

    void init()
    {
        QDir(Local(Installed)).removeRecursively();
        QDirIterator users(Wine::DriveC() + "/users", QDir::Dirs | QDir::NoDotAndDotDot);
        while (users.hasNext())
            QDir(users.next() + "/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Space Game").removeRecursively();
        QFile::remove(Wine::Home() + "/Space Game.lnk");
        for (const auto& name : ExampleSystemFiles)
            QFile::remove(system + "/" + QString::fromStdString(name));
    }

    void installsAndRemovesThePackage()
    {
        MakePackage(QByteArray::fromStdString(ExampleManifest()));
        QVERIFY(Write(system + "/vwhelp.dll", "shared"));

        QCOMPARE(Drive(Package + "\\setup.exe",
                       {"window=Space Game", "text=7", "text=3", "keys={TAB}{TAB}{TAB}{TAB}{SPACE}{TAB}{SPACE}{ENTER}",
                        "box=Okay", "keys=n", "gone"}),
                 "window Space Game\n"
                 "text 7: Welcome to the \"Space Game\" Installation Program.\r\nShoot the rocks.\r\n\r\n"
                 "You may install this program in the directory given, or choose one of your own. Cancel to abort "
                 "this installation.\n"
                 "text 3: C:\\Program Files\\Space Game\n"
                 "keys {TAB}{TAB}{TAB}{TAB}{SPACE}{TAB}{SPACE}{ENTER}\n"
                 "box Okay: Installation is now complete. Launch game.exe now?\n"
                 "keys n\n"
                 "gone\n");

        const QString installed = Local(Installed);
        QVERIFY(DeletedInTime(Local(Package) + "/setup.exe"));
        QCOMPARE(Entries(installed), (QStringList{"evoze.ini", "game.exe", "game.ico", "game.tkn", "setup.lst",
                                                  "uninstall.exe", "vwsignon.bmp"}));
        QCOMPARE(Read(installed + "/game.tkn"), "package's game.tkn");
        QCOMPARE(Entries(Local(Package)), QStringList{"vwhelp.dll"});
        QCOMPARE(Read(system + "/vwhelp.dll"), "shared");
        QCOMPARE(Read(system + "/vwabort.dll"), "package's vwabort.dll");

        const auto manifest = qm::ReadSetupList(qm::IniFile(Read(installed + "/setup.lst").toStdString()));
        QVERIFY(manifest);
        QStringList recorded;
        for (const auto& name : manifest->InstalledSystemFiles)
            recorded << QString::fromStdString(name);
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

        QVERIFY(Write(installed + "/highscores.dat", "the user's"));
        QCOMPARE(Drive(Installed + "\\uninstall.exe",
                       {"window=Remove Space Game ??", "keys={TAB}{TAB}{SPACE}{ENTER}", "gone"}),
                 "window Remove Space Game ??\nkeys {TAB}{TAB}{SPACE}{ENTER}\ngone\n");

        QVERIFY(DeletedInTime(installed + "/uninstall.exe"));
        QCOMPARE(Entries(installed), QStringList{"highscores.dat"});
        QVERIFY(!QFile::exists(Local(desktop)));
        QVERIFY(!QFile::exists(Local(folder)));
        for (const auto& name : recorded)
            QVERIFY2(!QFile::exists(system + "/" + name), qPrintable(name));
        QCOMPARE(Read(system + "/vwhelp.dll"), "shared");
    }

    void cancelRemovesTheDefaultFolder()
    {
        MakePackage(QByteArray::fromStdString(ExampleManifest()));
        QCOMPARE(Drive(Package + "\\setup.exe", {"window=Space Game", "keys={ESC}", "gone"}),
                 "window Space Game\nkeys {ESC}\ngone\n");
        QVERIFY(!QFile::exists(Local(Installed)));
        QCOMPARE(Entries(Local(Package)).size(), int(ExampleFiles.size() + ExampleSystemFiles.size()) + 4);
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
        MakePackage(manifest);
        if (manifest.isEmpty())
            QFile::remove(Local(Package) + "/setup.lst");
        QCOMPARE(QString::fromLatin1(Drive(Package + "\\setup.exe", {"box=" + title, "keys={ENTER}", "gone"})),
                 "box " + title + ": " + text + "\nkeys {ENTER}\ngone\n");
        QVERIFY(QFile::exists(Local(Package) + "/game.exe"));
        QVERIFY(QFile::exists(Local(Package) + "/setup.exe"));
    }
};

QTEST_GUILESS_MAIN(tst_WineInstall)
#include "tst_WineInstall.moc"
