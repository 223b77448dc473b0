// The recent-files list and its menu, and the colour table's two look-ups.
#include "TestEnv.h"

#include "core/Globals.h"
#include "core/ColorTable.h"
#include "core/RecentFiles.h"
#include "core/Settings.h"
#include "app/Startup.h"
#include "editor/CodeWindows.h"
#include "mainwindow/frmMain.h"
#include "platform/SettingsStore.h"

#include <QAction>
#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

using namespace qm;

class tst_RecentFiles : public QObject {
    Q_OBJECT

    static RecentFileList& Recent() { return MainForm->Windows().Documents().Recent(); }
    // An empty list, showing no file.
    static void Reset()
    {
        StoreList({});
        Recent().Load();
        Recent().SetShown(0);
    }
    static void StoreList(const QStringList& paths)
    {
        for (int n = 1; n <= 12; ++n)
            SaveSetting(AppTitle, SettingsSection, QStringLiteral("MRU%1").arg(n),
                        n <= paths.size() ? paths[n - 1] : QStringLiteral("untitled"));
    }
    // Stored when the program starts: two entries whose files are gone, then a file, an empty
    // place, a file and a folder.
    QStringList StartList() const
    {
        return {startFolder.filePath("gone1.bas"), startFolder.filePath("gone2.bas"), startFolder.filePath("third.bas"),
                "untitled", startFolder.filePath("fifth.bas"), startFolder.path()};
    }
    static QString Stored(int n) { return GetSetting(AppTitle, SettingsSection, QStringLiteral("MRU%1").arg(n), ""); }

    QTemporaryDir startFolder;

private slots:
    void initTestCase()
    {
        QFile(startFolder.filePath("third.bas")).open(QIODevice::WriteOnly);
        QFile(startFolder.filePath("fifth.bas")).open(QIODevice::WriteOnly);
        StoreList(StartList());
        QVERIFY(Main({}));
    }
    void init() { Reset(); }

    // One pass closes the gaps of files that are gone: an entry that moved into a gap is not looked
    // at again, so the second gone file stays first, and its menu item stays blank.
    void loadKeepsTheGapsTheRuleLeaves()
    {
        const auto item = [](int i) { return MainForm->findChild<QAction*>(QStringLiteral("mnuFileMRU(%1)").arg(i)); };
        QVERIFY(item(1)->isVisible());
        QCOMPARE(item(1)->text(), QString());
        QCOMPARE(item(2)->text(), startFolder.filePath("third.bas"));
        QCOMPARE(item(3)->text(), startFolder.filePath("fifth.bas"));
        QVERIFY(item(2)->isVisible() && item(3)->isVisible() && !item(4)->isVisible());

        StoreList(StartList());
        Recent().Load();
        const QStringList expected = {"error", startFolder.filePath("third.bas"), startFolder.filePath("fifth.bas")};
        for (int i = 0; i < 12; ++i)
            QCOMPARE(Recent().At(i), expected.value(i, "untitled"));
        // The tests below start from the menu a start without recent files leaves.
        for (int i = 2; i <= 12; ++i)
            item(i)->setVisible(false);
    }

    void newPathGoesOnTopAndIsStored()
    {
        Recent().Add("/a.bas");
        Recent().Add("/b.bas");
        QCOMPARE(Recent().At(0), QString("/b.bas"));
        QCOMPARE(Recent().At(1), QString("/a.bas"));
        QCOMPARE(Recent().Shown(), 2);
        QCOMPARE(Stored(1), QString("/b.bas"));
        QCOMPARE(Stored(3), QString("untitled"));
        QCOMPARE(MainForm->findChild<QAction*>("mnuFileMRU(2)")->text(), QString("/a.bas"));
        QVERIFY(MainForm->findChild<QAction*>("mnuFileMRU(2)")->isVisible());
        QVERIFY(!MainForm->findChild<QAction*>("mnuFileMRU(3)")->isVisible());
    }

