// The settings store and the options value: the defaults of a fresh store, the text forms written,
// the read rules, a round trip and applying an edited copy.
#include "TestEnv.h"

#include "core/Globals.h"
#include "core/RecentFiles.h"
#include "core/Settings.h"
#include "core/Options.h"
#include "platform/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace qm;

// Every test works on the one store and the global CurrentOptions that the program shares, so
// init() rebuilds an empty store before each test function and no test depends on what an earlier
// one left behind.
class tst_Settings : public QObject {
    Q_OBJECT

    static void Store(const QString& key, const QString& value) { SaveSetting(AppTitle, SettingsSection, key, value); }
    // The "<missing>" default tells a key that was never written apart from one written as an
    // empty string.
    static QString Stored(const QString& key) { return GetSetting(AppTitle, SettingsSection, key, "<missing>"); }
    static void FreshStore()
    {
        // After the first reload, the file is removed and the store reloaded again, so the test
        // starts from a store with no keys at all, the same as a first start.
        static_cast<void>(ReloadSettings());  // an earlier test's store may have been no file to write
        QFile::remove(SettingsFilePath(AppTitle));
        QVERIFY(ReloadSettings());
    }

private slots:
    void init() { FreshStore(); }

    void freshStoreGivesDefaults()
    {
        // Both fields are set away from their defaults before the read, so the comparison shows
        // that ReadOptions sets every field again rather than keeping what was in memory.
        CurrentOptions.FontBold = true;
        CurrentOptions.TabSize = 0;
        ReadOptions();
        const Options& o = CurrentOptions;
        QCOMPARE(o, DefaultOptions());
        QCOMPARE(o.FontName, QString("Courier New"));
        QCOMPARE(o.FontHeight, 12);
        QCOMPARE(o.FontBold, false);
        QCOMPARE(o.TabSize, 4);
        QCOMPARE(o.SyntaxColor, 1);
        // ShowTips is a global kept beside the options rather than a field of them, but it is read
        // by the same call.
        QVERIFY(o.LineNums && o.HighlightOn && o.IndentGuidesOn && o.AutoIndent && o.QuitQuery && ShowTips);
        QVERIFY(!o.OpenFileOn && !o.NewFileOn && !o.AddComments && !o.UpdateSave);
        QCOMPARE(o.EvPath, QString("no path"));
        QCOMPARE(o.EvRuntimePath, QString("no path"));
        // Entries 1 and 10 of UserApps are checked, both defaulting to "none".
        QCOMPARE(UserApps[1], QString("none"));
        QCOMPARE(UserApps[10], QString("none"));
        QCOMPARE(o.CommentColor, 25600L);
        QCOMPARE(o.KeywordColor, 13107200L);
        QCOMPARE(o.HighlightColor, 13168895L);
        // The text colours have no fixed default: they follow the active palette, so the expected
        // value is taken from the running application.
        QCOMPARE(o.TextColor, RGBOf(QApplication::palette().color(QPalette::Active, QPalette::Text)));
        QCOMPARE(o.TextBackColor, RGBOf(QApplication::palette().color(QPalette::Active, QPalette::Base)));
    }

