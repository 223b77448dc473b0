// The packaging wizard end to end on stand-in language folders of the three generations: the
// package list and its drags, the package folder, the renamed and re-iconed engine, the archive,
// the test run, and what the wizard says when something is missing or goes wrong.
#include "ArchiveReader.h"
#include "PackageFixture.h"

#include "packaging/dlgProcess.h"
#include "packaging/InstallerPrograms.h"
#include "packaging/SlicedCopy.h"
#include "packaging/dlgSetup.h"
#include "packaging/zipModule.h"
#include "platform/ProgramTitle.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QLabel>
#include <QProgressBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

using namespace qm;
using test::PackageFixture;
using test::ProgressBox;

namespace {
// The wizard's messages join their lines with a carriage return and a line feed, so the expected
// texts are built with this rather than with "\n".
const QString CRLF = "\r\n";

// Builds the closing report shown after a run: the engine's new name, a blank line, then the
// package folder with a trailing slash. For game.tkn the engine is game.exe; engineRenaming passes
// run.exe for a program called run.
QString Report(const PackageFixture& f, const QString& exe = "game.exe")
{
    return "The runtime engine is now called " + exe + CRLF + CRLF + "All files can be found in " + CRLF + f.Package() + "/";
}

// The report followed by the question that decides the test run. Tests answer it vbYes to start
// the engine or vbNo to skip it. installationOptionsFollow expects the bare Report instead,
// because no question is asked there.
QString TestQuestion(const PackageFixture& f, const QString& exe = "game.exe")
{
    return Report(f, exe) + CRLF + CRLF + "Would you like to test your new application?";
}

// The engine as it is after the icon went in.
QByteArray PatchedEngine(const QByteArray& icon)
{
    QByteArray engine = test::StandInEngine();
    engine.replace(21663, 745, icon.mid(21, 745));
    return engine;
}

// Every folder entry, hidden ones too, so a temporary left behind shows.
QStringList AllEntries(const QString& folder)
{
    // Hidden entries are included and the names are sorted ignoring case, so the result compares
    // directly with a case-insensitively sorted expected list.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

QStringList Texts(const test::ScriptedMsgBox& boxes)
{
    // Keeps the order in which the boxes came, so one comparison checks both which messages
    // appeared and their sequence.
    QStringList texts;
    for (const MsgBoxCall& c : boxes.shown)
        texts.append(c.text);
    return texts;
}
} // namespace

// Qt Test runs each private slot as a case, with init before every one; a slot's _data twin
// supplies the rows it is run once for.
class tst_frmPackage : public QObject {
    Q_OBJECT

private slots:
    // Every case starts with the temporary folder current, and the wizards here are handed
    // &QDir::currentPath, so each one sees that folder.
    void init() { QDir::setCurrent(QDir::tempPath()); }

    // A program with an added file and an icon, zipped, then tried out.
    void endToEnd_data()
    {
        QTest::addColumn<int>("generation");
        // The full sorted listing of the package folder expected after the run, the archive
        // included; the third generation has no evoze.ini.
        QTest::addColumn<QStringList>("package");
        QTest::newRow("first") << 1
                               << QStringList{"evoze.ini", "game.exe", "game.ico", "game.tkn", "game.zip", "readme.txt",
                                              "vwabort.dll", "vwbas11.dll", "vwdlgs.dll", "vwfloat.dll", "vwfont.dll",
                                              "vwsignon.bmp", "vwsignon.dll", "vwvm11.dll"};
        QTest::newRow("second") << 2
                                << QStringList{"evoze.ini", "game.exe", "game.ico", "game.tkn", "game.zip", "readme.txt",
                                               "vwabort.dll", "vwbas20.dll", "vwdlgs20.dll", "vwfloat2.dll", "vwhelp.dll",
                                               "vwicons.dll", "vwsignon.bmp", "vwsignon.dll", "vwvm20.dll"};
        QTest::newRow("third") << 3
                               << QStringList{"game.exe", "game.ico", "game.tkn", "game.zip", "readme.txt", "Vbas31w.sll",
                                              "Vgui31w.sll", "Voflr31w.sll", "Vthk31w.dll", "Vtk1631w.dll",
                                              "Vtk3231w.dll", "Vvm31w.dll", "Vvmt31w.dll"};
    }
    void endToEnd()
    {
        QFETCH(int, generation);
        QFETCH(QStringList, package);
        PackageFixture f(generation);
        // The program path, a getter for the current folder, and an empty callback.
        // asksForTheInterpreter shows that the callback runs when the interpreter path is unset.
        frmPackage w(f.T + "game.tkn", &QDir::currentPath, {});
        QVERIFY(w.Form_Load());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QString("Packaging Wizard"));
        // The drag hint and tList stay hidden. tList holds full paths in step with TEMPList's bare
        // names, so the last entry of each is the program in its two forms.
        QVERIFY(!w.DragLabel->isVisible() && !w.tList->isVisible());
        QCOMPARE(test::Items(w.tList).last(), f.T + "game.tkn");
        QCOMPARE(test::Items(w.TEMPList).last(), QString("game.tkn"));

        // A user file is added, game.ico is dropped onto the icon box, and Zip is ticked, so one
        // run exercises copying, icon embedding and the archive.
        test::AddToPackage(w, f.U, "readme.txt");
        test::SelectFile(w, f.U, "game.ico");
        test::Drop(w.txtIcon, w.FileList);
        QCOMPARE(w.txtIcon->text(), f.U + "game.ico");
        QTest::mouseClick(w.chkZip, Qt::LeftButton);

        // Answers are used in the order the boxes come: OK for the zip notice, then Yes for the
        // test question.
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        boxes.answer(vbYes);
        // Records the test run's start instead of launching the engine.
        test::ShellRecorder shell;
        QTest::mouseClick(w.cmdOkay, Qt::LeftButton);