    // An addition writes the list alone: another setting given meanwhile waits for the program's
    // save of the settings.
    void additionWritesTheListAlone()
    {
        SaveSetting(AppTitle, SettingsSection, "LastDir", "/waiting/folder");
        Recent().Add("/written.bas");
        const QByteArray file = test::ReadFile(SettingsFilePath(AppTitle));
        QVERIFY2(file.contains("MRU1=/written.bas\n"), file.constData());
        QVERIFY2(!file.contains("/waiting/folder"), file.constData());
        QCOMPARE(StoredSetting("LastDir", {}), QString("/waiting/folder"));
    }

    void existingEntryMovesToTop()
    {
        for (int i = 11; i >= 0; --i)
            Recent().Add(QStringLiteral("/f%1.bas").arg(i));
        Recent().Add("/f5.bas");
        const QStringList expected = {"/f5.bas", "/f0.bas", "/f1.bas", "/f2.bas", "/f3.bas", "/f4.bas",
                                      "/f6.bas", "/f7.bas", "/f8.bas", "/f9.bas", "/f10.bas", "/f11.bas"};
        QCOMPARE(QStringList(Recent().All().begin(), Recent().All().end()), expected);
        QCOMPARE(Recent().Shown(), 12);
        // The top entry again changes nothing.
        Recent().Add("/f5.bas");
        QCOMPARE(QStringList(Recent().All().begin(), Recent().All().end()), expected);
    }

    void twelveNewestKept()
    {
        for (int i = 0; i < 15; ++i)
            Recent().Add(QStringLiteral("/n%1.bas").arg(i));
        QCOMPARE(Recent().At(0), QString("/n14.bas"));
        QCOMPARE(Recent().At(11), QString("/n3.bas"));
        QCOMPARE(Recent().Shown(), 12);
        QCOMPARE(Stored(12), QString("/n3.bas"));
        QVERIFY(MainForm->findChild<QAction*>("mnuFileMRU(12)")->isVisible());
    }

    void letterCaseMakesAnotherEntry()
    {
        Recent().Add("/x.bas");
        Recent().Add("/X.bas");
        QCOMPARE(Recent().Shown(), 2);
    }

    // The status text after a file is opened: name, size in whole kilobytes, then the date and the
    // time to the second, without a time zone.
    void fileOpenedText()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("prog.bas");
        test::WriteFile(path, QByteArray(1500, 'x'));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        const QDateTime stamp(QDate(2026, 3, 4), QTime(5, 6, 7));
        QVERIFY(file.setFileTime(stamp, QFileDevice::FileModificationTime));
        file.close();
        // A locale whose short time has no seconds and whose long time names the zone.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const QString text = FileOpenedText(path);
        QLocale::setDefault(before);
        const QString head = "prog.bas  Size:  2 KB   Last Modified: 3/4/26 ";
        QVERIFY2(text.startsWith(head), qPrintable(text));
        const QString time = text.mid(head.size());
        // "5:06:07 AM", the blank before AM being whichever the locale data gives.
        QVERIFY2(time.size() == 10 && time.startsWith("5:06:07") && time.endsWith("AM"), qPrintable(text));
    }

    void colourLookups_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("nameFound");
        QTest::addColumn<bool>("valueFound");
        QTest::newRow("darkgreen") << "Darkgreen" << "32768" << true << true;
        QTest::newRow("red") << "Red" << "255" << true << true;
        QTest::newRow("buttonface") << "Buttonface" << "-2147483633" << true << true;
        QTest::newRow("lower case name misses") << "darkgreen" << "12345" << false << false;
        QTest::newRow("not a number") << "Nothing" << "" << false << false;
    }
    void colourLookups()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(bool, nameFound);
        QFETCH(bool, valueFound);
        QCOMPARE(ColorNameToRGB(name).has_value(), nameFound);
        if (nameFound)
            QCOMPARE(QString::number(*ColorNameToRGB(name)), value);
        QCOMPARE(RGBToColorName(value).has_value(), valueFound);
        if (valueFound)
            QCOMPARE(*RGBToColorName(value), name);
    }
};

QM_TEST_MAIN(tst_RecentFiles)
#include "tst_RecentFiles.moc"
