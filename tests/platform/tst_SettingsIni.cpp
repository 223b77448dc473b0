// The settings store's INI reader and writer against the settings class: the reader finds the
// values that class finds, what the writer writes reads back through that class as given, and it
// writes the very bytes that class writes for the same content.
#include "TestEnv.h"
#include "platform/SettingsIni.h"

#include <QDate>
#include <QRect>
#include <QSettings>

using namespace qm;

namespace {

using Values = QVector<QPair<QString, QVariant>>;

// The bytes the settings class writes for the file `before` with `given` set in it.
QByteArray WrittenBySettingsClass(const QByteArray& before, const Values& given)
{
    // The folder and everything in it are removed when this function returns, so each call starts
    // from a folder of its own.
    QTemporaryDir dir;
    const QString path = dir.filePath("store.ini");
    // A null `before` stands for no file at all, so nothing is written first; an empty but
    // non-null array writes an empty file. When the write fails, the marker text is returned so
    // that the byte comparison fails visibly.
    if (!before.isNull() && !test::WriteFile(path, before))
        return "<unwritable>";
    {
        QSettings settings(path, QSettings::IniFormat);
        for (const auto& [key, value] : given)
            settings.setValue(key, value);
    }
    return test::ReadFile(path);
}

QByteArray WrittenByUs(const QByteArray& before, const Values& given)
{
    // Our side gets the same starting bytes, null for no file. It sets the values in the given
    // order, so a later entry for the same key replaces an earlier one, and then it writes the
    // whole content in one go.
    IniContent content = ReadIni(before);
    for (const auto& [key, value] : given)
        content[key] = value;
    return WriteIni(content);
}

} // namespace