        // The zip notice comes before the report; its text has a space before the line break, and
        // the expected string keeps it.
        QCOMPARE(Texts(boxes), QStringList({f.Package() + "/game.zip " + CRLF + "Created Successfully", TestQuestion(f)}));
        QCOMPARE(boxes.shown[0].style, int(vbInformation));
        QCOMPARE(boxes.shown[1].style, int(vbQuestion | vbYesNo));
        // Exactly one start: the renamed engine, with no arguments, working in the package folder
        // and minimised. The wizard itself is hidden afterwards.
        QCOMPARE(shell.calls.size(), 1);
        QCOMPARE(shell.calls[0].kind, ShellCall::Start);
        QCOMPARE(shell.calls[0].program, f.Package() + "/game.exe");
        QCOMPARE(shell.calls[0].arguments, QStringList());
        QCOMPARE(shell.calls[0].workingDir, f.Package());
        QCOMPARE(shell.calls[0].window, WindowState::Minimized);
        QVERIFY(!w.isVisible());

        QCOMPARE(f.PackageFiles(), package);
        QCOMPARE(test::ReadFile(f.Package() + "/game.exe"), PatchedEngine(test::SampleIcon(7)));
        QCOMPARE(test::ReadFile(f.Package() + "/readme.txt"), QByteArray("readme.txt"));
        // The archive must hold every package file except itself, each byte for byte equal to the
        // copy in the folder.
        const auto archive = test::ReadArchive(f.Package() + "/game.zip");
        package.removeAll("game.zip");
        QStringList entries = archive.keys();
        entries.sort(Qt::CaseInsensitive);
        QCOMPARE(entries, package);
        for (const QString& name : package)
            QCOMPARE(archive[name], test::ReadFile(f.Package() + "/" + name));
        // When an outside listing is available, it must agree too, so the archive is readable by
        // another reader and not only by ReadArchive.
        if (auto listing = test::UnzipListing(f.Package() + "/game.zip")) {
            listing->sort(Qt::CaseInsensitive);
            QCOMPARE(*listing, package);
        }
        // The plan keeps bare names, not the full paths it was given.
        QCOMPARE(w.Plan().ExeName, QString("game.exe"));
        QCOMPARE(w.Plan().ExeIcon, QString("game.ico"));
    }

    void cannotStart_data()
    {
        QTest::addColumn<QString>("tkn");
        QTest::addColumn<QString>("language");  // "" for the stand-in's own
        // True where the wizard is expected to open; message is the single box expected when it
        // does not.
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("message");
        // A program that is not there (or not a file) is listed as an empty line, to be named
        // among the files not found.
        QTest::newRow("program missing") << "gone.tkn" << "" << true << "";
        QTest::newRow("program is a folder") << "folder.tkn" << "" << true << "";
        // <T>/ points the interpreter path at the program folder, which holds no run-time files;
        // <L>/gone.exe names an interpreter that is not there. Both rows expect the same message
        // and no wizard.
        QTest::newRow("no run-time files") << "game.tkn" << "<T>/" << false
                                           << "Quillmere cannot find your copy of Razoraz EVOZE.  Please set the path to "
                                              "'zudadiv.exe' in the Prefernces Menu, under 'Options/Paths'.";
        QTest::newRow("interpreter gone") << "game.tkn" << "<L>/gone.exe" << false
                                          << "Quillmere cannot find your copy of Razoraz EVOZE.  Please set the path to "
                                             "'zudadiv.exe' in the Prefernces Menu, under 'Options/Paths'.";
        QTest::newRow("opens") << "game.tkn" << "" << true << "";
    }
    void cannotStart()
    {
        QFETCH(QString, tkn);
        QFETCH(QString, language);
        QFETCH(bool, opens);
        QFETCH(QString, message);
        PackageFixture f(2);
        // Made for every row so that "folder.tkn" is a folder; the other rows never name it.
        QDir().mkpath(f.T + "folder.tkn");
        // An empty column keeps the interpreter path the fixture set; otherwise the placeholders
        // become the fixture's folders.
        if (!language.isEmpty())
            CurrentOptions.EvPath = QString(language).replace("<T>/", f.T).replace("<L>/", f.L);
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        // A null result means the wizard did not open; the one OK queued covers the message for
        // those rows.
        frmPackage* w = frmPackage::ShowPackagingWizard(f.T + tkn, &QDir::currentPath, nullptr, {});
        QCOMPARE(w != nullptr, opens);
        if (w) {
            // The wizard is shown and is deleted when it closes.
            QVERIFY(w->isVisible() && w->testAttribute(Qt::WA_DeleteOnClose));
            // The last line of the package list is the program's name, or an empty line when the
            // program is missing or is a folder.
            QCOMPARE(w->TEMPList->item(w->TEMPList->count() - 1)->text(), tkn == "game.tkn" ? tkn : QString());
            // QPointer turns null once the wizard is deleted. QTRY_VERIFY keeps the event loop
            // running until then, since the deletion may come after the click returns.
            QPointer<frmPackage> alive(w);
            QTest::mouseClick(w->cmdCancel, Qt::LeftButton);  // closes it, copying nothing
            QTRY_VERIFY(!alive);
            // Cancel leaves no package folder behind and shows no message.
            QVERIFY(!QFileInfo::exists(f.Package()));
            QVERIFY(boxes.shown.isEmpty());
            return;
        }
        QCOMPARE(boxes.shown.size(), 1);
        // <T>/ is replaced for form's sake; neither expected message holds it.
        QCOMPARE(boxes.shown[0].text, message.replace("<T>/", f.T));
    }

