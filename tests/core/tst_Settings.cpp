// The option store: defaults of a fresh store, the text forms written, and the read rules.
#include "TestEnv.h"

#include "core/Globals.h"
#include "core/RecentFiles.h"
#include "core/Settings.h"
#include "core/EditorSettings.h"
#include "platform/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace qm;

class tst_Settings : public QObject {
    Q_OBJECT

    static void Store(const QString& key, const QString& value) { SaveSetting(AppTitle, SettingsSection, key, value); }
    static QString Stored(const QString& key) { return GetSetting(AppTitle, SettingsSection, key, "<missing>"); }
    static void FreshStore()
    {
        ReloadSettings();
        QFile::remove(SettingsFilePath(AppTitle));
        ReloadSettings();
    }

private slots:
    void init() { FreshStore(); }

    void freshStoreGivesDefaults()
    {
        FontBold = true;
        TabSize = 0;
        ReadOptions();
        QCOMPARE(FontName, QString("Courier New"));
        QCOMPARE(FontHeight, 12);
        QCOMPARE(FontBold, false);
        QCOMPARE(TabSize, 4);
        QCOMPARE(SyntaxColor, 1);
        QVERIFY(LineNums && HighlightOn && IndentGuidesOn && AutoIndent && QuitQuery && ShowTips);
        QVERIFY(!OpenFileOn && !NewFileOn && !AddComments && !UpdateSave);
        QVERIFY(TopToolbarOn && SideToolbarOn);
        QCOMPARE(EvPath, QString("no path"));
        QCOMPARE(EvRuntimePath, QString("no path"));
        QCOMPARE(UserApps[1], QString("none"));
        QCOMPARE(UserApps[10], QString("none"));
        QCOMPARE(LastDir, QString("app.path"));
        QCOMPARE(CommentColor, 25600L);
        QCOMPARE(KeywordColor, 13107200L);
        QCOMPARE(HighlightColor, 13168895L);
        QCOMPARE(TextColor, RGBOf(QApplication::palette().color(QPalette::Active, QPalette::Text)));
    }

