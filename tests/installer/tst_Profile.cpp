// Reading and writing the manifest's INI text the way the installer programs do.
#include "installer/Profile.h"

#include <QTest>

using namespace qm;

class tst_Profile : public QObject {
    Q_OBJECT

private slots:
    void readsValues_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // The same manifest serves rows looking for a key in the wrong section, a missing key and
        // a missing section; each reads as "...".
        const QString manifest = "[Setup]\r\nExeTitle=Space Game\r\nExeName=game.exe\r\n[Files]\r\nFile1=game.tkn\r\n";
        QTest::newRow("a key") << manifest << "Setup" << "ExeName" << "game.exe";
        QTest::newRow("names compare without case") << manifest << "setup" << "EXENAME" << "game.exe";
        QTest::newRow("a key of another section") << manifest << "Files" << "ExeName" << "...";
        QTest::newRow("a missing key") << manifest << "Setup" << "Icon" << "...";
        QTest::newRow("a missing section") << manifest << "Shortcuts" << "Desktop" << "...";
        // Blanks around the section name, key and value are dropped, and bare line feeds work as
        // line ends.
        QTest::newRow("blanks around names and value") << " [ Setup ] \n  ExeName = game.exe  \n" << "Setup" << "ExeName"
                                                       << "game.exe";
        QTest::newRow("an empty value") << "[Setup]\r\nExeName=\r\n" << "Setup" << "ExeName" << "";
        // One pair of surrounding double quotes is removed.
        QTest::newRow("a quoted value") << "[Setup]\r\nExeTitle=\"Space Game\"\r\n" << "Setup" << "ExeTitle" << "Space Game";
        // Only the first equals sign splits key from value.
        QTest::newRow("an equals sign in the value") << "[Setup]\r\nExeDescription=a=b\r\n" << "Setup"
                                                     << "ExeDescription" << "a=b";
        // With a key repeated in a section, the first one wins.
        QTest::newRow("the first of two keys") << "[Files]\r\nFile1=a\r\nFile1=b\r\n" << "Files" << "File1" << "a";
        // This text has no line end after the value, which then runs to the end of the text.
        QTest::newRow("249 characters") << "[Setup]\r\nExeDescription=" + QString(249, 'd') << "Setup"
                                        << "ExeDescription" << QString(249, 'd');
        // A value of 255 characters reads back as its first 249.
        QTest::newRow("a longer value cut to 249")
            << "[Setup]\r\nExeDescription=" + QString(255, 'd') + "\r\n" << "Setup" << "ExeDescription" << QString(249, 'd');
    }
    void readsValues()
    {
        QFETCH(QString, text);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        const Profile profile(text.toStdString());
        QCOMPARE(QString::fromStdString(profile.Value(section.toStdString(), key.toStdString())), value);
    }

    void writesValues_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        // An empty text gets the new section and key, each line ending in CR LF.
        QTest::newRow("into an empty file") << "" << "Shortcuts" << "Desktop" << "C:\\d.lnk"
                                            << "[Shortcuts]\r\nDesktop=C:\\d.lnk\r\n";
        QTest::newRow("a new section at the end")
            << "[Setup]\r\nExeName=game.exe\r\n[Files]\r\nFile1=a\r\n" << "Shortcuts" << "Folder" << "F"
            << "[Setup]\r\nExeName=game.exe\r\n[Files]\r\nFile1=a\r\n[Shortcuts]\r\nFolder=F\r\n";
        // The section is matched without case, and the new key goes after the section's last key,
        // before the blank line that separates it from the next section.
        QTest::newRow("a new key at the end of its section, before blank lines")
            << "[Shortcuts]\r\nDesktop=D\r\n\r\n[Files]\r\nFile1=a\r\n" << "shortcuts" << "Folder" << "F"
            << "[Shortcuts]\r\nDesktop=D\r\nFolder=F\r\n\r\n[Files]\r\nFile1=a\r\n";
        // The replaced line keeps its place but takes the key's spelling as written by the caller.
        QTest::newRow("an existing key replaced in place")
            << "[Shortcuts]\r\nDesktop=old\r\nFolder=F\r\n" << "Shortcuts" << "DESKTOP" << "new"
            << "[Shortcuts]\r\nDESKTOP=new\r\nFolder=F\r\n";
        // Comment lines stay, every bare line feed becomes CR LF, and a line end is added after
        // the last line.
        QTest::newRow("other lines kept, line ends made CR LF")
            << "; made by hand\n[Setup]\nExeName=game.exe" << "Setup" << "ExeTitle" << "Game"
            << "; made by hand\r\n[Setup]\r\nExeName=game.exe\r\nExeTitle=Game\r\n";
    }
    void writesValues()
    {
        QFETCH(QString, text);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        Profile profile(text.toStdString());
        profile.SetValue(section.toStdString(), key.toStdString(), value.toStdString());
        QCOMPARE(QString::fromStdString(profile.Text()), expected);
        // Reading back the written key gives the value, which also checks that the names match
        // without case after writing.
        QCOMPARE(QString::fromStdString(profile.Value(section.toStdString(), key.toStdString())), value);
    }
};

QTEST_APPLESS_MAIN(tst_Profile)
#include "tst_Profile.moc"