    // An unset interpreter path is asked for first.
    void asksForTheInterpreter()
    {
        PackageFixture f(1);
        // With the path unset, Form_Load must call the callback before it can look at the run-time
        // files.
        CurrentOptions.EvPath = NoPath;
        int asked = 0;
        frmPackage w(f.T + "game.tkn", &QDir::currentPath, [&] {
            ++asked;
            // Points the path at the fixture's interpreter, so after this single call Form_Load
            // finds the first generation.
            CurrentOptions.EvPath = f.L + "zudadiv.exe";
        });
        QVERIFY(w.Form_Load());
        QCOMPARE(asked, 1);
        QCOMPARE(w.Plan().generation, 1);
    }

    void packageListDrags()
    {
        PackageFixture f(2);
        frmPackage w(f.T + "game.tkn", &QDir::currentPath, {});
        QVERIFY(w.Form_Load());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // A snapshot to prove that the no-op drags below leave the list as it was.
        const QStringList names = test::Items(w.TEMPList);

        // Dragging within one list, or an unselected file, changes nothing.
        test::ClickItem(w.TEMPList, 0);
        // Dropping a list onto itself, whether TEMPList or FileList, does nothing.
        test::Drop(w.TEMPList, w.TEMPList);
        test::SelectFile(w, f.U, "readme.txt");
        test::Drop(w.FileList, w.FileList);
        // With nothing selected in FileList, a drop onto TEMPList adds nothing.
        w.FileList->clearSelection();
        test::Drop(w.TEMPList, w.FileList);
        QCOMPARE(test::Items(w.TEMPList), names);

        test::AddToPackage(w, f.U, "readme.txt");
        // An added file appends its bare name to TEMPList and its full path to tList.
        QCOMPARE(test::Items(w.TEMPList), names + QStringList{"readme.txt"});
        QCOMPARE(test::Items(w.tList).last(), f.U + "readme.txt");

        test::ClickItem(w.TEMPList, 0);  // vwabort.dll
        // Dragging a package entry back onto FileList removes it from both lists, which stay the
        // same length. Here vwabort.dll goes, so vwbas20.dll becomes tList's first entry.
        test::Drop(w.FileList, w.TEMPList);
        QCOMPARE(test::Items(w.TEMPList), names.mid(1) + QStringList{"readme.txt"});
        QCOMPARE(test::Items(w.tList).first(), f.L + "vwbas20.dll");
        QCOMPARE(w.tList->count(), w.TEMPList->count());

        // Icons: .ico in any case; other files are not taken.
        test::SelectFile(w, f.U, "BIG.ICO");
        test::Drop(w.txtIcon, w.FileList);
        QCOMPARE(w.txtIcon->text(), f.U + "BIG.ICO");
        test::SelectFile(w, f.U, "photo.png");
        test::Drop(w.txtIcon, w.FileList);
        test::ClickItem(w.TEMPList, 0);
        test::Drop(w.txtIcon, w.TEMPList);
        QCOMPARE(w.txtIcon->text(), f.U + "BIG.ICO");
    }

