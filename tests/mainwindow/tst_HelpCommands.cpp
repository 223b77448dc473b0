// The help files, web links, outside programs and dialog previewers of the main window, run
// through their menu items with the message-box, file-dialog, shell and colour/font seams.
#include "DesktopFixture.h"

#include "core/OptionsTestSupport.h"

#include "core/HelpFiles.h"
#include "mainwindow/MenuTable.h"

#include <QAction>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

// Registers the optional font answer with Qt's meta-type system so QTest::addColumn and QFETCH can
// carry it in the font previewer rows, including the empty value that stands for a cancelled
// dialog.
Q_DECLARE_METATYPE(std::optional<qm::FontChoice>)

using namespace qm;
using namespace qm::test;

namespace {
// Fires a menu item by name through the main form's action lookup. A missing or disabled action
// fails the check, but that returns from this helper only, so the calling test is marked failed
// while its later checks still run.
void Trigger(const QString& item)
{
    QAction* action = MainForm->Action(item);
    QVERIFY2(action && action->isEnabled(), qPrintable(item));
    action->trigger();
}
// Each box shown as "style|text".
QStringList Shown(const ScriptedMsgBox& boxes)
{
    QStringList out;
    for (const MsgBoxCall& c : boxes.shown)
        out << QString::number(c.style) + '|' + c.text;
    return out;
}
// Builds the same "style|text" form that Shown produces, so expected boxes compare as whole
// ordered lists, e.g. Box(vbCritical, "Calculator not found.") against the one box the calculator
// shows.
QString Box(int style, const QString& text)
{
    return QString::number(style) + '|' + text;
}
} // namespace

class tst_HelpCommands : public QObject {
    Q_OBJECT
    FixtureDesktop* desktop = nullptr;
    // Holds the main window's options and help data for the whole run; init resets the options
    // into it before each test.
    QTemporaryDir data;
    // Holds the test's own files: the help files written in initTestCase and the folders the
    // calculator test puts on PATH. W joins a name onto it.
    QTemporaryDir work;
    QString W(const QString& name) const { return work.filePath(name); }

private slots:
    void initTestCase()
    {
        // The fixture desktop exists before the main window is shown and lives until
        // cleanupTestCase deletes it.
        desktop = new FixtureDesktop;
        ShowMainWindow(data.path());
        // These are the files the help settings point at. lang.CHM tests an extension in capitals,
        // and notes.txt tests one that is not a help kind.
        for (const char* name : {"lang.CHM", "extra.hlp", "notes.txt"})
            FixtureDesktop::Write(W(name), "help");
    }
    void cleanupTestCase() { delete desktop; }
    void init()
    {
        // Each test starts from default options in the data folder and from a desktop with its
        // associations cleared.
        ResetOptions(data.path());
        desktop->ClearAssociations();
    }