    // Every number the store's rules read is taken as it stands; what cannot be read leaves the
    // option as it is before the read: 0 or False, the save question on.
    void readRules_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");  // the global afterwards, as text
        // The first rows show the leading-number rule: blanks before the digits are skipped and
        // text after them is ignored, so " 14" reads 14 and "16pt" reads 16.
        QTest::newRow("font height with blank") << "FontHeight" << " 14" << "14";
        QTest::newRow("font height trailing text") << "FontHeight" << "16pt" << "16";
        QTest::newRow("font height not a number reads 0") << "FontHeight" << "big" << "0";
        QTest::newRow("font height negative") << "FontHeight" << "-3" << "-3";
        QTest::newRow("font height large") << "FontHeight" << "1000" << "1000";
        // A value that does not fit in 16 bits is not cut down; the read fails and the field is
        // left at 0.
        QTest::newRow("font height past 16 bits stays 0") << "FontHeight" << "70000" << "0";
        // Halves round to the even neighbour, so 12.5 gives 12 where 13.5 would give 14.
        QTest::newRow("font height half to even") << "FontHeight" << "12.5" << "12";
        // SyntaxColor is capped only from above: 5 becomes 1, while 0 and -3 are kept as they
        // stand.
        QTest::newRow("syntax colour above one") << "SyntaxColor" << "5" << "1";
        QTest::newRow("syntax colour off") << "SyntaxColor" << " 0" << "0";
        QTest::newRow("syntax colour negative") << "SyntaxColor" << "-3" << "-3";
        QTest::newRow("tab size with blank") << "TabSize" << " 8" << "8";
        QTest::newRow("tab size above the dialog's") << "TabSize" << "20" << "20";
        QTest::newRow("tab size zero") << "TabSize" << "0" << "0";
        QTest::newRow("tab size negative") << "TabSize" << "-7" << "-7";
        // This is the 32-bit counterpart of the font-height row: 3000000000 does not fit, so the
        // tab size is left at 0.
        QTest::newRow("tab size past 32 bits stays 0") << "TabSize" << "3000000000" << "0";
        QTest::newRow("colour red") << "CommentColor" << "255" << "255";
        QTest::newRow("colour above white") << "CommentColor" << "16777216" << "16777216";
        QTest::newRow("colour negative") << "CommentColor" << "-1" << "-1";
        QTest::newRow("colour garbage reads 0") << "CommentColor" << "x" << "0";
        // Unlike font height and tab size, a colour too large for 32 bits keeps its default of
        // 25600 instead of becoming 0.
        QTest::newRow("colour past 32 bits keeps default") << "CommentColor" << "99999999999" << "25600";
        QTest::newRow("bold TRUE") << "FontBold" << "TRUE" << "true";
        QTest::newRow("bold true") << "FontBold" << "true" << "true";
        // The words TRUE and true and the number -1 all read as true; any other word, such as
        // "yes", reads as false.
        QTest::newRow("bold -1") << "FontBold" << "-1" << "true";
        QTest::newRow("bold 0") << "FontBold" << "0" << "false";
        QTest::newRow("bold yes stays false") << "FontBold" << "yes" << "false";
        // AutoIndent defaults to on, yet a word that cannot be read turns it off, while QuitQuery
        // in the next row stays on.
        QTest::newRow("auto indent garbage stays false") << "AutoIndent" << "maybe" << "false";
        QTest::newRow("quit query garbage stays on") << "QuitQuery" << "maybe" << "true";
    }
    void readRules()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        // The store holds only the one key under test, and FontBold starts true, so a row that
        // expects false proves the read actually wrote that value.
        CurrentOptions = DefaultOptions();
        CurrentOptions.FontBold = true;
        Store(key, stored);
        ReadOptions();
        const Options& o = CurrentOptions;
        QString actual;
        // Each key is mapped to its field as text; any key not named here falls through to
        // CommentColor, so every colour row must use that key.
        if (key == "FontHeight") actual = QString::number(o.FontHeight);
        else if (key == "SyntaxColor") actual = QString::number(o.SyntaxColor);
        else if (key == "TabSize") actual = QString::number(o.TabSize);
        else if (key == "FontBold") actual = o.FontBold ? "true" : "false";
        else if (key == "AutoIndent") actual = o.AutoIndent ? "true" : "false";
        else if (key == "QuitQuery") actual = o.QuitQuery ? "true" : "false";
        else actual = QString::number(o.CommentColor);
        QCOMPARE(actual, expected);
    }

    // Numbers beyond what the options dialog offers are written back as they were read.
    void numbersAreWrittenBackAsRead()
    {
        // The values lie outside the ranges the dialog offers and include a leading blank and a
        // negative colour; the checks compare exact text, so each must come back byte for byte.
        const QVector<QPair<QString, QString>> stored = {
            {"TabSize", "20"}, {"FontHeight", " 1000"}, {"SyntaxColor", "-3"}, {"CommentColor", "16777216"}, {"TextColor", "-5"}};
        for (const auto& [key, value] : stored)
            Store(key, value);
        ReadOptions();
        // The store is saved and then reloaded, so the values are checked after they have passed
        // through the file.
        QVERIFY(SaveSettings());
        QVERIFY(ReloadSettings());
        for (const auto& [key, value] : stored)
            QCOMPARE(Stored(key), value);
    }

    void missingColourKeysFollowDefaults()
    {
        // Only BranchColor is stored; NumberColor is absent from the store, so it takes its
        // default of 25700.
        Store("BranchColor", "255");
        ReadOptions();
        QCOMPARE(CurrentOptions.BranchColor, 255L);
        QCOMPARE(CurrentOptions.NumberColor, 25700L);
    }

    void saveWritesEveryKeyInItsForm()
    {
        ReadOptions();
        CurrentOptions.FontHeight = 14;
        CurrentOptions.SyntaxColor = 1;
        CurrentOptions.FontBold = true;
        // Adding a path to a local list writes the MRU keys into the store, which shows that the
        // whole list is written from the store even though this list is not the main window's.
        RecentFileList recent;
        recent.Add("/tmp/a.bas");
        QVERIFY(SaveSettings());
        QVERIFY(ReloadSettings());
        // FontHeight and SyntaxColor are written with a leading blank while TabSize is not;
        // booleans are written as True or False; unused recent places are written as "untitled".
        const QVector<QPair<QString, QString>> expected = {
            {"FontHeight", " 14"}, {"SyntaxColor", " 1"},   {"FontBold", "True"},     {"FontName", "Courier New"},
            {"TabSize", "4"},      {"QuitQuery", "True"},   {"OpenFileOn", "False"},
            {"HotKey", "none"},    {"User10", "none"},      {"EvPath", "no path"},    {"CommentColor", "25600"},
            {"MRU1", "/tmp/a.bas"}, {"MRU12", "untitled"},  {"ShowTips", "True"},     {"LineNums", "True"}};
        for (const auto& [key, value] : expected)
            QCOMPARE(Stored(key), value);
        // Placement keys belong to the main window, not to this writer.
        QCOMPARE(Stored("MainLeft"), QString("<missing>"));
    }

    void roundTripKeepsEveryOption()
    {
        // Every option away from its default, so a key that is not written or not read shows.
        Options o;
        o.EvPath = "/opt/ev/zudadiv.exe";
        o.EvHelpPath = "/opt/ev/zudadiv.chm";
        o.OptionalHelpPath = "/opt/help/extra.chm";
        o.EvTessaformPath = "/opt/ev/tessaform.tkn";
        o.EvRuntimePath = "/opt/ev/run.exe";
        o.FontName = "DejaVu Sans Mono";
        o.FontHeight = 9;
        o.FontBold = true;
        o.TabSize = 7;
        o.SyntaxColor = 0;
        o.AutoIndent = o.LineNums = o.HighlightOn = o.IndentGuidesOn = o.QuitQuery = false;
        o.OpenFileOn = o.NewFileOn = o.AddComments = o.UpdateSave = true;
        // Each colour gets its own red component, counting from 1, so two keys that were swapped
        // or read into the wrong field would show. KeywordColor is third in the list, which is why
        // it carries red 3 below.
        long shade = 1;
        for (long* c : {&o.CommentColor, &o.BranchColor, &o.KeywordColor, &o.QuoteColor, &o.HighlightColor,
                        &o.NumberColor, &o.HandleColor, &o.CommentBackColor, &o.TextColor, &o.TextBackColor})
            *c = RGBValue(int(shade++), 2, 3);
        // WriteOptions only puts the values into the store; FlushSettings writes them to the file,
        // and ReadOptionsFrom then reads them back on top of a defaults value.
        WriteOptions(o);
        QVERIFY(FlushSettings());
        QVERIFY(ReloadSettings());
        QCOMPARE(ReadOptionsFrom(DefaultOptions()), o);
        // The leading blank is written for 0 as well, giving " 0".
        QCOMPARE(Stored("SyntaxColor"), QString(" 0"));
        QCOMPARE(Stored("KeywordColor"), QString::number(RGBValue(3, 2, 3)));
    }

    void applyTakesOnlyPathsOfExistingFiles()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("run.exe");
        QFile(file).open(QIODevice::WriteOnly);
        CurrentOptions = DefaultOptions();
        // The old EvPath names a file that does not exist; it is still kept, because a path is
        // checked only when it is being applied.
        CurrentOptions.EvPath = dir.filePath("old.exe");
        Options edited = CurrentOptions;
        edited.EvRuntimePath = file;
        // A path to a file that is gone, or to a folder, is not taken: the field keeps its earlier
        // value. Here that is old.exe for EvPath and the default "no path" for EvHelpPath. Other
        // fields, such as the tab size, are applied as given.
        edited.EvPath = dir.filePath("gone.exe");
        edited.EvHelpPath = dir.path();  // a folder
        edited.TabSize = 2;
        QVERIFY(ApplyOptions(edited));
        QCOMPARE(CurrentOptions.EvRuntimePath, file);
        QCOMPARE(CurrentOptions.EvPath, dir.filePath("old.exe"));
        QCOMPARE(CurrentOptions.EvHelpPath, QString("no path"));
        QCOMPARE(CurrentOptions.TabSize, 2);
        // Reloading shows that ApplyOptions also saved the values it took to the file.
        QVERIFY(ReloadSettings());
        QCOMPARE(Stored("EvRuntimePath"), file);
        QCOMPARE(Stored("EvPath"), dir.filePath("old.exe"));
        QCOMPARE(Stored("TabSize"), QString("2"));
    }

    // A damaged file is written over: no failure. One that cannot be read is named.
    void saveOverAFileThatIsNoStore_data()
    {
        QTest::addColumn<QByteArray>("content");  // empty: a folder in the file's place
        QTest::addColumn<bool>("saved");
        // The length is given explicitly because the data holds NUL bytes, which would otherwise
        // end the string literal early.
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
        // The reload comes first, so the store does not still hold whatever the previous row left
        // in the file's place.
        QVERIFY(ReloadSettings());
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile::remove(path);
        if (content.isEmpty()) {
            QVERIFY(QDir().mkdir(path));
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(content) == content.size());
        }
        ReadOptions();
        CurrentOptions.FontHeight = 17;
        const FileResult<> result = SaveSettings();
        const bool ok = bool(result);
        const QString& error = result.error();
        // The folder is removed before the outcome is compared, because a failed QCOMPARE returns
        // at once and would leave the folder in the way of later tests.
        if (content.isEmpty())
            QVERIFY(QDir().rmdir(path));
        QCOMPARE(ok, saved);
        if (saved) {
            QCOMPARE(error, QString());
            QVERIFY(ReloadSettings());
            QCOMPARE(Stored("FontHeight"), QString(" 17"));
        } else {
            // The error names the file in native separators, followed by the reason; for a folder
            // that reason ends with "it is a folder."
            QVERIFY2(error.startsWith("The settings file " + QDir::toNativeSeparators(path) + " could not be read: ") &&
                         error.endsWith("it is a folder."),
                     qPrintable(error));
        }
    }

    // A file that is no regular file, or far too large, is neither read (a pipe would block the
    // start for ever) nor written over; saving names it.
    void fileThatIsNoStoreToReadIsLeftAlone_data()
    {
        QTest::addColumn<bool>("pipe");
        QTest::newRow("a pipe") << true;
        QTest::newRow("far too large") << false;
    }
    void fileThatIsNoStoreToReadIsLeftAlone()
    {
        QFETCH(bool, pipe);
        const QString path = SettingsFilePath(AppTitle);
        // The size is 2 to the power 26, that is 67108864 bytes (64 MiB), which the store treats
        // as too large to read. The resize leaves the file sparse, so it takes almost no disk
        // space.
        const qint64 size = qint64(1) << 26;
        QVERIFY(ReloadSettings());
        QFile::remove(path);
        if (pipe) {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(size));  // sparse
        }
        // The reload still succeeds; the file is simply not read, and a TabSize of 4 shows that
        // the defaults were used.
        QVERIFY(ReloadSettings());
        ReadOptions();
        QCOMPARE(CurrentOptions.TabSize, 4);
        const FileResult<> result = SaveSettings();
        QVERIFY(!result);
        const QString& error = result.error();
        QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
        const QFileInfo after(path);
        // Neither file was replaced: the pipe is still not a regular file, and the large file
        // keeps its size.
        QCOMPARE(after.isFile(), !pipe);
        if (!pipe)
            QCOMPARE(after.size(), size);
        QVERIFY(QFile::remove(path));
    }

    // The file is written as the settings class itself writes it: what it held stays, in that class's forms.
    void keepsTheFileFormat_data()
    {
        QTest::addColumn<QByteArray>("content");
        // An empty content means no file exists yet, and both files are created by the writes
        // alone.
        QTest::newRow("no file yet") << QByteArray();
        QTest::newRow("sections out of order")
            << QByteArray("[Zeta]\nb=1\n\n[Settings]\nTabSize=4\nFontHeight=9\n\n[Alpha]\na=2\n");
        QTest::newRow("general keys and quoted values")
            << QByteArray("[General]\ntop=1\n\n[Settings]\nLastDir=\"/a b/c, d\"\nMRU1=/x/\\xe9t\\xe9.bas\n");
    }
    void keepsTheFileFormat()
    {
        QFETCH(QByteArray, content);
        const QString path = SettingsFilePath(AppTitle);
        QTemporaryDir dir;
        const QString expected = dir.filePath("expected.ini");
        if (!content.isEmpty()) {
            // The same content goes into both the store's file and a second file; the second file
            // then gets the same values written through QSettings, so the two files must come out
            // byte for byte the same.
            for (const QString& file : {path, expected}) {
                QFile f(file);
                QVERIFY(f.open(QIODevice::WriteOnly) && f.write(content) == content.size());
            }
        }
        QVERIFY(ReloadSettings());
        // The new key contains a space, and its value has a comma, a semicolon, an equals sign,
        // quotes and a non-ASCII letter, to test how QSettings escapes them.
        const QVector<QPair<QString, QString>> given = {{"FontHeight", " 17"}, {"New Key", "a, b; c=d \"q\" \u00e9"}};
        {
            // QSettings writes its file when it is destroyed, so the inner scope makes sure the
            // expected file is complete before it is read.
            QSettings written(expected, QSettings::IniFormat);
            for (const auto& [key, value] : given) {
                Store(key, value);
                written.setValue(SettingsSection + "/" + key, value);
            }
        }
        QVERIFY(FlushSettings());
        QFile f(path), e(expected);
        QVERIFY(f.open(QIODevice::ReadOnly) && e.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), e.readAll());
    }

    // A settings file that is a link to something other than a regular file (here a socket) is
    // never replaced: the write is refused, naming the file.
    void refusesALinkToASocket()
    {
        const QString path = SettingsFilePath(AppTitle);
        QTemporaryDir dir;
        const QString socket = dir.filePath("socket");
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, QFile::encodeName(socket).constData(), sizeof address.sun_path);
        // Binding the Unix socket creates the socket's file in the temporary folder; the settings
        // path is then made a symbolic link to it. FreshStore has already removed the settings
        // file, so the link can be created.
        QCOMPARE(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        QVERIFY(QFile::link(socket, path));
        QVERIFY(ReloadSettings());
        // A value is stored so that the flush has something to write through the link.
        Store("ShowTips", "True");
        const FileResult<> result = FlushSettings();
        const bool ok = bool(result);
        const QString& error = result.error();
        // The link is removed and the socket closed before any check, so a failed check leaves
        // nothing behind for later tests.
        QVERIFY(QFile::remove(path));
        ::close(fd);
        QVERIFY(!ok);
        // Refused as it is read (no regular file) or as it is written (what the link leads to).
        QVERIFY2(error.contains(QDir::toNativeSeparators(socket) + ", which is a socket") ||
                     error.contains(QDir::toNativeSeparators(path) + " is not a regular file"),
                 qPrintable(error));
        // lstat looks at the socket itself rather than following a link, and shows it is still a
        // socket, so the write did not replace it.
        struct stat st {};
        QVERIFY(::lstat(QFile::encodeName(socket).constData(), &st) == 0 && S_ISSOCK(st.st_mode));
        static_cast<void>(ReloadSettings());  // the values given to a store that is no file go
    }

    void numberHelpers_data()
    {
        // LeadingNumber reads the longest number at the start of the text: blank text or a word
        // gives 0, and an "e" with no digits after it is left out, so "2e" reads 2.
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