    void readRules_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");  // the global afterwards, as text
        QTest::newRow("font height with blank") << "FontHeight" << " 14" << "14";
        QTest::newRow("font height trailing text") << "FontHeight" << "16pt" << "16";
        QTest::newRow("font height not a number keeps default") << "FontHeight" << "big" << "12";
        QTest::newRow("font height below 1 keeps default") << "FontHeight" << "-3" << "12";
        QTest::newRow("font height too large keeps default") << "FontHeight" << "70000" << "12";
        QTest::newRow("font height half to even") << "FontHeight" << "12.5" << "12";
        QTest::newRow("syntax colour above one") << "SyntaxColor" << "5" << "1";
        QTest::newRow("syntax colour off") << "SyntaxColor" << " 0" << "0";
        QTest::newRow("tab size with blank") << "TabSize" << " 8" << "8";
        QTest::newRow("bold TRUE") << "FontBold" << "TRUE" << "true";
        QTest::newRow("bold true") << "FontBold" << "true" << "true";
        QTest::newRow("bold -1") << "FontBold" << "-1" << "true";
        QTest::newRow("bold 0") << "FontBold" << "0" << "false";
        QTest::newRow("bold yes keeps false") << "FontBold" << "yes" << "false";
        QTest::newRow("colour red") << "CommentColor" << "255" << "255";
        QTest::newRow("colour garbage reads 0") << "CommentColor" << "x" << "0";
        QTest::newRow("quit query garbage keeps default") << "QuitQuery" << "maybe" << "true";
    }
    void readRules()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        FontHeight = 12;
        FontBold = false;
        QuitQuery = true;
        Store(key, stored);
        ReadOptions();
        QString actual;
        if (key == "FontHeight") actual = QString::number(FontHeight);
        else if (key == "SyntaxColor") actual = QString::number(SyntaxColor);
        else if (key == "TabSize") actual = QString::number(TabSize);
        else if (key == "FontBold") actual = FontBold ? "true" : "false";
        else if (key == "QuitQuery") actual = QuitQuery ? "true" : "false";
        else actual = QString::number(CommentColor);
        QCOMPARE(actual, expected);
    }

    void missingColourKeysFollowDefaults()
    {
        Store("BranchColor", "255");
        ReadOptions();
        QCOMPARE(BranchColor, 255L);
        QCOMPARE(NumberColor, 25700L);
    }

    void saveWritesEveryKeyInItsForm()
    {
        ReadOptions();
        FontHeight = 14;
        SyntaxColor = 1;
        FontBold = true;
        RecentFiles.fill("untitled");
        RecentFiles[0] = "/tmp/a.bas";
        QVERIFY(SaveSettings());
        ReloadSettings();
        const QVector<QPair<QString, QString>> expected = {
            {"FontHeight", " 14"}, {"SyntaxColor", " 1"},   {"FontBold", "True"},     {"FontName", "Courier New"},
            {"TabSize", "4"},      {"QuitQuery", "True"},   {"OpenFileOn", "False"},  {"LastDir", "app.path"},
            {"HotKey", "none"},    {"User10", "none"},      {"EvPath", "no path"},    {"CommentColor", "25600"},
            {"MRU1", "/tmp/a.bas"}, {"MRU12", "untitled"},  {"SideToolbarOn", "True"}, {"LineNums", "True"}};
        for (const auto& [key, value] : expected)
            QCOMPARE(Stored(key), value);
        // Placement keys belong to the main window, not to this writer.
        QCOMPARE(Stored("MainLeft"), QString("<missing>"));
    }

    void roundTripKeepsValues()
    {
        ReadOptions();
        FontHeight = 9;
        TabSize = 7;
        AddComments = true;
        KeywordColor = RGBValue(1, 2, 3);
        QVERIFY(SaveSettings());
        FontHeight = TabSize = 0;
        AddComments = false;
        KeywordColor = 0;
        ReloadSettings();
        ReadOptions();
        QCOMPARE(FontHeight, 9);
        QCOMPARE(TabSize, 7);
        QVERIFY(AddComments);
        QCOMPARE(KeywordColor, RGBValue(1, 2, 3));
    }

    // A damaged file is written over: no failure. One that cannot be read is named.
    void saveOverAFileThatIsNoStore_data()
    {
        QTest::addColumn<QByteArray>("content");  // empty: a folder in the file's place
        QTest::addColumn<bool>("saved");
        QTest::newRow("binary with NUL bytes")
            << QByteArray("\x00\x01\xff\xfeMZ\x00\x00[Settings\x00]\r\nFontHeight=\x00\x00\x90", 35) << true;
        QTest::newRow("truncated") << QByteArray("[Settings]\r\nFontName=Courier New\r\nFontHei") << true;
        QTest::newRow("open section") << QByteArray("[Sett") << true;
        QTest::newRow("cannot be read") << QByteArray() << false;
    }
    void saveOverAFileThatIsNoStore()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, saved);
        const QString path = SettingsFilePath(AppTitle);
        ReloadSettings();
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile::remove(path);
        if (content.isEmpty()) {
            QVERIFY(QDir().mkdir(path));
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(content) == content.size());
        }
        ReadOptions();
        FontHeight = 17;
        QString error;
        const bool ok = SaveSettings(&error);
        if (content.isEmpty())
            QVERIFY(QDir().rmdir(path));
        QCOMPARE(ok, saved);
        if (saved) {
            QCOMPARE(error, QString());
            ReloadSettings();
            QCOMPARE(Stored("FontHeight"), QString(" 17"));
        } else {
            QVERIFY2(error.startsWith("The settings file " + QDir::toNativeSeparators(path) + " could not be read: ") &&
                         error.endsWith("it is a folder."),
                     qPrintable(error));
        }
    }

    void numberHelpers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("blank") << "" << 0.0;
        QTest::newRow("leading blanks") << "   42" << 42.0;
        QTest::newRow("negative") << "-3.5x" << -3.5;
        QTest::newRow("exponent") << "1e3" << 1000.0;
        QTest::newRow("exponent without digits") << "2e" << 2.0;
        QTest::newRow("fraction only") << ".5" << 0.5;
        QTest::newRow("word") << "abc" << 0.0;
    }
    void numberHelpers()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(LeadingNumber(text), value);
    }
};

QM_TEST_MAIN(tst_Settings)
#include "tst_Settings.moc"
