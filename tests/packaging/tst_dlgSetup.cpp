// The installation options: the checks on the name and description, setup.lst written afresh and
// compared byte for byte, the installer programs and the archive; and nothing written when the
// manifest or the programs can't be made.
#include "ArchiveReader.h"
#include "LanguageFolder.h"
#include "TestEnv.h"

#include "packaging/InstallerPrograms.h"
#include "packaging/dlgProcess.h"
#include "packaging/dlgSetup.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

using namespace qm;

namespace {

// Line ends in the dialog's messages and in setup.lst are CR LF.
const QString CRLF = "\r\n";

// The package folder of the manifest example, with what an earlier installation run left in it.
struct SetupFixture {
    QTemporaryDir tmp;
    PackagePlan plan;
    SetupFixture(const QString& exeName = "game.exe", const QString& icon = "game.ico")
    {
        // The plan points at a token file and its folder in tmp, with the package in a Package
        // sub-folder.
        plan.Tkn = tmp.filePath("game.tkn");
        plan.TknDir = tmp.path() + "/";
        plan.PackageDir = tmp.filePath("Package");
        plan.ExeName = exeName;
        plan.ExeIcon = icon;
        // Sixteen files. The tests compare setup.exe, uninstall.exe and game.zip against the
        // content this gives them, to tell whether they were rewritten.
        test::MakeFiles(plan.PackageDir, {"game.exe", "game.ico", "game.tkn", "evoze.ini", "vwabort.dll", "vwbas20.dll",
                                          "vwdlgs20.dll", "vwfloat2.dll", "vwhelp.dll", "vwicons.dll", "vwsignon.bmp",
                                          "vwsignon.dll", "vwvm20.dll", "setup.exe", "uninstall.exe", "game.zip"});
        // A stale setup.lst with a key, a file entry and a shortcut, none of which a fresh
        // manifest may carry over.
        test::WriteFile(Path("setup.lst"), "[Setup]\r\nExeTitle=Old\r\n[Files]\r\nFile9=old.txt\r\n[Shortcuts]\r\nDesktop=x.lnk\r\n");
    }
    // A plain join with /, so manifestExample can build the expected report text with it too.
    QString Path(const QString& name) const { return plan.PackageDir + "/" + name; }
};

struct FakeInstallerPrograms {
    FakeInstallerPrograms(bool available = true)
    {
        // The source is asked for each program by id. When available is false, every id yields no
        // program.
        SetInstallerProgramSource([available](int id) -> std::optional<QByteArray> {
            if (!available)
                return std::nullopt;
            // Only SetupProgramId gets the setup bytes; any other id, the uninstaller's among
            // them, gets the uninstaller's.
            return id == SetupProgramId ? QByteArray("SETUP PROGRAM") : QByteArray("UNINSTALL PROGRAM");
        });
    }
    // The source is reset as the object goes out of scope, so one test's programs don't reach the
    // next test.
    ~FakeInstallerPrograms() { SetInstallerProgramSource({}); }
};

void Type(QLineEdit* box, const QString& text)
{
    // Selecting first makes the typed text replace the box's content, and keyClicks goes through
    // the box's length limit, which opens() checks.
    box->selectAll();
    QTest::keyClicks(box, text);
}

void Type(QPlainTextEdit* box, const QStringList& lines)
{
    box->selectAll();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Each line after the first is started with a Return key press. The first insertPlainText
        // replaces the selection.
        if (i > 0)
            QTest::keyClick(box, Qt::Key_Return);
        box->insertPlainText(lines[i]);
    }
}

// The manifest example's texts typed and OK pressed, its two reports answered.
void OkWithTheExample(dlgSetup& d, test::ScriptedMsgBox& boxes)
{
    Type(d.txtName, "Space Game");
    Type(d.txtDescription, {"Shoot the rocks."});
    boxes.answer(vbOK);
    boxes.answer(vbOK);
    // The click runs the whole job before it returns, so the callers check the reports right after
    // it.
    QTest::mouseClick(d.OKButton, Qt::LeftButton);
}

} // namespace