    void programsOwnHelp_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("viewerFound");
        QTest::addColumn<QString>("message");  // "" for none; %1 is the page's path
        // Every row opens its page through the shell whether or not a viewer is found. Only the
        // topics item reports a missing viewer; the tutorial item stays silent.
        QTest::newRow("topics") << "mnuHelpInstruct" << "index.html" << true << "";
        QTest::newRow("topics without viewer") << "mnuHelpInstruct" << "index.html" << false
                                               << "No program was found to show %1.";
        QTest::newRow("tutorial") << "mnuHelpTutorial" << "tutorial.html" << true << "";
        QTest::newRow("tutorial without viewer") << "mnuHelpTutorial" << "tutorial.html" << false << "";
    }
    void programsOwnHelp()
    {
        QFETCH(QString, item);
        QFETCH(QString, page);
        QFETCH(bool, viewerFound);
        QFETCH(QString, message);
        // Clearing the help folder and leaving a stale index.html checks that triggering rewrites
        // every help file instead of keeping one already present.
        QDir(HelpFolder()).removeRecursively();
        FixtureDesktop::Write(HelpFolder() + "/index.html", "an older help");
        const QString path = HelpFolder() + "/" + page;
        ScriptedMsgBox boxes;
        ShellRecorder shell;
        shell.succeed = viewerFound;
        // A box is answered only when one is expected; with an empty message, the list of shown
        // boxes must stay empty.
        if (!message.isEmpty())
            boxes.answer(vbOK);
        Trigger(item);
        // %1 takes the page's full path, the help folder plus "/index.html" or "/tutorial.html",
        // in one OK-only box.
        QCOMPARE(Shown(boxes), message.isEmpty() ? QStringList() : QStringList{Box(vbOKOnly, message.arg(path))});
        QCOMPARE(shell.calls.size(), 1);
        QCOMPARE(shell.calls[0].kind, ShellCall::Open);
        QCOMPARE(shell.calls[0].program, path);
        QVERIFY(!QFileInfo::exists(data.filePath("help")));  // nothing of it in the data folder
        // The whole help is there, as the program carries it, an older copy replaced.
        for (const QString& name : HelpFileNames()) {
            QFile file(HelpFolder() + "/" + name);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
            QCOMPARE(file.readAll(), HelpFile(name));
        }
    }

    void helpThatCannotBeWrittenIsReported()
    {
        QDir(HelpFolder()).removeRecursively();
        // A plain file where the help folder should be makes writing the help fail.
        FixtureDesktop::Write(HelpFolder(), "a file where the folder belongs");
        ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        ShellRecorder shell;
        Trigger("mnuHelpInstruct");
        // The blocking file is removed before any check, because a failed QCOMPARE returns at once
        // and would leave it behind to break later tests that write the help.
        QFile::remove(HelpFolder());
        QCOMPARE(boxes.shown.size(), 1);
        QVERIFY2(boxes.shown[0].text.startsWith("Cannot write " + QDir::toNativeSeparators(HelpFolder())),
                 qPrintable(boxes.shown[0].text));
        // Nothing is opened once the help could not be written.
        QVERIFY(shell.calls.isEmpty());
    }

    // Every menu and command of the main window is described in the help, under its own name, so
    // the help cannot fall behind the menus.
    void helpDescribesEveryMenuCommand()
    {
        // All help pages are joined into one text, so a command may be described on any page.
        QString html;
        for (const QString& name : HelpFileNames())
            html += QString::fromUtf8(HelpFile(name));
        for (int i = 0; i < kMenuRowCount; ++i) {
            const MenuRow& row = kMenuRows[i];
            if (row.kind == MenuRow::Separator)
                continue;
            // The caption loses its accelerator ampersands and outer spaces, so "E&xit" would be
            // looked for as "Exit".
            const QString caption = QString::fromLatin1(row.caption).remove('&').trimmed();
            // Matches the first element whose id is the row's name and captures its text up to the
            // next tag. That text only has to begin with the caption, so words after it are
            // allowed.
            const QRegularExpression entry("id=\"" + QString::fromLatin1(row.name) + "\"[^>]*>([^<]*)");
            const QRegularExpressionMatch found = entry.match(html);
            QVERIFY2(found.hasMatch(), row.name);
            QVERIFY2(found.captured(1).trimmed().startsWith(caption),
                     qPrintable(QStringLiteral("%1: \"%2\"").arg(row.name, found.captured(1))));
        }
    }

    // The help's pages link only to each other and to places that exist on them, and fetch nothing
    // from outside.
    void helpLinksStayInside()
    {
        const QStringList names = HelpFileNames();
        // The pages and stylesheet the links rely on must be among the files the program carries.
        QVERIFY(names.contains("index.html") && names.contains("tutorial.html") && names.contains("style.css"));
        const QRegularExpression reference("(?:href|src)=\"([^\"]*)\"");
        for (const QString& name : names) {
            if (!name.endsWith(".html"))
                continue;
            const QString html = QString::fromUtf8(HelpFile(name));
            QVERIFY2(html.contains("<link rel=\"stylesheet\" href=\"style.css\">"), qPrintable(name));
            // Inline styles, style blocks and scripts are refused, so all looks come from
            // style.css.
            QVERIFY2(!html.contains("style=") && !html.contains("<style") && !html.contains("<script"), qPrintable(name));
            for (const QRegularExpressionMatch& m : reference.globalMatch(html)) {
                const QString target = m.captured(1);
                // A target like "#top" has an empty page part and means the same page, while
                // "tutorial.html#top" names another page plus an anchor. Any outside address fails
                // the names check, which is how nothing outside can be fetched.
                const QString page = target.section('#', 0, 0).isEmpty() ? name : target.section('#', 0, 0);
                const QString anchor = target.section('#', 1);
                QVERIFY2(names.contains(page), qPrintable(name + ": " + target));
                // A link without an anchor only needs its page to exist.
                if (!anchor.isEmpty())
                    QVERIFY2(HelpFile(page).contains("id=\"" + anchor.toUtf8() + '"'), qPrintable(name + ": " + target));
            }
        }
    }

    void languageAndOptionalHelp_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("setting");        // a name in the work folder, or "no path" or ""
        QTest::addColumn<QStringList>("answers");    // of the file dialogs, in order
        QTest::addColumn<QString>("filter");         // of the file dialog
        QTest::addColumn<QStringList>("messages");   // "style|text"; %1 is the work folder
        QTest::addColumn<QString>("opened");         // "" for nothing
        QTest::addColumn<QString>("viewer");         // the viewer of Wine's that shows it
        QTest::addColumn<bool>("viewerStarts");
        QTest::addColumn<QString>("final");          // the setting afterwards
        const QString langFilter = "Razoraz EVOZE Help|zudadiv.hlp;*.hlp;", optFilter = "Programming Help|*.hlp;";
        const QString none = Box(vbOKOnly, "No helpfile is designated.");
        const QString langMissing = Box(vbOKOnly, "Razoraz EVOZE help was not found.  Be sure to specify the path "
                                                  "to Razoraz EVOZE in Options!");
        const QString optMissing = Box(vbCritical, "The chosen Helpfile was not found.");
        // In these rows a .CHM file, whatever its case, goes to hh.exe, and anything else, .txt
        // included, goes to winhlp32.exe.
        QTest::newRow("language help in capitals") << "mnuHelpContents" << "lang.CHM" << QStringList() << langFilter
                                                   << QStringList() << "lang.CHM" << "hh.exe" << true << "lang.CHM";
        QTest::newRow("optional help") << "mnuHelpOption" << "extra.hlp" << QStringList() << optFilter
                                       << QStringList() << "extra.hlp" << "winhlp32.exe" << true << "extra.hlp";
        QTest::newRow("optional help of another kind")
            << "mnuHelpOption" << "notes.txt" << QStringList() << optFilter << QStringList() << "notes.txt"
            << "winhlp32.exe" << true << "notes.txt";
        // An unset language help warns, offers the dialog once and, when cancelled, says no
        // helpfile is designated and leaves the setting empty.
        QTest::newRow("language help unset, cancelled once")
            << "mnuHelpContents" << "No Path" << QStringList{""} << langFilter << QStringList{langMissing, none}
            << "" << "" << true << "";
        // The optional help instead warns again and reopens the dialog after the first cancel, and
        // it keeps "no path" as its setting.
        QTest::newRow("optional help unset, cancelled twice")
            << "mnuHelpOption" << "no path" << QStringList{"", ""} << optFilter
            << QStringList{optMissing, optMissing, none} << "" << "" << true << "no path";
        QTest::newRow("language help gone, chosen again")
            << "mnuHelpContents" << "deleted.chm" << QStringList{"lang.CHM"} << langFilter << QStringList()
            << "lang.CHM" << "hh.exe" << true << "lang.CHM";
        // A missing optional file, when cancelled, ends with a File not found box naming the old
        // path, and the setting keeps that path.
        QTest::newRow("optional help gone, cancelled")
            << "mnuHelpOption" << "deleted.hlp" << QStringList{""} << optFilter
            << QStringList{optMissing, Box(vbOKOnly, "File not found: %1/deleted.hlp")} << "" << "" << true
            << "deleted.hlp";
        QTest::newRow("language help unset, chosen")
            << "mnuHelpContents" << "no path" << QStringList{"extra.hlp"} << langFilter << QStringList() << "extra.hlp"
            << "winhlp32.exe" << true << "extra.hlp";
        QTest::newRow("viewer that does not start")
            << "mnuHelpContents" << "lang.CHM" << QStringList() << langFilter
            << QStringList{Box(vbOKOnly, "hh.exe could not be started: The start was refused.")} << "lang.CHM"
            << "hh.exe" << false << "lang.CHM";
    }
    void languageAndOptionalHelp()
    {
        QFETCH(QString, item);
        QFETCH(QString, setting);
        QFETCH(QStringList, answers);
        QFETCH(QString, filter);
        QFETCH(QStringList, messages);
        QFETCH(QString, opened);
        QFETCH(QString, viewer);
        QFETCH(bool, viewerStarts);
        QFETCH(QString, final);
        // Empty names and any spelling of NoPath stay as they are, so "No Path" and "no path" both
        // mean unset; every other name becomes a path in the work folder.
        const auto inWork = [this](const QString& name) {
            return name.isEmpty() || name.compare(NoPath, Qt::CaseInsensitive) == 0 ? name : W(name);
        };
        // This is a reference into the current options, so the value written here is the one the
        // command reads, and the last check sees what the command left there.
        QString& path = item == "mnuHelpContents" ? CurrentOptions.EvHelpPath : CurrentOptions.OptionalHelpPath;
        path = inWork(setting);
        ScriptedFileDialog dialogs;
        for (const QString& a : answers)
            dialogs.answer(inWork(a));
        ScriptedMsgBox boxes;
        // One OK is queued for each expected box.
        for (int i = 0; i < messages.size(); ++i)
            boxes.answer(vbOK);
        ShellRecorder shell;
        shell.succeed = viewerStarts;
        Trigger(item);
        QCOMPARE(dialogs.shown.size(), answers.size());
        for (const FileDialogRequest& r : dialogs.shown) {
            QCOMPARE(r.title, QString("Open"));
            QCOMPARE(r.filter, filter);
        }
        QStringList expected;
        for (const QString& m : messages)
            expected << (m.contains("%1") ? m.arg(QDir::toNativeSeparators(work.path())) : m);
        QCOMPARE(Shown(boxes), expected);
        QCOMPARE(shell.calls.size(), opened.isEmpty() ? 0 : 1);
        if (!opened.isEmpty()) {
            // Help viewers are started under Wine, with the chosen file as their only argument.
            QCOMPARE(shell.calls[0].kind, ShellCall::StartWine);
            QCOMPARE(shell.calls[0].program, viewer);
            QCOMPARE(shell.calls[0].arguments, QStringList{W(opened)});
        }
        QCOMPARE(path, inWork(final));
    }

    // Each web link opens its own place in the help, and Email Author a new message; one that
    // finds no program says nothing.
    void webLinksOpenPagesOfTheHelp_data()
    {
        QTest::addColumn<bool>("viewerFound");
        QTest::newRow("browser found") << true;
        QTest::newRow("no browser") << false;
    }
    void webLinksOpenPagesOfTheHelp()
    {
        QFETCH(bool, viewerFound);
        const QStringList items{"mnuHelpForum", "mnuEvHome", "mnuEvGroup", "mnuEvForum", "mnuEvNews", "mnuEvLinks"};
        ShellRecorder shell;
        shell.succeed = viewerFound;
        ScriptedMsgBox boxes;
        for (const QString& item : items)
            Trigger(item);
        // No box appears even when the shell fails, which the "no browser" row checks.
        QVERIFY(boxes.shown.isEmpty());
        QCOMPARE(shell.calls.size(), items.size());
        QSet<QString> places;
        for (int i = 0; i < items.size(); ++i) {
            const ShellCall& call = shell.calls[i];
            // StrictMode makes a malformed address invalid, so the local-file check below fails on
            // it.
            const QUrl url(call.program, QUrl::StrictMode);
            QCOMPARE(call.kind, ShellCall::Open);
            QVERIFY2(url.isLocalFile(), qPrintable(call.program));
            const QFileInfo page(url.toLocalFile());
            // Each link must name a page directly inside the help folder, and the next check
            // requires that page to exist as a file.
            QCOMPARE(page.absolutePath(), HelpFolder());
            QVERIFY2(page.isFile(), qPrintable(call.program));
            // The fragment must be an id on that page, so every link lands on an existing place.
            QVERIFY2(!url.fragment().isEmpty() && HelpFile(page.fileName()).contains("id=\"" + url.fragment().toUtf8() + '"'),
                     qPrintable(call.program));
            places << call.program;
        }
        // Equal sizes show that no two items open the same address.
        QCOMPARE(places.size(), items.size());

        Trigger("mnuHelpEmail");
        QVERIFY(boxes.shown.isEmpty());
        QCOMPARE(shell.calls.size(), items.size() + 1);
        QCOMPARE(shell.calls.last().kind, ShellCall::Open);
        const QUrl mail(shell.calls.last().program, QUrl::StrictMode);
        QCOMPARE(mail.scheme(), QString("mailto"));
        QVERIFY2(mail.path().contains('@'), qPrintable(mail.toString()));
    }

    void defaultPrograms_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("probe");
        QTest::addColumn<QString>("message");
        QTest::newRow("text editor") << "mnuNotepad" << "text/plain" << "test.txt" << "Default texteditor not found.";
        QTest::newRow("word processor") << "mnuWordpad" << "application/msword" << "test.doc"
                                        << "Default word processor not found.";
        QTest::newRow("paint program") << "mnuPaint" << "image/bmp" << "test.bmp" << "Default paint program not found.";
        QTest::newRow("wav player") << "mnuSoundRec" << "audio/x-wav" << "test.wav" << "Default WAV program not found.";
    }
    void defaultPrograms()
    {
        QFETCH(QString, item);
        QFETCH(QString, type);
        QFETCH(QString, probe);
        QFETCH(QString, message);
        {
            ScriptedMsgBox boxes;
            boxes.answer(vbOK);
            ShellRecorder shell;
            Trigger(item);
            QCOMPARE(Shown(boxes), QStringList{Box(vbCritical, message)});
            QVERIFY(shell.calls.isEmpty());
            QVERIFY(!QFile::exists(data.filePath(probe)));
        }
        // A desktop entry is then made the default for the type. Its Exec line quotes a path
        // containing a space and ends with %U.
        FixtureDesktop::Entry(desktop->UserApplications(), "fixture.desktop",
                              "Name=Fixture\nExec=\"/opt/fixture app/run\" --new %U");
        FixtureDesktop::Write(desktop->UserConfig() + "/mimeapps.list",
                              "[Default Applications]\n" + type.toUtf8() + "=fixture.desktop\n");
        ScriptedMsgBox boxes;
        ShellRecorder shell;
        Trigger(item);
        QVERIFY(boxes.shown.isEmpty());
        QCOMPARE(shell.calls.size(), 1);
        QCOMPARE(shell.calls[0].kind, ShellCall::Start);
        // The quotes are removed and %U is dropped, leaving the path with its space and the single
        // --new argument.
        QCOMPARE(shell.calls[0].program, QString("/opt/fixture app/run"));
        QCOMPARE(shell.calls[0].arguments, QStringList{"--new"});
        QVERIFY(!QFile::exists(data.filePath(probe)));
    }

    void fileManager()
    {
        // The file manager opens the current folder; when the shell fails, a critical box appears
        // instead.
        MainForm->SetCurrentFolder(work.path());
        ScriptedMsgBox boxes;
        ShellRecorder shell;
        Trigger("mnuExplorer");
        QCOMPARE(shell.calls.size(), 1);
        QCOMPARE(shell.calls[0].kind, ShellCall::Open);
        QCOMPARE(shell.calls[0].program, work.path());
        QVERIFY(boxes.shown.isEmpty());
        shell.succeed = false;
        boxes.answer(vbOK);
        Trigger("mnuExplorer");
        QCOMPARE(Shown(boxes), QStringList{Box(vbCritical, "Explorer not found.")});
    }

    void calculator()
    {
        // PATH is saved and restored before any check, because a failing QCOMPARE returns at once
        // and would leave the altered PATH for later tests.
        const QByteArray path = qgetenv("PATH");
        QDir(work.path()).mkpath("bin");
        QDir(work.path()).mkpath("empty");
        // Both calculators exist and are made executable, so the search has two candidates to
        // choose from.
        for (const char* name : {"xcalc", "kcalc"}) {
            const QString program = W(QString("bin/") + name);
            FixtureDesktop::Write(program, "#!/bin/sh\n");
            QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
        }
        ScriptedMsgBox boxes;
        ShellRecorder shell;
        // The empty folder comes first, so the search must look past it. With both programs found,
        // kcalc is the one expected to start.
        qputenv("PATH", (W("empty") + ':' + W("bin")).toLocal8Bit());
        Trigger("mnuCalculator");
        // With only the empty folder on PATH, no calculator is found and one critical box is
        // expected.
        qputenv("PATH", W("empty").toLocal8Bit());
        boxes.answer(vbOK);
        Trigger("mnuCalculator");
        qputenv("PATH", path);
        QCOMPARE(shell.calls.size(), 1);
        QCOMPARE(shell.calls[0].kind, ShellCall::Start);
        QCOMPARE(shell.calls[0].program, W("bin/kcalc"));
        QCOMPARE(Shown(boxes), QStringList{Box(vbCritical, "Calculator not found.")});
    }

    void colorPreviewer()
    {
        // Starts black, then from the colour chosen last, also after a Cancel.
        ScriptedColorDialog dialog;
        // nullopt is a Cancel. 0xFF0000 is 16711680, yet the status reads it as B 255 because red
        // is taken from the low byte; likewise 33023 (0x0080FF) gives R 255, G 128, B 0.
        dialog.answers << 0xFF0000L << std::nullopt << 33023L << std::nullopt;
        const QStringList status{
            "R- 0     G- 0     B- 255     Long- 16711680",
            "R- 0     G- 0     B- 255     Long- 16711680",
            "R- 255     G- 128     B- 0     Long- 33023",
            "R- 255     G- 128     B- 0     Long- 33023",
        };
        // Each dialog opens on the last chosen colour: black first, then 16711680, still
        // 16711680after the Cancel, then 33023. The status also stays unchanged after each Cancel.
        const long starts[] = {0, 16711680, 16711680, 33023};
        for (int i = 0; i < 4; ++i) {
            Trigger("mnuColorDialog");
            QCOMPARE(dialog.shown[i].color, starts[i]);
            QCOMPARE(dialog.shown[i].title, QString("Color Previewer"));
            QCOMPARE(dialog.shown[i].flags, 3);
            QCOMPARE(MainForm->PanelText(1), status[i]);
        }
    }

    void fontPreviewer_data()
    {
        QTest::addColumn<std::optional<FontChoice>>("answer");
        QTest::addColumn<QString>("status");  // "" leaves the status line as it was
        // A cancel still writes the status, showing the starting font, MS Sans Serif at size 10.
        QTest::newRow("cancelled") << std::optional<FontChoice>() << "Font:  MS Sans Serif     size:  10";
        QTest::newRow("fractional size") << std::optional(FontChoice{"DejaVu Sans", 8.25, true})
                                         << "Font:  DejaVu Sans     size:  8.25";
        QTest::newRow("whole size") << std::optional(FontChoice{"Courier New", 12, false})
                                    << "Font:  Courier New     size:  12";
        // A choice without a name leaves the status as it was.
        QTest::newRow("no name") << std::optional(FontChoice{"", 12, false}) << "";
    }
    void fontPreviewer()
    {
        QFETCH(std::optional<FontChoice>, answer);
        QFETCH(QString, status);
        // The status starts as "before", so a row that leaves it alone can be told apart from one
        // that writes it.
        MainForm->SetPanelText(1, "before");
        ScriptedFontDialog dialog;
        dialog.answers << answer;
        Trigger("mnuToolFont");
        QCOMPARE(dialog.shown.size(), 1);
        QCOMPARE(dialog.shown[0].font.name, QString("MS Sans Serif"));
        QCOMPARE(dialog.shown[0].font.size, 10.0);
        QCOMPARE(dialog.shown[0].flags, 1);
        QCOMPARE(MainForm->PanelText(1), status.isEmpty() ? QString("before") : status);
    }
};

QM_TEST_MAIN(tst_HelpCommands)
#include "tst_HelpCommands.moc"
