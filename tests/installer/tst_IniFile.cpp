// The profile-file rules: reading with defaults, trimming, quotes and the reader's buffer, a key at
// a time or a section at once; writing in place, at the end of a section, as a new section or in
// place of every section of a name, keeping every other line; and refusing what would break the
// file's lines.
#include "installer/IniFile.h"

#include <QTest>

using namespace qm;

namespace {
// Converts the QString test data into the std::string that IniFile takes.
std::string S(const QString& s)
{
    return s.toStdString();
}
} // namespace

class tst_IniFile : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a file text, what to look up, the reader's buffer size and the expected
    // value; "..." is the default passed to Get.
    void get_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("buffer");
        QTest::addColumn<QString>("value");
        const QString setup = "[Setup]\r\nExeName=game.exe\r\n";
        QTest::newRow("plain") << setup << "Setup" << "ExeName" << 250 << "game.exe";
        QTest::newRow("names without regard to case") << setup << "SETUP" << "exename" << 250 << "game.exe";
        // Blanks and tabs around section names, keys and values are dropped before matching.
        QTest::newRow("blanks around names and value") << " [ Setup ] \r\n  ExeName =  game.exe \t\r\n" << "Setup" << "ExeName" << 250 << "game.exe";
        QTest::newRow("LF line ends") << "[a]\nk=v\n[b]\nk=w" << "b" << "k" << 250 << "w";
        // A pair of matching quotes is removed, and the blanks inside it are kept.
        QTest::newRow("double quotes") << "[a]\nk=\" v \"\n" << "a" << "k" << 250 << " v ";
        QTest::newRow("single quotes") << "[a]\nk='v'\n" << "a" << "k" << 250 << "v";
        // A quote without its partner stays part of the value.
        QTest::newRow("unmatched quote") << "[a]\nk=\"v\n" << "a" << "k" << 250 << "\"v";
        QTest::newRow("empty value") << "[a]\nk=\n" << "a" << "k" << 250 << "";
        // A key repeated in one section reads as its first occurrence.
        QTest::newRow("first of two") << "[a]\nk=1\nk=2\n" << "a" << "k" << 250 << "1";
        QTest::newRow("equals in value") << "[a]\nk=x=y\n" << "a" << "k" << 250 << "x=y";
        QTest::newRow("missing key") << setup << "Setup" << "Icon" << 250 << "...";
        QTest::newRow("missing section") << setup << "Files" << "ExeName" << 250 << "...";
        // A key is looked up only within its own section's lines, up to the next header.
        QTest::newRow("key of another section") << "[a]\nk=1\n[b]\n" << "b" << "k" << 250 << "...";
        // Lines before the first header belong to no section.
        QTest::newRow("before any section") << "k=1\n[a]\n" << "a" << "k" << 250 << "...";
        QTest::newRow("line without equals") << "[a]\nk\n" << "a" << "k" << 250 << "...";
        // A buffer of 250 holds 249 characters plus the end mark, so 249 fits whole and 300 is cut
        // to 249.
        QTest::newRow("filling the buffer") << "[a]\nk=" + QString(249, 'x') << "a" << "k" << 250 << QString(249, 'x');
        QTest::newRow("cut to the buffer") << "[a]\nk=" + QString(300, 'x') << "a" << "k" << 250 << QString(249, 'x');
        // The default is cut to the buffer as well: a buffer of 3 leaves "..".
        QTest::newRow("default cut too") << "" << "a" << "k" << 3 << "..";
    }
    void get()
    {
        QFETCH(QString, text);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(int, buffer);
        QFETCH(QString, value);
        QCOMPARE(QString::fromStdString(IniFile(S(text)).Get(S(section), S(key), "...", std::size_t(buffer))), value);
    }

    // Each row gives a text, the key to set, its value and the whole text expected afterwards;
    // every written line ends in CR LF.
    void set_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("written");
        QTest::newRow("new file") << "" << "Setup" << "ExeName" << "a b.exe" << "[Setup]\r\nExeName=a b.exe\r\n";
        // The key keeps its spelling from the file, its blanks go, and the section is matched
        // regardless of case.
        QTest::newRow("replaced in place") << "[s]\r\n KEY = old\r\nother=1\r\n" << "S" << "key" << "new"
                                           << "[s]\r\nKEY=new\r\nother=1\r\n";
        // A new key goes after the last non-blank line of its section, ahead of the blank line
        // that parts it from the next.
        QTest::newRow("end of its section") << "[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n" << "A" << "z" << "3"
                                            << "[a]\r\nx=1\r\nz=3\r\n\r\n[b]\r\ny=2\r\n";
        QTest::newRow("empty section") << "[a]\r\n\r\n[b]\r\n" << "a" << "k" << "v" << "[a]\r\nk=v\r\n\r\n[b]\r\n";
        // A new section is added at the end, once the last line has its missing line end.
        QTest::newRow("new section at the end") << "[a]\nx=1" << "b" << "y" << "2" << "[a]\r\nx=1\r\n[b]\r\ny=2\r\n";
        QTest::newRow("other lines kept") << "; note\r\n[a]\r\nodd line\r\n" << "a" << "k" << "v"
                                          << "; note\r\n[a]\r\nodd line\r\nk=v\r\n";
        QTest::newRow("LF line ends made CR LF") << "; note\n[a]\nx=1" << "a" << "k" << "v"
                                                 << "; note\r\n[a]\r\nx=1\r\nk=v\r\n";
        // Where a section name repeats, a key found in a later block is changed there instead of
        // being added to the first block.
        QTest::newRow("key of a repeated section") << "[a]\r\nx=1\r\n[b]\r\n[a]\r\ny=2\r\n" << "a" << "y" << "3"
                                                   << "[a]\r\nx=1\r\n[b]\r\n[a]\r\ny=3\r\n";
        QTest::newRow("brackets and equals in a value") << "" << "a" << "k" << "[x]=y" << "[a]\r\nk=[x]=y\r\n";
        // Values that reading would trim or unquote are written in quotes, so they read back whole.
        QTest::newRow("blank at the end") << "[a]\r\nk=old\r\n" << "a" << "k" << "Space Game " << "[a]\r\nk=\"Space Game \"\r\n";
        QTest::newRow("blanks at the start, new key") << "" << "a" << "k" << " \tv" << "[a]\r\nk=\" \tv\"\r\n";
        QTest::newRow("blanks alone") << "" << "a" << "k" << "   " << "[a]\r\nk=\"   \"\r\n";
        // Reading removes only the outer pair added here, so the value's own quotes survive.
        QTest::newRow("enclosing quotes") << "" << "a" << "k" << "\"q\"" << "[a]\r\nk=\"\"q\"\"\r\n";
        QTest::newRow("enclosing single quotes") << "" << "a" << "k" << "'q'" << "[a]\r\nk=\"'q'\"\r\n";
        // Quotes that do not enclose the whole value need no extra pair.
        QTest::newRow("quotes inside") << "" << "a" << "k" << "say \"hi\"" << "[a]\r\nk=say \"hi\"\r\n";
    }
    void set()
    {
        QFETCH(QString, text);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, written);
        IniFile ini(S(text));
        QVERIFY(ini.Set(S(section), S(key), S(value)));
        QCOMPARE(QString::fromStdString(ini.Text()), written);
        // Reading the written text gives the value back unchanged, so each row also checks the
        // round trip.
        QCOMPARE(QString::fromStdString(IniFile(ini.Text()).Get(S(section), S(key), "...", 250)), value);
    }

    // A section read in one pass gives each key's value as Get does.
    void section()
    {
        // K and k are one key in section a, so the first one, 1, wins. The repeated section A adds
        // y, whose 300 characters are cut to the buffer, and x is trimmed and unquoted.
        const IniFile ini(std::string("[a]\r\nK=1\r\nk=2\r\n x = \"q\" \r\n[b]\r\nk=3\r\n[A]\r\ny=") + std::string(300, 'v'));
        const auto values = ini.Section("a", 250);
        // Three keys result, k, x and y, each stored in lower case.
        QCOMPARE(values.size(), std::size_t(3));
        for (const char* key : {"K", "x", "y"})
            QCOMPARE(values.at(QByteArray(key).toLower().toStdString()), ini.Get("a", key, "...", 250));
        // An absent section gives an empty map.
        QVERIFY(ini.Section("c", 250).empty());
    }

    // Every section of the name goes with its lines, wherever it stood; the new one comes last.
    void replaceSection()
    {
        // Both [r] and [ R ] match R. The comment inside [r] goes with that section, while the
        // note before the first header stays.
        IniFile ini("; note\r\n[r]\r\nFile1=victim.dll\r\n; theirs\r\n[s]\r\nk=v\r\n[ R ]\r\nFile2=other.dll\r\n");
        QVERIFY(ini.ReplaceSection("R", {{"Mark", "yes"}, {"File1", "a.dll"}, {"Folder", "C:\\Space Game "}}));
        // The new section is named as given and written last, and a value ending in a blank is
        // quoted.
        QCOMPARE(ini.Text(), "; note\r\n[s]\r\nk=v\r\n[R]\r\nMark=yes\r\nFile1=a.dll\r\nFolder=\"C:\\Space Game \"\r\n");
        QCOMPARE(ini.Get("R", "Folder", "...", 250), "C:\\Space Game ");
        const std::string before = ini.Text();
        // A value that would start a new line or section is refused, as is a section name with a
        // bracket, and neither attempt changes the text.
        QVERIFY(!ini.ReplaceSection("R", {{"File1", "a.dll\r\n[s]"}}));
        QVERIFY(!ini.ReplaceSection("R]", {}));
        QCOMPARE(ini.Text(), before);
    }

    // Each row, if written, would add or split lines or leave a name empty.
    void refused_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("CR LF in value") << "a" << "k" << "one\r\n[b]\r\nk=two";
        QTest::newRow("LF in value") << "a" << "k" << "one\nk=two";
        QTest::newRow("NUL in value") << "a" << "k" << QString("x") + QChar(0) + "y";
        QTest::newRow("equals in key") << "a" << "k=x" << "v";
        QTest::newRow("key opening a section") << "a" << "[b]" << "v";
        QTest::newRow("bracket in section") << "a]b" << "k" << "v";
        // A key made only of blanks is empty once trimmed.
        QTest::newRow("empty key") << "a" << " " << "v";
        QTest::newRow("empty section") << "" << "k" << "v";
    }
    void refused()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        const std::string before = "[a]\r\nk=old\r\n";
        IniFile ini(before);
        // Set reports failure and leaves the file's text as it was.
        QVERIFY(!ini.Set(S(section), S(key), S(value)));
        QCOMPARE(ini.Text(), before);
    }
};

// Runs the tests without creating a GUI application.
QTEST_GUILESS_MAIN(tst_IniFile)
#include "tst_IniFile.moc"