class tst_dlgSetup : public QObject {
    Q_OBJECT

private slots:
    void opens()
    {
        SetupFixture f;
        dlgSetup d(f.plan);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.windowTitle(), QString("Installation Program Setup Options"));
        // The name box starts with a prompt text that is all selected, so the first keystroke
        // replaces it.
        QCOMPARE(d.txtName->text(), QString("Your Program Name Goes Here"));
        QCOMPARE(d.txtName->selectedText(), d.txtName->text());
        QCOMPARE(d.txtDescription->toPlainText(), QString("Write a brief description of your program here."));
        // The file list is filled but kept hidden.
        QVERIFY(d.txtName->hasFocus() && !d.lstFile->isVisible());
        // 17 entries: the sixteen fixture files plus the stale setup.lst.
        QCOMPARE(d.lstFile->count(), 17);

        // 120 characters typed, 100 kept; the description keeps 255 of the 300 typed.
        Type(d.txtName, QString(120, 'n'));
        QCOMPARE(d.txtName->text(), QString(100, 'n'));
        Type(d.txtDescription, {QString(300, 'd')});
        QCOMPARE(d.txtDescription->toPlainText(), QString(255, 'd'));

        // Coming back to the dialog from another window leaves the focus where it was.
        d.txtDescription->setFocus();
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QVERIFY(d.txtDescription->hasFocus());
    }

    // After the message about an empty description the focus is in the description box, whether
    // the dialog gets its activation back as the message's window closes or from a click into the
    // description; what is typed then goes into the description.
    void focusAfterTheDescriptionMessage_data()
    {
        QTest::addColumn<bool>("activatedBack");
        QTest::newRow("activation given back as the message closes") << true;
        QTest::newRow("activated with a click into the description") << false;
    }
    void focusAfterTheDescriptionMessage()
    {
        QFETCH(bool, activatedBack);
        SetupFixture f;
        dlgSetup d(f.plan);
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        // An empty description makes OK show the refusal message.
        d.txtDescription->clear();
        int shown = 0;
        // The message in a window of its own, which is active while it is up.
        SetMsgBoxResponder([&](const MsgBoxCall&) {
            ++shown;
            QWidget box;
            box.show();
            box.activateWindow();
            // The wait's result is discarded, so the responder answers OK whether or not the
            // window became active.
            static_cast<void>(QTest::qWaitForWindowActive(&box));
            return int(vbOK);
        });
        QTest::mouseClick(d.OKButton, Qt::LeftButton);
        test::FailUnscriptedMsgBox();
        QCOMPARE(shown, 1);
        // The second row takes the focus back with a click into the description before the dialog
        // is activated.
        if (!activatedBack)
            QTest::mouseClick(d.txtDescription->viewport(), Qt::LeftButton);
        // In both rows the dialog is activated again before the focus is checked.
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QCOMPARE(QApplication::focusWidget(), d.txtDescription);
        QTest::mouseClick(d.txtDescription->viewport(), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), d.txtDescription);
        // Keys go to whatever widget has the focus, so the text landing in the description shows
        // where the focus really is.
        QTest::keyClicks(QApplication::focusWidget(), "Rocks");
        QCOMPARE(d.txtDescription->toPlainText(), QString("Rocks"));
        // The name box still holds its first text, so nothing typed went there.
        QCOMPARE(d.txtName->text(), QString("Your Program Name Goes Here"));
    }

    // The manifest example: setup.lst written afresh (the earlier run's keys and files gone), the
    // installer programs beside it, and all of it zipped.
    void manifestExample()
    {
        SetupFixture f;
        FakeInstallerPrograms programs;
        dlgSetup d(f.plan);
        d.show();
        test::ScriptedMsgBox boxes;
        OkWithTheExample(d, boxes);

        QCOMPARE(boxes.shown.size(), 2);
        // The first report is the archive's full path followed by the words Created Successfully.
        QCOMPARE(boxes.shown[0].text, f.Path("game.zip Created Successfully"));
        QCOMPARE(boxes.shown[0].style, int(vbInformation));
        // Two CR LF pairs follow the first sentence, then one more before the folder, which gets a
        // line of its own; the title is Okay.
        QCOMPARE(boxes.shown[1].text, "Installation program complete." + CRLF + CRLF + "Setup files can be found in " + CRLF + f.plan.PackageDir);
        QCOMPARE(boxes.shown[1].style, int(vbInformation));
        QCOMPARE(boxes.shown[1].title, QString("Okay"));
        // After both reports the dialog closes as accepted.
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));

        // The new setup.lst equals the space_game.lst fixture byte for byte, so nothing of the
        // stale manifest survives.
        QCOMPARE(test::ReadFile(f.Path("setup.lst")), test::ReadFile(QM_FIXTURES "/space_game.lst"));
        QCOMPARE(test::ReadFile(f.Path("setup.exe")), QByteArray("SETUP PROGRAM"));
        QCOMPARE(test::ReadFile(f.Path("uninstall.exe")), QByteArray("UNINSTALL PROGRAM"));
        // The archive holds every file in the package folder except game.zip itself, setup.lst and
        // the two installer programs included.
        QStringList files = QDir(f.plan.PackageDir).entryList(QDir::Files);
        files.removeAll("game.zip");
        QCOMPARE(test::ReadArchive(f.Path("game.zip")).keys(), files);
        // The zipped manifest is the one this run wrote.
        QCOMPARE(test::ReadArchive(f.Path("game.zip"))["setup.lst"], test::ReadFile(f.Path("setup.lst")));
    }

    // An earlier run's manifest whose name differs in letter case from setup.lst is neither listed
    // nor zipped, so unpacking the archive on Windows gives the new manifest.
    void earlierManifestInOtherCase()
    {
        SetupFixture f;
        // Two stale manifests whose names differ from setup.lst only in case. On a case-sensitive
        // file system they sit beside it as separate files.
        test::WriteFile(f.Path("SETUP.LST"), "[Setup]\r\nExeName=old.exe\r\n");
        test::WriteFile(f.Path("Setup.Lst"), "[Setup]\r\nExeName=older.exe\r\n");
        FakeInstallerPrograms programs;
        dlgSetup d(f.plan);
        d.show();
        test::ScriptedMsgBox boxes;
        OkWithTheExample(d, boxes);

        QCOMPARE(boxes.shown.size(), 2);
        QCOMPARE(test::ReadFile(f.Path("setup.lst")), test::ReadFile(QM_FIXTURES "/space_game.lst"));
        const auto archive = test::ReadArchive(f.Path("game.zip"));
        // Ignoring case, setup.lst is the only manifest name in the archive.
        QCOMPARE(archive.keys().filter("setup.lst", Qt::CaseInsensitive), QStringList{"setup.lst"});
        QCOMPARE(archive["setup.lst"], test::ReadFile(f.Path("setup.lst")));
        // The folder lists nineteen files: sixteen from the fixture, setup.lst and the two stale
        // manifests. The archive leaves out game.zip and those two, so it holds sixteen.
        QCOMPARE(archive.size(), QDir(f.plan.PackageDir).entryList(QDir::Files).size() - 3);
    }

    // While OK's run goes (its zipping lets window events run), OK pressed again does nothing: one
    // manifest, one archive, one report.
    void okWhileItsRunGoes()
    {
        SetupFixture f;
        FakeInstallerPrograms programs;
        dlgSetup d(f.plan);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        Type(d.txtName, "Space Game");
        Type(d.txtDescription, {"Shoot the rocks."});
        int pressed = 0;
        // A zero-interval timer fires each time the event loop gets to run, so it can act in the
        // middle of OK's run.
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* progress = qobject_cast<dlgProcess*>(top); progress && progress->isVisible() && pressed < 3) {
                    ++pressed;
                    QTest::keyClick(d.OKButton, Qt::Key_Space);
                }
        });
        watcher.start(0);
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        boxes.answer(vbOK);
        // The click returns only after the run, so the timer is stopped once the job is over.
        QTest::mouseClick(d.OKButton, Qt::LeftButton);
        watcher.stop();

        // At least one press landed during the run; without one the checks below would show
        // nothing.
        QVERIFY(pressed > 0);
        // Exactly two reports, so the extra presses started no second run.
        QCOMPARE(boxes.shown.size(), 2);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(test::ReadFile(f.Path("setup.lst")), test::ReadFile(QM_FIXTURES "/space_game.lst"));
        QStringList files = QDir(f.plan.PackageDir).entryList(QDir::Files);
        files.removeAll("game.zip");
        QCOMPARE(test::ReadArchive(f.Path("game.zip")).keys(), files);
    }

    void setupSection_data()
    {
        QTest::addColumn<QString>("name");  // "" leaves the first text
        QTest::addColumn<QStringList>("description");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QByteArray>("setup");
        // The dialog's first texts go into the manifest unchanged. An icon adds an Icon line
        // between the description and ExeName.
        QTest::newRow("first texts") << "" << QStringList{} << "game.ico"
                                     << QByteArray("[Setup]\r\nExeTitle=Your Program Name Goes Here\r\nExeDescription=Write a brief "
                                        "description of your program here.\r\nIcon=game.ico\r\nExeName=game.exe\r\n");
        // Only the first line of the description is written. The later lines don't appear among
        // the lines of [Setup], so they can't add a section or a file entry there.
        QTest::newRow("several lines, no icon") << "Rocks" << QStringList{"Line one", "[Files]", "File1=evil.exe"} << ""
                                                << QByteArray("[Setup]\r\nExeTitle=Rocks\r\nExeDescription=Line one\r\n"
                                                              "ExeName=game.exe\r\n");
        // A name with blanks at either end is written in double quotes. The text is written in the
        // Windows code page at one byte per character: é as E9 and € as 80.
        QTest::newRow("blanks around a name, accents")
            << "  Rocks " << QStringList{"Caf\u00e9 \u20ac"} << ""
            << QByteArray("[Setup]\r\nExeTitle=\"  Rocks \"\r\nExeDescription=Caf\xe9 \x80\r\nExeName=game.exe\r\n");
    }
    void setupSection()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, description);
        QFETCH(QString, icon);
        QFETCH(QByteArray, setup);
        SetupFixture f("game.exe", icon);
        FakeInstallerPrograms programs;
        dlgSetup d(f.plan);
        d.show();
        if (!name.isEmpty())
            Type(d.txtName, name);
        if (!description.isEmpty())
            Type(d.txtDescription, description);
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        boxes.answer(vbOK);
        QTest::mouseClick(d.OKButton, Qt::LeftButton);
        // No message came up beyond the two answered ones.
        QVERIFY(boxes.unexpected.isEmpty());
        // Only the [Setup] section is checked, as the start of the file.
        QVERIFY(test::ReadFile(f.Path("setup.lst")).startsWith(setup));
    }

    // OK refuses an empty name or description, and a name the installer would refuse (it names the
    // program's folder and shortcuts after it); the dialog stays open with the focus on the field
    // and writes nothing.
    void refusedTexts_data()
    {
        QTest::addColumn<QString>("name");  // typed over the first text; "-" keeps it
        QTest::addColumn<bool>("emptyDescription");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        // One message covers every name the folder-name rule refuses.
        const QString noFolderName =
            "The Program Name is also the name of the installed program's folder and shortcuts, so it cannot hold any "
            "of \\ / : * ? \" < > |, a control character or a character outside the Windows code page, nor be made of "
            "dots and blanks alone.";
        QTest::newRow("no name") << "" << false << "You must enter a name for your program." << "Error";
        // The description's refusal has the title Error. with a full stop, unlike the name's
        // Error.
        QTest::newRow("no description") << "-" << true << "You must enter a brief description of your program."
                                        << "Error.";
        QTest::newRow("a colon") << "Space: The Game" << false << noFolderName << "Error";
        // Each row from here on breaks one part of that rule: a colon, a folder above, dots alone,
        // blanks alone, or a character outside the code page.
        QTest::newRow("a folder above") << "..\\Game" << false << noFolderName << "Error";
        QTest::newRow("dots alone") << ".." << false << noFolderName << "Error";
        QTest::newRow("blanks alone") << "   " << false << noFolderName << "Error";
        QTest::newRow("outside the code page") << "Space \u263A" << false << noFolderName << "Error";
    }
    void refusedTexts()
    {
        QFETCH(QString, name);
        QFETCH(bool, emptyDescription);
        QFETCH(QString, message);
        QFETCH(QString, title);
        SetupFixture f;
        FakeInstallerPrograms programs;
        const QByteArray earlierList = test::ReadFile(f.Path("setup.lst"));
        dlgSetup d(f.plan);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // setText fills the box without keystrokes, so the row's text arrives exactly as given.
        if (name != "-")
            d.txtName->setText(name);
        if (emptyDescription)
            d.txtDescription->clear();
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        QTest::mouseClick(d.OKButton, Qt::LeftButton);
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].text, message);
        QCOMPARE(boxes.shown[0].style, int(vbCritical));
        QCOMPARE(boxes.shown[0].title, title);
        QVERIFY(d.isVisible());
        // The focus goes to the field that was refused.
        QVERIFY(emptyDescription ? d.txtDescription->hasFocus() : d.txtName->hasFocus());
        // setup.exe still holds the fixture's content, so no installer program was written before
        // the check failed.
        QCOMPARE(test::ReadFile(f.Path("setup.exe")), QByteArray("setup.exe"));
        // The stale setup.lst is left untouched as well.
        QCOMPARE(test::ReadFile(f.Path("setup.lst")), earlierList);
    }

    // An installer program that can't be written is reported as a resource the program writes out
    // is, and the package is not zipped.
    void installerProgramThatCannotBeWritten_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("installer") << "setup.exe";
        QTest::newRow("uninstaller") << "uninstall.exe";
    }
    void installerProgramThatCannotBeWritten()
    {
        QFETCH(QString, name);
        SetupFixture f;
        QFile::remove(f.Path(name));
        // A folder at the program's path makes writing that program fail, for either row.
        QVERIFY(QDir().mkpath(f.Path(name)));  // a folder in the way
        FakeInstallerPrograms installers;
        dlgSetup d(f.plan);
        d.show();
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        QTest::mouseClick(d.OKButton, Qt::LeftButton);
        QCOMPARE(boxes.shown.size(), 1);
        // The message is the same for both programs and does not name the file.
        QCOMPARE(boxes.shown[0].text, QString("Error creating file in sub SaveResItemToDisk."));
        QCOMPARE(boxes.shown[0].style, int(vbCritical));
        QCOMPARE(boxes.shown[0].title, QString("Quillmere"));
        // game.zip still holds the fixture's content, so the package was not zipped.
        QCOMPARE(test::ReadFile(f.Path("game.zip")), QByteArray("game.zip"));
    }

    // When the manifest or the programs can't be made, nothing is written and nothing claims success.
    void nothingWritten_data()
    {
        QTest::addColumn<bool>("programs");
        QTest::addColumn<QString>("exeName");
        QTest::addColumn<QString>("extraFile");
        QTest::addColumn<QString>("message");
        // With available false, the program source yields nothing for either id.
        QTest::newRow("no installer programs") << false << "game.exe" << ""
                                               << "The installer programs setup.exe and uninstall.exe are not part of this "
                                                  "copy of Quillmere, so no installation program was made.";
        // An empty ExeName leaves the package with no engine to put in the manifest.
        QTest::newRow("no engine") << true << "" << ""
                                   << "The package holds no runtime engine, so no installation program can be made.";
        // The test writes a file with this name into the package folder. Its characters are
        // outside the code page, so it can't go into setup.lst.
        QTest::newRow("name outside the code page") << true << "game.exe" << "\u65e5\u672c.txt"
                                                    << "The file name \u65e5\u672c.txt cannot be written into setup.lst, so "
                                                       "no installation program was made.  Rename the file and package again.";
        // The trailing / makes the test put a folder where setup.lst would go. Only the message's
        // start is compared, with <P>/ turned into the package folder.
        QTest::newRow("manifest can't be written") << true << "game.exe" << "setup.lst/"
                                                   << "Quillmere could not write <P>/setup.lst\r\n";
    }
    void nothingWritten()
    {
        QFETCH(bool, programs);
        QFETCH(QString, exeName);
        QFETCH(QString, extraFile);
        QFETCH(QString, message);
        SetupFixture f(exeName);
        // setup.lst is removed first, so the folder can take its name.
        if (extraFile.endsWith('/')) {  // a folder in the way
            QFile::remove(f.Path(extraFile.chopped(1)));
            QDir().mkpath(f.Path(extraFile));
        } else if (!extraFile.isEmpty()) {
            test::WriteFile(f.Path(extraFile), "x");
        }
        const QByteArray oldList = test::ReadFile(f.Path("setup.lst"));
        FakeInstallerPrograms installers(programs);
        dlgSetup d(f.plan);
        d.show();
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        QTest::mouseClick(d.OKButton, Qt::LeftButton);
        QCOMPARE(boxes.shown.size(), 1);
        QVERIFY2(boxes.shown[0].text.startsWith(message.replace("<P>/", f.plan.PackageDir + "/")),
                 qPrintable(boxes.shown[0].text));
        QCOMPARE(boxes.shown[0].style, int(vbCritical));
        // Unlike a refused text, these failures close the dialog.
        QVERIFY(!d.isVisible());
        // The manifest, the installer program and the archive all keep what they held before OK
        // was pressed.
        QCOMPARE(test::ReadFile(f.Path("setup.lst")), oldList);
        QCOMPARE(test::ReadFile(f.Path("setup.exe")), QByteArray("setup.exe"));
        QCOMPARE(test::ReadFile(f.Path("game.zip")), QByteArray("game.zip"));
    }
};

QM_TEST_MAIN(tst_dlgSetup)
#include "tst_dlgSetup.moc"