    // A second file of a name already in the package, or of the engine's new name, is refused.
    void sameNameRefused_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("run-time file's name") << "vwabort.dll"
                                              << "The package already holds a file named vwabort.dll:\r\n<L>/vwabort.dll\r\n\r\n<U>/vwabort.dll\r\nwas not added.";
        QTest::newRow("engine's new name") << "game.exe"
                                           << "The runtime engine <L>/run.exe becomes game.exe in the package\r\n\r\n<U>/game.exe\r\nwas not added.";
    }
    void sameNameRefused()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        PackageFixture f(1);
        frmPackage w(f.T + "game.tkn", &QDir::currentPath, {});
        QVERIFY(w.Form_Load());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QStringList before = test::Items(w.tList);
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        test::AddToPackage(w, f.U, file);
        // A single exclamation box, and tList is exactly as before the drop.
        QCOMPARE(Texts(boxes), QStringList{message.replace("<L>/", f.L).replace("<U>/", f.U)});
        QCOMPARE(boxes.shown[0].style, int(vbExclamation));
        QCOMPARE(test::Items(w.tList), before);
    }

    // The same file dropped again is listed again, as every drop is, and packaged once.
    void sameFileAddedAgain()
    {
        PackageFixture f(1);
        frmPackage w(f.T + "game.tkn", &QDir::currentPath, {});
        QVERIFY(w.Form_Load());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        test::ScriptedMsgBox boxes;
        test::AddToPackage(w, f.U, "readme.txt");
        test::AddToPackage(w, f.U, "readme.txt");
        QCOMPARE(Texts(boxes), QStringList());
        // Each drop lists the file again, with no message, in both lists.
        QCOMPARE(test::Items(w.TEMPList).count("readme.txt"), 2);
        QCOMPARE(test::Items(w.tList).count(f.U + "readme.txt"), 2);
        // Only the test question is expected; vbNo skips the run, so the second copy of the same
        // file raised no error.
        boxes.answer(vbNo);
        QTest::mouseClick(w.cmdOkay, Qt::LeftButton);
        QCOMPARE(Texts(boxes), QStringList{TestQuestion(f)});
        QVERIFY(f.PackageFiles().contains("readme.txt"));
    }

    void optionBoxesExcludeEachOther()
    {
        PackageFixture f(1);
        frmPackage w(f.T + "game.tkn", &QDir::currentPath, {});
        QVERIFY(w.Form_Load());
        w.show();
        // Both options start unticked. Ticking one disables the other, and unticking it enables
        // the other again.
        QVERIFY(!w.chkInstall->isChecked() && !w.chkZip->isChecked());
        QTest::mouseClick(w.chkInstall, Qt::LeftButton);
        QVERIFY(w.chkInstall->isChecked() && !w.chkZip->isEnabled());
        QTest::mouseClick(w.chkInstall, Qt::LeftButton);
        QVERIFY(w.chkZip->isEnabled());
        QTest::mouseClick(w.chkZip, Qt::LeftButton);
        QVERIFY(w.chkZip->isChecked() && !w.chkInstall->isEnabled());
        QTest::mouseClick(w.chkZip, Qt::LeftButton);
        QVERIFY(w.chkInstall->isEnabled());
    }

    // Missing run-time files show as empty lines and are reported. Without the engine the rename of
    // run.exe fails first, and there is no renamed engine, no icon and no test run.
    void noEngine_data()
    {
        QTest::addColumn<int>("generation");
        QTest::addColumn<QStringList>("leftOut");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("first set without vwfont.dll and run.exe")
            << 1 << QStringList{"vwfont.dll", "run.exe"}
            << QStringList{"vwabort.dll", "vwbas11.dll", "vwdlgs.dll", "vwfloat.dll", "", "vwsignon.dll", "vwsignon.bmp",
                           "vwvm11.dll", "", "evoze.ini", "game.tkn"}
            << QStringList{"Error occurred renaming file.\r\n<P>/run.exe",
                           "Quillmere could not find these needed files:\r\n<L>/vwfont.dll\r\n<L>/run.exe",
                           "Error renaming runtime engine!"};
        // The missing engine here has no line in the package list and is not named among the
        // missing files; only the rename fails.
        QTest::newRow("third set without any *run*.exe")
            << 3 << QStringList{"Vrun31w.exe"}
            << QStringList{"Vbas31w.sll", "Vgui31w.sll", "Voflr31w.sll", "Vthk31w.dll", "Vtk1631w.dll", "Vtk3231w.dll",
                           "Vvm31w.dll", "Vvmt31w.dll", "game.tkn"}
            << QStringList{"Error occurred renaming file.\r\n<P>/run.exe", "Error renaming runtime engine!"};
    }
    void noEngine()
    {
        QFETCH(int, generation);
        QFETCH(QStringList, leftOut);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, messages);
        PackageFixture f(generation, leftOut);
        frmPackage w(f.T + "game.tkn", &QDir::currentPath, {});
        QVERIFY(w.Form_Load());
        QCOMPARE(test::Items(w.TEMPList), listed);
        // An icon is set, yet with no engine nothing is embedded, though the icon file is still
        // copied into the package.
        w.txtIcon->setText(f.U + "game.ico");
        test::ScriptedMsgBox boxes;
        for (int i = 0; i < messages.size(); ++i)
            boxes.answer(vbOK);
        test::ShellRecorder shell;
        // Called directly, so the wizard need not be shown.
        w.cmdOkay_Click();
        for (QString& message : messages)
            message.replace("<P>/", f.Package() + "/").replace("<L>/", f.L);
        QCOMPARE(Texts(boxes), messages);
        QCOMPARE(boxes.shown[0].style, int(vbInformation));
        QCOMPARE(boxes.shown[0].title, QString("Error"));
        QCOMPARE(boxes.shown.last().style, int(vbCritical));
        QVERIFY(shell.calls.isEmpty());
        // No renamed engine and no test run; the plan's engine name stays empty.
        QVERIFY(!f.PackageFiles().contains("game.exe"));
        QVERIFY(f.PackageFiles().contains("game.ico"));
        QCOMPARE(w.Plan().ExeName, QString());
    }

    // The missing files are told after the engine's renaming has had its say, just before the
    // closing report.
    void missingFilesAfterRenaming()
    {
        PackageFixture f(1, {"vwfont.dll"});
        // A folder holding a file occupies game.exe, so renaming run.exe fails even though run.exe
        // was copied, and the missing file is reported between the two rename messages.
        QVERIFY(test::WriteFile(f.Package() + "/game.exe/inside.txt", "a folder where the engine would go"));
        frmPackage w(f.T + "game.tkn", &QDir::currentPath, {});
        QVERIFY(w.Form_Load());
        test::ScriptedMsgBox boxes;
        for (int i = 0; i < 3; ++i)
            boxes.answer(vbOK);
        w.cmdOkay_Click();
        QCOMPARE(Texts(boxes), QStringList({"Error occurred renaming file.\r\n" + f.Package() + "/run.exe",
                                            "Quillmere could not find these needed files:\r\n" + f.L + "vwfont.dll",
                                            "Error renaming runtime engine!"}));
    }

    // Only the language's engine is renamed: a user's "*run*.exe" stays, and an engine that
    // already has the program's name is neither renamed nor deleted.
    void engineRenaming_data()
    {
        QTest::addColumn<QString>("tkn");
        QTest::addColumn<QString>("exe");
        QTest::addColumn<QStringList>("package");
        // runner.exe contains "run" yet is a user's file; it stays as it is beside the renamed
        // engine.
        QTest::newRow("user's runner.exe") << "game.tkn" << "game.exe"
                                           << QStringList{"evoze.ini", "game.exe", "game.tkn", "runner.exe"};
        // When the program is called run, the engine already has its name: it is neither renamed
        // nor deleted.
        QTest::newRow("program called run") << "run.tkn" << "run.exe"
                                            << QStringList{"evoze.ini", "run.exe", "run.tkn", "runner.exe"};
    }
    void engineRenaming()
    {
        QFETCH(QString, tkn);
        QFETCH(QString, exe);
        QFETCH(QStringList, package);
        // The fixture is cut to the first eight run-time files, so the expected folder is short.
        PackageFixture f(2, test::RuntimeFiles(2).mid(0, 8), tkn);  // only the marker, the engine and evoze.ini
        frmPackage w(f.T + tkn, &QDir::currentPath, {});
        QVERIFY(w.Form_Load());
        w.show();
        test::AddToPackage(w, f.U, "runner.exe");
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        boxes.answer(vbNo);
        test::ShellRecorder shell;
        QTest::mouseClick(w.cmdOkay, Qt::LeftButton);
        // The report names the engine's final name for each row.
        QCOMPARE(boxes.shown.last().text, TestQuestion(f, exe));
        QVERIFY(shell.calls.isEmpty());
        QCOMPARE(f.PackageFiles(), package + QStringList{"vwvm20.dll"});
        QCOMPARE(test::ReadFile(f.Package() + "/runner.exe"), QByteArray("runner.exe"));
        QCOMPARE(test::ReadFile(f.Package() + "/" + exe), test::StandInEngine());
    }

    // 799 bytes are patched in, 800 only copied; an engine or icon without the expected image is
    // left alone with a message.
    void icon_data()
    {
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QByteArray>("engine");
        QTest::addColumn<QByteArray>("packaged");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("exeIcon");
        const QByteArray standIn = test::StandInEngine();
        const QByteArray patched = PatchedEngine(test::SampleIcon(7));
        // Each row gives the icon as typed, the engine put in the language folder, the expected
        // packaged engine, any message, and the bare icon name the plan should record, empty when
        // none is taken.
        QTest::newRow("799 bytes") << "small.ico" << standIn << patched << "" << "small.ico";
        QTest::newRow("800 bytes") << "BIG.ICO" << standIn << standIn << "" << "BIG.ICO";
        // Blanks around a typed path are trimmed, and a path through .. resolves, so both are
        // embedded and recorded by bare name.
        QTest::newRow("typed with blanks") << "  <U>/game.ico " << standIn << patched << "" << "game.ico";
        QTest::newRow("path through ..") << "<U>/../extras/small.ico" << standIn << patched << "" << "small.ico";
        // The word Icon in the box counts as no icon: no message, nothing embedded, nothing
        // recorded.
        QTest::newRow("first text") << "Icon" << standIn << standIn << "" << "";
        // An engine cut to 20000 bytes lacks the image to replace. The icon is still copied and
        // recorded, with one message, and the engine is left as is.
        QTest::newRow("short engine") << "game.ico" << standIn.left(20000) << standIn.left(20000)
                                      << "The runtime engine <P>/game.exe has no 16 color icon where one is expected, so the icon was not embedded."
                                      << "game.ico";
        // A file that is not a matching icon is copied and recorded but not embedded.
        QTest::newRow("not an icon") << "photo.png" << standIn << standIn
                                     << "The icon <U>/photo.png is not a 32 by 32 16 color icon, so it was not embedded in the runtime engine."
                                     << "photo.png";
        // An icon bearing a run-time file's name gets the same-name refusal and is neither copied
        // as the icon nor recorded.
        QTest::newRow("name in the package") << "vwabort.dll" << standIn << standIn
                                             << "The package already holds a file named vwabort.dll:\r\n<L>/vwabort.dll\r\n\r\n<U>/vwabort.dll\r\nwas not added."
                                             << "";
    }
    void icon()
    {
        QFETCH(QString, icon);
        QFETCH(QByteArray, engine);
        QFETCH(QByteArray, packaged);
        QFETCH(QString, message);
        QFETCH(QString, exeIcon);
        PackageFixture f(2);
        // Overwrites the fixture's engine with this row's, before Form_Load reads the language
        // folder.
        test::WriteFile(f.L + "run.exe", engine);
        frmPackage w(f.T + "game.tkn", &QDir::currentPath, {});
        QVERIFY(w.Form_Load());
        // Rows with the word Icon or a <U>/ path go into the box as written; bare names get the
        // user folder in front.
        w.txtIcon->setText(icon == "Icon" || icon.contains("<U>/") ? icon.replace("<U>/", f.U) : f.U + icon);
        test::ScriptedMsgBox boxes;
        // OK for the expected message, when there is one, then vbNo for the test question.
        if (!message.isEmpty())
            boxes.answer(vbOK);
        boxes.answer(vbNo);
        w.cmdOkay_Click();
        // Only the expected message, if any, and the question.
        QCOMPARE(Texts(boxes).size(), message.isEmpty() ? 1 : 2);
        if (!message.isEmpty())
            QCOMPARE(boxes.shown[0].text, message.replace("<P>/", f.Package() + "/").replace("<U>/", f.U).replace("<L>/", f.L));
        QCOMPARE(test::ReadFile(f.Package() + "/game.exe"), packaged);
        QCOMPARE(w.Plan().ExeIcon, exeIcon);
        // The icon file is in the package exactly when the plan recorded it.
        QCOMPARE(f.PackageFiles().contains(exeIcon), !exeIcon.isEmpty());
    }

    // Cancel in the progress box closes it; the file in hand is finished, the copying stops with the
    // one message, and the wizard comes back.
    void cancelCopying()
    {
        PackageFixture f(1);
        frmPackage w(f.T + "game.tkn", &QDir::currentPath, {});
        QVERIFY(w.Form_Load());
        w.show();
        bool closed = false;
        // A zero-interval timer fires while the run's own loops spin. The first time the progress
        // box shows its Cancel, the timer clicks it, notes whether the box closed, and stops.
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            if (dlgProcess* progress = ProgressBox(); progress && progress->CancelButton->isVisible()) {
                QTest::mouseClick(progress->CancelButton, Qt::LeftButton);
                closed = !progress->isVisible();
                watcher.stop();
            }
        });
        watcher.start(0);
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        QTest::mouseClick(w.cmdOkay, Qt::LeftButton);
        QVERIFY(closed);
        QCOMPARE(Texts(boxes), QStringList{"File copying operation aborted!"});
        QCOMPARE(boxes.shown[0].style, int(vbCritical));
        // The abort notice uses the application's title, not "Error".
        QCOMPARE(boxes.shown[0].title, AppTitle);
        // Only the first run-time file was copied: the one in hand when Cancel came is finished,
        // and no further file is begun.
        QCOMPARE(f.PackageFiles(), QStringList{"vwabort.dll"});
        QVERIFY(w.isVisible());
    }

    // A file of several slices is copied with window events running between them: the box names
    // it and its bar stands part way. A Cancel there lets the file in hand be copied whole, and the
    // run ends before the next file.
    void largeCopyLetsEventsRun()
    {
        PackageFixture f(1);
        // Three whole slices and 17 bytes more, so the copy takes four slices and the bar can be
        // caught between them.
        const QByteArray big(3 * CopySliceBytes + 17, 'b');
        QVERIFY(test::WriteFile(f.U + "big.dat", big));
        // An older, shorter copy must be replaced by the full file even though the run is stopped.
        QVERIFY(test::WriteFile(f.Package() + "/big.dat", "older copy"));
        frmPackage w(f.T + "game.tkn", &QDir::currentPath, {});
        QVERIFY(w.Form_Load());
        w.show();
        test::AddToPackage(w, f.U, "big.dat");
        test::AddToPackage(w, f.U, "readme.txt");
        int seenAt = -1;  // the bar, the first time the big file was being copied
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            dlgProcess* progress = ProgressBox();
            // Acts only the first time the box names the big file, recording the bar before Cancel
            // is clicked.
            if (progress && progress->Label1->text() == "Processing " + f.Package() + "/big.dat" && seenAt < 0) {
                seenAt = progress->ProgressBar->value();
                QTest::mouseClick(progress->CancelButton, Qt::LeftButton);
            }
        });
        watcher.start(0);
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        QTest::mouseClick(w.cmdOkay, Qt::LeftButton);

        // The bar stood strictly between 0 and 1000, so events ran mid-file, not only before or
        // after it.
        QVERIFY2(seenAt > 0 && seenAt < 1000, qPrintable(QString::number(seenAt)));
        QCOMPARE(Texts(boxes), QStringList{"File copying operation aborted!"});
        // Cancel mid-file still leaves the whole file in place.
        QCOMPARE(test::ReadFile(f.Package() + "/big.dat"), big);
        // The run-time files, the program and big.dat, with no readme.txt and no temporary
        // leftovers, since hidden entries are listed too.
        QStringList package = test::RuntimeFiles(1) + QStringList{"game.tkn", "big.dat"};
        package.sort(Qt::CaseInsensitive);
        QCOMPARE(AllEntries(f.Package()), package);
        QVERIFY(w.isVisible());
    }

    // The wizard, hidden during a run, can still be closed by its Cancel (assistive technology
    // reaches it): the run goes on to its end with the wizard it uses, which goes after it; a run
    // stopped after such a close does not bring the wizard back.
    void closedDuringARunGoesAfterIt_data()
    {
        QTest::addColumn<QString>("when");
        // The wizard is closed while big.dat is copied; with the installation options up; or with
        // the test question up. "stopped" also cancels the copying just after closing.
        QTest::newRow("copying") << "copying";
        QTest::newRow("copying, then stopped") << "stopped";
        QTest::newRow("installation options up") << "options";
        QTest::newRow("test question up") << "question";
    }
    void closedDuringARunGoesAfterIt()
    {
        QFETCH(QString, when);
        PackageFixture f(1);
        QVERIFY(test::WriteFile(f.U + "big.dat", QByteArray(3 * CopySliceBytes, 'b')));
        // QPointer shows when the wizard is deleted, which is expected only after the run ends.
        QPointer<frmPackage> w = frmPackage::ShowPackagingWizard(f.T + "game.tkn", &QDir::currentPath, nullptr, {});
        QVERIFY(w);
        test::AddToPackage(*w, f.U, "big.dat");
        // Only the options row ticks the installation program, so dlgSetup comes up for it alone.
        w->chkInstall->setChecked(when == "options");
        bool closedDuringRun = false;
        const auto closeWizard = [&] {
            // click() reaches the button while the wizard is hidden; the wizard must then be alive
            // but not visible.
            w->cmdCancel->click();
            closedDuringRun = w && !w->isVisible();
        };
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            dlgProcess* progress = ProgressBox();
            // Acts on the first progress report naming big.dat, stopping the timer so the close
            // happens once.
            if (progress && progress->Label1->text() == "Processing " + f.Package() + "/big.dat") {
                watcher.stop();
                closeWizard();
                if (when == "stopped")
                    QTest::mouseClick(progress->CancelButton, Qt::LeftButton);
            }
        });
        // The timer drives only the two copying rows; the others close the wizard from the modal
        // window's hook.
        if (when == "copying" || when == "stopped")
            watcher.start(0);
        // Each window that the run waits on stays up a while, its loop running, before it goes.
        const auto closeUnder = [&](QWidget* window, QAbstractButton* answer) {
            closeWizard();
            // The window is the timer's context, so the answer is dropped if the window goes
            // first; for 50 ms its modal loop runs with the wizard already closed.
            QTimer::singleShot(50, window, [answer] { answer->click(); });
        };
        test::ScriptedMsgBox boxes;
        // Stopping brings only the abort notice.
        if (when == "stopped")
            boxes.answer(vbOK);
        if (when == "options") {
            // OK for the report, then the options dialog is closed under the wizard and cancelled.
            boxes.answer(vbOK);
            test::OnModal<dlgSetup>([&](dlgSetup* setup) { closeUnder(setup, setup->CancelButton); });
        }
        // The copying row runs to the test question, answered No.
        if (when == "copying")
            boxes.answer(vbNo);
        if (when == "question") {
            // No scripted answers, so a real QMessageBox runs its own modal loop and is answered
            // by its No button.
            SetMsgBoxResponder({});  // the real box, in its modal loop
            test::OnModal<QMessageBox>([&](QMessageBox* box) { closeUnder(box, box->button(QMessageBox::No)); });
        }
        // At scope exit, test::FailUnscriptedMsgBox runs whichever way the case ends.
        const auto scripted = qScopeGuard([] { test::FailUnscriptedMsgBox(); });
        QTest::mouseClick(w->cmdOkay, Qt::LeftButton);
        QVERIFY(closedDuringRun);
        QVERIFY(w);
        QVERIFY(!w->isVisible());
        // The engine is renamed on every row except the stopped one, which ends before renaming.
        QCOMPARE(QFile::exists(f.Package() + "/game.exe"), when != "stopped");
        if (when == "stopped")
            QCOMPARE(Texts(boxes), QStringList{"File copying operation aborted!"});
        if (when == "copying")
            QCOMPARE(Texts(boxes), QStringList{TestQuestion(f)});
        // The wizard is deleted once the run is over.
        QTRY_VERIFY(!w);
    }

    // While zipping, the progress box says so with its Cancel hidden: Esc and its close box leave it
    // up, and the archive is written whole over an older one.
    void zippingHidesCancel()
    {
        PackageFixture f(1);
        // Three slices, so zipping takes long enough for the watcher to catch the box.
        const QByteArray big(3 * CopySliceBytes, 'z');
        QVERIFY(test::WriteFile(f.U + "big.dat", big));
        // An older archive is in place; the new one must replace it whole.
        QVERIFY(test::WriteFile(f.Package() + "/game.zip", "older archive"));
        frmPackage w(f.T + "game.tkn", &QDir::currentPath, {});
        QVERIFY(w.Form_Load());
        w.show();
        test::AddToPackage(w, f.U, "big.dat");
        w.chkZip->setChecked(true);
        bool seen = false;
        bool cancelHidden = false;
        bool stayedUp = false;
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            dlgProcess* progress = ProgressBox();
            // Acts only once, on the zipping label. Esc and close() are both tried, and the box
            // must stay visible with Cancel hidden.
            if (progress && progress->Label1->text() == "Creating Zip File" && !seen) {
                seen = true;
                cancelHidden = !progress->CancelButton->isVisible();
                QTest::keyClick(progress, Qt::Key_Escape);
                progress->close();
                stayedUp = progress->isVisible();
            }
        });
        watcher.start(0);
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        boxes.answer(vbNo);
        QTest::mouseClick(w.cmdOkay, Qt::LeftButton);

        QVERIFY(seen && cancelHidden && stayedUp);
        QCOMPARE(Texts(boxes), QStringList({f.Package() + "/game.zip " + CRLF + "Created Successfully", TestQuestion(f)}));
        // The archive read back holds big.dat in full, not the older archive's content.
        QCOMPARE(test::ReadArchive(f.Package() + "/game.zip").value("big.dat"), big);
    }

    // A zip that fails is reported with its reason and never as created.
    void zipFailure()
    {
        PackageFixture f(2);
        // A folder holding the archive's path makes writing the archive fail.
        QDir().mkpath(f.Package() + "/game.zip");  // a folder where the archive would go
        frmPackage w(f.T + "game.tkn", &QDir::currentPath, {});
        QVERIFY(w.Form_Load());
        w.chkZip->setChecked(true);
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        boxes.answer(vbNo);
        w.cmdOkay_Click();
        QCOMPARE(boxes.shown.size(), 2);
        // The reason after the colon is not fixed, so only the start is compared; the text is
        // printed on failure.
        QVERIFY2(boxes.shown[0].text.startsWith("Cannot create " + f.Package() + "/game.zip: "),
                 qPrintable(boxes.shown[0].text));
        // A plain OK box with the application's title, and no "Created Successfully" notice.
        QCOMPARE(boxes.shown[0].style, int(vbOKOnly));
        QCOMPARE(boxes.shown[0].title, AppTitle);
        // The run still goes on to the report and the test question.
        QCOMPARE(boxes.shown[1].text, TestQuestion(f));
    }

    // A copy that fails is reported and ends the run before anything is zipped or set up, even
    // where an older copy of the file lies in the package folder; the wizard comes back.
    void copyFailure_data()
    {
        QTest::addColumn<QString>("added");      // the user's file put into the package, "" for none
        QTest::addColumn<QString>("icon");       // the icon, "" for none
        QTest::addColumn<QString>("blocked");    // the name in the package folder the copy goes to
        QTest::addColumn<bool>("olderCopy");     // an older copy lies there, else a folder blocks the copy
        QTest::addColumn<bool>("installation");  // make the installation program, else the archive
        // An unreadable file over an older copy, a file blocked by a folder with the installation
        // program chosen, and an icon blocked by a folder with the archive chosen.
        QTest::newRow("unreadable file over an older copy") << "broken.dat" << "" << "broken.dat" << true << false;
        QTest::newRow("file onto a folder") << "readme.txt" << "" << "readme.txt" << false << true;
        QTest::newRow("icon onto a folder") << "" << "game.ico" << "game.ico" << false << false;
    }
    void copyFailure()
    {
        QFETCH(QString, added);
        QFETCH(QString, icon);
        QFETCH(QString, blocked);
        QFETCH(bool, olderCopy);
        QFETCH(bool, installation);
        PackageFixture f(2);
        // Reading the process's own memory from its start fails, as an unreadable disk would.
        QVERIFY(QFile::link("/proc/self/mem", f.U + "broken.dat"));
        // Either an older file or a folder holds the name the copy goes to.
        if (olderCopy)
            QVERIFY(test::WriteFile(f.Package() + "/" + blocked, "older copy"));
        else
            QVERIFY(QDir().mkpath(f.Package() + "/" + blocked));
        // Each installer program is the digits of the id asked for, so setup can proceed without
        // real programs; the source is cleared after the run.
        SetInstallerProgramSource([](int id) { return std::optional<QByteArray>(QByteArray::number(id)); });
        frmPackage w(f.T + "game.tkn", &QDir::currentPath, {});
        QVERIFY(w.Form_Load());
        w.show();
        if (!added.isEmpty())
            test::AddToPackage(w, f.U, added);
        if (!icon.isEmpty())
            w.txtIcon->setText(f.U + icon);
        (installation ? w.chkInstall : w.chkZip)->setChecked(true);
        test::ScriptedMsgBox boxes;
        // One OK for the copy error, one for the abort notice.
        boxes.answer(vbOK);
        boxes.answer(vbOK);
        bool setUp = false;
        QTimer setupWatch;  // closes the installation options should they come, and goes with this test
        QObject::connect(&setupWatch, &QTimer::timeout, [&] {
            if (auto* setup = qobject_cast<dlgSetup*>(QApplication::activeModalWidget())) {
                setUp = true;
                setup->reject();
            }
        });
        setupWatch.start(10);
        w.cmdOkay_Click();
        SetInstallerProgramSource({});

        // The error names the source that failed: the icon on the icon row, otherwise the added
        // file.
        const QString source = f.U + (icon.isEmpty() ? added : icon);
        QCOMPARE(Texts(boxes).value(0), "Error occurred copying file.\r\n" + source);
        QCOMPARE(boxes.shown.size(), 2);
        QCOMPARE(boxes.shown[0].title, QString("Error"));
        QCOMPARE(boxes.shown[1].text, QString("File copying operation aborted!"));
        QCOMPARE(boxes.shown[1].style, int(vbCritical));
        // The options never came, and no archive or setup list was written; the wizard comes back.
        QVERIFY(!setUp);
        QVERIFY(!QFileInfo::exists(f.Package() + "/game.zip"));
        QVERIFY(!QFileInfo::exists(f.Package() + "/setup.lst"));
        QVERIFY(w.isVisible());
    }

    // A package folder that can't be made fails the copy of the first file, which ends the run.
    void unwritablePackageFolder()
    {
        PackageFixture f(2);
        // A file occupies the package folder's path, so the folder cannot be created.
        test::WriteFile(f.Package(), "a file where the folder would go");
        frmPackage w(f.T + "game.tkn", &QDir::currentPath, {});
        QVERIFY(w.Form_Load());
        w.show();
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        boxes.answer(vbOK);
        w.cmdOkay_Click();
        // The first file of the plan is the first copy tried, and its failure is the one reported.
        QCOMPARE(Texts(boxes), QStringList({"Error occurred copying file.\r\n" + w.Plan().files[0],
                                            "File copying operation aborted!"}));
        QVERIFY(w.isVisible());
    }

    // A test run that can't start says nothing.
    void testRunThatCannotStart()
    {
        PackageFixture f(1);
        frmPackage w(f.T + "game.tkn", &QDir::currentPath, {});
        QVERIFY(w.Form_Load());
        test::ScriptedMsgBox boxes;
        boxes.answer(vbYes);
        test::ShellRecorder shell;
        // The start is refused; the wizard shows nothing more than the question.
        shell.succeed = false;
        w.cmdOkay_Click();
        QCOMPARE(Texts(boxes), QStringList{TestQuestion(f)});
        // The start was still attempted once.
        QCOMPARE(shell.calls.size(), 1);
    }

    // With "Create Installation Program" the report asks nothing and the installation options
    // follow, modal over the wizard, with what the run made; the wizard closes after them.
    void installationOptionsFollow_data()
    {
        QTest::addColumn<bool>("ok");
        // Whether the options dialog is cancelled or completed.
        QTest::newRow("cancelled") << false;
        QTest::newRow("made") << true;
    }
    void installationOptionsFollow()
    {
        QFETCH(bool, ok);
        PackageFixture f(3);
        // Installer programs are the digits of their id, so setup.exe's content shows which
        // program was written.
        SetInstallerProgramSource([](int id) { return std::optional<QByteArray>(QByteArray::number(id)); });
        frmPackage w(f.T + "game.tkn", &QDir::currentPath, {});
        QVERIFY(w.Form_Load());
        w.show();
        QTest::mouseClick(w.chkInstall, Qt::LeftButton);
        w.txtIcon->setText(f.U + "game.ico");
        test::ScriptedMsgBox boxes;
        // One OK for the report; a completed setup brings two further boxes.
        for (int i = 0; i < (ok ? 3 : 1); ++i)
            boxes.answer(vbOK);
        bool shown = false;
        test::OnModal<dlgSetup>([&](dlgSetup* setup) {
            // The dialog must be parented to the wizard and be modal.
            shown = setup->parentWidget() == &w && setup->isModal();
            if (!ok) {
                QTest::mouseClick(setup->CancelButton, Qt::LeftButton);
                return;
            }
            setup->txtName->setText("Rock Game");
            setup->txtDescription->setPlainText("Break the rocks.");
            QTest::mouseClick(setup->OKButton, Qt::LeftButton);
        });
        QTest::mouseClick(w.cmdOkay, Qt::LeftButton);
        SetInstallerProgramSource({});
        QVERIFY(shown);
        QVERIFY(!w.isVisible());
        // The bare report, with no test question, and informational.
        QCOMPARE(boxes.shown.value(0).text, Report(f));
        QCOMPARE(boxes.shown[0].style, int(vbInformation));
        QCOMPARE(boxes.shown.size(), ok ? 3 : 1);
        if (!ok) {
            // A cancelled setup writes no setup list.
            QVERIFY(!f.PackageFiles().contains("setup.lst"));
            return;
        }
        // The list written for these answers must match the stored fixture, and setup.exe holds
        // the digits of the program id the source was given.
        QCOMPARE(test::ReadFile(f.Package() + "/setup.lst"), test::ReadFile(QM_FIXTURES "/rock_game.lst"));
        QCOMPARE(test::ReadFile(f.Package() + "/setup.exe"), QByteArray("105"));
        // The archive holds every package file except itself.
        QCOMPARE(test::ReadArchive(f.Package() + "/game.zip").size(), f.PackageFiles().size() - 1);
    }
};

QM_TEST_MAIN(tst_frmPackage)
#include "tst_frmPackage.moc"