// The settings class is the yardstick for three checks: single values written alone, existing
// files rewritten, and existing files read. The last two share one row table.
class tst_SettingsIni : public QObject {
    Q_OBJECT

private slots:
    // Awkward names and values, each written alone into a new file.
    void valuesReadBackAndMatchTheSettingsClass_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("plain") << "Settings/TabSize" << QVariant("4");
        QTest::newRow("empty") << "Settings/MRU1" << QVariant("");
        QTest::newRow("blanks around") << "Settings/FontHeight" << QVariant(" 17 ");
        QTest::newRow("list marks") << "Settings/New Key" << QVariant("a, b; c=d \"q\" \u00e9");
        QTest::newRow("backslashes") << "Settings/LastDir" << QVariant("C:\\a\\b\\");
        // The literal is split so that the hex escapes stop at \x01 and \x7f; otherwise the
        // following letters a and b would be read as further hex digits.
        QTest::newRow("control characters") << "Settings/x" << QVariant(QString("tab\there\r\nnext\x01" "a\x7f" "b"));
        QTest::newRow("beyond the first plane") << "Settings/emoji" << QVariant(QString::fromUtf8("\xf0\x9f\x98\x80 \xe2\x82\xac"));
        QTest::newRow("at sign") << "Settings/at" << QVariant("@home");
        QTest::newRow("two at signs") << "Settings/at2" << QVariant("@@x");
        QTest::newRow("looks like bytes") << "Settings/bytes" << QVariant("@ByteArray(x)");
        QTest::newRow("name with slash, blank and accents") << "Settings/a b/c\u00e9\u20ac%" << QVariant("v");
        // A key without a slash belongs to no named section. The next row names a section General,
        // so both cases are checked side by side.
        QTest::newRow("general section") << "TopLevel" << QVariant("1");
        QTest::newRow("section named General") << "General/x" << QVariant("1");
        QTest::newRow("number") << "Settings/n" << QVariant(-42);
        QTest::newRow("truth") << "Settings/b" << QVariant(true);
        QTest::newRow("list") << "Settings/list" << QVariant(QStringList{"a", " b", "c,d", "@e", ""});
        QTest::newRow("empty list") << "Settings/none" << QVariant(QStringList{});
        // The explicit length keeps the leading NUL byte, which the plain constructor would treat
        // as the end of the text.
        QTest::newRow("bytes") << "Settings/raw" << QVariant(QByteArray("\x00\xff=,", 4));
        QTest::newRow("rectangle") << "Settings/rect" << QVariant(QRect(1, -2, 3, 4));
        QTest::newRow("date") << "Settings/date" << QVariant(QDate(2024, 2, 29));
    }
    // Each row is checked three ways: our bytes equal the settings class's bytes, the settings
    // class reads our file back with the value, and our reader agrees with it.
    void valuesReadBackAndMatchTheSettingsClass()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        const QByteArray ours = WrittenByUs(QByteArray(), {{key, value}});
        QCOMPARE(ours, WrittenBySettingsClass(QByteArray(), {{key, value}}));

        QTemporaryDir dir;
        const QString path = dir.filePath("ours.ini");
        QVERIFY(test::WriteFile(path, ours));
        const QSettings settings(path, QSettings::IniFormat);
        // Exactly one key must come back, so the writer adds no stray entries.
        QCOMPARE(settings.allKeys(), QStringList{key});
        const QVariant back = settings.value(key);
        // A string list is compared element by element. Every other kind is compared by its text
        // form, whatever type the read gives back.
        if (value.typeId() == QMetaType::QStringList)
            QCOMPARE(back.toStringList(), value.toStringList());
        else
            QCOMPARE(back.toString(), value.toString());
        // Our reader is held to the same text that the settings class read from our own bytes.
        QCOMPARE(ReadIni(ours).at(key).toString(), back.toString());
    }

    // An existing file rewritten with values set in it: what it held stays, in the order and forms
    // the settings class gives it.
    void rewritingMatchesTheSettingsClass_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        const QString k = "Settings/FontHeight";
        QTest::newRow("no file") << QByteArray() << k << " 17";
        QTest::newRow("sections out of order")
            << QByteArray("[Zeta]\nb=1\n\n[Settings]\nTabSize=4\nFontHeight=9\n\n[Alpha]\na=2\n") << k << "17";
        QTest::newRow("keys out of order")
            << QByteArray("[Settings]\nZ=1\nB=2\n") << "Settings/New Key" << "x";
        QTest::newRow("a new section") << QByteArray("[Zeta]\nb=1\n[Alpha]\na=2\n") << "Mid/k" << "v";
        QTest::newRow("section met twice")
            << QByteArray("[A]\nx=1\n[B]\ny=2\n[A]\nz=3\nx=4\n") << "B/y" << "5";
        QTest::newRow("empty first section") << QByteArray("[Empty]\n[B]\ny=2\n[Empty]\ne=1\n") << "B/n" << "v";
        QTest::newRow("comments, CR LF and a byte order mark")
            << QByteArray("\xef\xbb\xbf; note\r\n[Settings]\r\n  TabSize = 4 ; tabs\r\nFontName=\"Courier New\"\r\n")
            << k << "9";
        QTest::newRow("continued and quoted lines")
            << QByteArray("[S]\nlong=a\\\nb\nq=\"x\ny\"\nlist=a, \"b, c\" , d\n") << "S/q" << "z";
        QTest::newRow("general keys")
            << QByteArray("top=1\n[General]\nmore=2\n[%General]\ng=3\n") << "top" << "0";
        // The doubled backslashes in the C++ source become single ones in the file, so the file
        // holds the INI escapes themselves.
        QTest::newRow("escapes and at forms")
            << QByteArray("[S]\ne=\\x41\\101\\t\\q \nb=@ByteArray(\\xff\\0)\nr=@Rect(1 2 3 4)\n"
                          "s=@Size(5 6)\np=@Point(7 8)\ni=@Invalid()\nat=@@x\nl=@Size(1 2), x\n")
            << k << "1";
        QTest::newRow("escaped names")
            << QByteArray("[a%20b]\nc%C3%A9%U20AC=1\nsub\\key=2\n[a%20b\\sub]\nkey=3\nk=4\n") << "x/y/z" << "w";
        QTest::newRow("keys differing in case") << QByteArray("[S]\nkey=1\nKey=2\n") << "S/KEY" << "3";
        QTest::newRow("lines without a value")
            << QByteArray("[S\nnothing here\n=empty name\nk=1\n[T] junk\nt=2\n") << "S/k" << "2";
        // The length 35 covers the whole literal, including its embedded NULs; without it the
        // array would end at the first byte.
        QTest::newRow("damaged")
            << QByteArray("\x00\x01\xff\xfeMZ\x00\x00[Settings\x00]\r\nFontHeight=\x00\x00\x90", 35) << k << "1";
    }
    void rewritingMatchesTheSettingsClass()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, key);
        QFETCH(QString, value);
        // Every row also sets a second key with non-ASCII text, so each rewrite changes the file
        // and also adds to the Settings section.
        const Values given = {{key, value}, {"Settings/MRU1", "/x/\u00e9t\u00e9.bas"}};
        QCOMPARE(WrittenByUs(before, given), WrittenBySettingsClass(before, given));
    }

    // The same files read: the same names, each with the same value.
    void readingMatchesTheSettingsClass_data() { rewritingMatchesTheSettingsClass_data(); }
    void readingMatchesTheSettingsClass()
    {
        QFETCH(QByteArray, before);
        QTemporaryDir dir;
        const QString path = dir.filePath("store.ini");
        // A null `before` writes no file. The settings class then reads a missing file, and
        // ReadIni of null must yield no names either.
        QVERIFY(before.isNull() || test::WriteFile(path, before));
        const QSettings settings(path, QSettings::IniFormat);
        // Both name lists are sorted, so only the set of names is compared here, not their order.
        QStringList theirs = settings.allKeys();
        theirs.sort();
        const IniContent ours = ReadIni(before);
        QStringList names;
        for (const auto& [name, value] : ours)
            names << name;
        names.sort();
        QCOMPARE(names, theirs);
        for (const QString& name : theirs) {
            if (name.endsWith('/'))
                continue;  // an empty key: the settings class cannot ask for it by that name
            // Values are compared as QVariants, so their types must agree as well as their text.
            // The failing name is printed.
            QVERIFY2(ours.at(name) == settings.value(name), qPrintable(name));
        }
    }
};

QM_TEST_MAIN(tst_SettingsIni)
#include "tst_SettingsIni.moc"
