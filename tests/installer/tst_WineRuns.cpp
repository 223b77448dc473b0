// The language's Windows programs started from the program's windows, for real, under Wine: a
// stand-in of our own (wine/StandIn.cpp) takes the place of the interpreter, the run-time engine,
// a packaged program and a user application, and records its command line, its working folder,
// how its window is to show (Tessaform and the packaged program's test run minimised, with the
// focus; the others as they show themselves) and the bytes of the file it was given. Every path
// it gets is in Windows form (the test's folders lie on Wine's drive Z:, which holds "/"), the
// short form where the game wizard asks for it.
#include "../packaging/PackageFixture.h"
#include "Wine.h"

#include "core/OptionsTestSupport.h"
#include "editor/CodeWindowSupport.h"
#include "gamegen/frmGQS.h"
#include "mainwindow/UserApps.h"

#include <QAction>
#include <QPushButton>
#include <QRegularExpression>

using namespace qm;
using namespace qm::test;

namespace {

struct Record {
    QString commandLine;
    QString folder;
    int show;  // how the first window is to show, an SW_ number
    QByteArray file;

    // Minimised and active, as a start "minimised, with focus" asks (SW_SHOWMINIMIZED).
    bool MinimisedWithFocus() const { return show == 2; }
    // Minimised in any way: SW_SHOWMINIMIZED, SW_MINIMIZE, SW_SHOWMINNOACTIVE, SW_FORCEMINIMIZE.
    bool Minimised() const { return show == 2 || show == 6 || show == 7 || show == 11; }
};

// The path of this system as a Windows program under Wine sees it on drive Z:.
QString OnZ(const QString& path)
{
    return "Z:" + QString(path).replace('/', '\\');
}

QString Quoted(const QString& text)
{
    return '"' + text + '"';
}

// A command line that names a program given no arguments, less the blank that Wine may leave after
// the program's name (its start command always does) and that no argument list takes for one.
QString ProgramAlone(const QString& commandLine)
{
    return commandLine.endsWith(' ') ? commandLine.chopped(1) : commandLine;
}

void Trigger(const QString& item)
{
    QAction* action = MainForm->Action(item);
    QVERIFY2(action && action->isEnabled(), qPrintable(item));
    action->trigger();
}

} // namespace

class tst_WineRuns : public QObject {
    Q_OBJECT
    Wine wine;
    QTemporaryDir data;  // the data folder
    QTemporaryDir tmp;
    QString root;  // tmp's canonical path, in whose folders every file of the runs lies

    QString W(const QString& name) const { return root + "/" + name; }

    // A copy of the stand-in at `path`, without the execute permission (as copied from elsewhere).
    void PlaceStandIn(const QString& path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile::remove(path);
        QVERIFY(test::WriteFile(path, test::ReadFile(Wine::Helper("standin.exe"))));
        QFile::remove(path + ".out");
    }

    // What the stand-in at `program` recorded of its run, once it has run.
    std::optional<Record> RecordOf(const QString& program)
    {
        const QString out = program + ".out";
        for (int i = 0; i < 1200 && !QFile::exists(out); ++i)
            QTest::qWait(100);
        const QByteArray bytes = test::ReadFile(out);
        QList<QByteArray> lines;
        qsizetype from = 0;
        for (int i = 0; i < 3; ++i) {
            const qsizetype end = bytes.indexOf("\r\n", from);
            if (end < 0)
                return std::nullopt;
            lines.append(bytes.mid(from, end - from));
            from = end + 2;
        }
        bool number = false;
        const Record run{QString::fromUtf8(lines[0]), QString::fromUtf8(lines[1]), lines[2].toInt(&number), bytes.mid(from)};
        if (!number)
            return std::nullopt;
        qInfo().noquote() << "command line:" << run.commandLine << "| working folder:" << run.folder
                          << "| show:" << run.show;
        return run;
    }

    void CodeWindow(const QString& path, const QByteArray& text)
    {
        QVERIFY2(test::WriteFile(path, text), qPrintable(path));
        MainForm->Windows().Open();
        frmDocument* doc = MainForm->ActiveDocument();
        doc->Document().SetFilePath(path);
        Probe(doc).sci()->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, static_cast<unsigned long>(text.size()), text.constData());
    }

private slots:
    void initTestCase()
    {
        QM_REQUIRE_WINE();
        QVERIFY(wine.Prepare());
        // The program's starts run in the test's prefix, as the Wine tests' own do.
        qputenv("WINEPREFIX", Wine::Prefix().toLocal8Bit());
        qputenv("WINEDEBUG", "-all");
        qputenv("WINEDLLOVERRIDES", "mscoree,mshtml=;winemenubuilder.exe=d");
        qunsetenv("DISPLAY");
        root = QFileInfo(tmp.path()).canonicalFilePath();
        ShowMainWindow(data.path());
    }
    void cleanupTestCase()
    {
        if (!Wine::Program().isEmpty())
            wine.Run({"wineserver", "-w"});
    }
    void init()
    {
        ResetOptions(data.path());
        CurrentOptions.QuitQuery = false;
        CurrentOptions.EvPath = W("lang dir/zudadiv.exe");
        CurrentOptions.EvRuntimePath = W("lang dir/run.exe");
        PlaceStandIn(CurrentOptions.EvPath);
        PlaceStandIn(CurrentOptions.EvRuntimePath);
        MainForm->SetCurrentFolder(root);
    }
    void cleanup() { CloseAllWindows(); }

    void runFromACodeWindow_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("switches");
        QTest::newRow("Run") << "mnuRun" << "-R -A";
        QTest::newRow("Debug") << "mnuDebug" << "-A -D";
        QTest::newRow("Make TKN") << "mnuTKN" << "-A -T";
    }
    void runFromACodeWindow()
    {
        QFETCH(QString, item);
        QFETCH(QString, switches);
        CodeWindow(W("my programs/hello.bas"), "print \"hello\"\r\n");
        Trigger(item);
        const std::optional<Record> run = RecordOf(CurrentOptions.EvPath);
        QVERIFY(run);
        const QString runFile = W("my programs/hello.BAK");
        QCOMPARE(run->commandLine, Quoted(OnZ(CurrentOptions.EvPath)) + " " + switches + " " + Quoted(OnZ(runFile)));
        QCOMPARE(run->folder, OnZ(root));
        QCOMPARE(run->file, QByteArray("print \"hello\"\r\n"));
        QVERIFY(!run->Minimised());
    }

    void tessaformStartsMinimised()
    {
        const QString tessaform = W("tessa form/tf.bas");
        QVERIFY(test::WriteFile(tessaform, "' the GUI builder"));
        CurrentOptions.EvTessaformPath = tessaform;
        Trigger("mnuToolTessaform");
        const std::optional<Record> run = RecordOf(CurrentOptions.EvPath);
        QVERIFY(run);
        QCOMPARE(run->commandLine, Quoted(OnZ(CurrentOptions.EvPath)) + " -R -A " + Quoted(OnZ(tessaform)));
        QCOMPARE(run->folder, OnZ(root));
        QCOMPARE(run->file, QByteArray("' the GUI builder"));
        QVERIFY(run->MinimisedWithFocus());
    }

    void runTkn()
    {
        const QString tkn = W("my programs/game one.tkn");
        QVERIFY(test::WriteFile(tkn, "the tokenized program"));
        ScriptedFileDialog dialogs;
        dialogs.answer(tkn);
        Trigger("mnuRunTKN");
        const std::optional<Record> run = RecordOf(CurrentOptions.EvRuntimePath);
        QVERIFY(run);
        QCOMPARE(run->commandLine, Quoted(OnZ(CurrentOptions.EvRuntimePath)) + " " + Quoted(OnZ(tkn)));
        QCOMPARE(run->file, QByteArray("the tokenized program"));
        QVERIFY(!run->Minimised());
    }

    void createGameRunsTheShortPath()
    {
        Trigger("mnuToolGame");
        frmGQS* wizard = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<frmGQS*>(w); found && found->isVisible())
                wizard = found;
        QVERIFY(wizard);
        const QString game = W("my programs/space adventure.bas");
        ScriptedFileDialog dialogs;
        dialogs.answer(game);
        ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        QTest::mouseClick(wizard->cmdOkay, Qt::LeftButton);
        QCOMPARE(boxes.shown.size(), 1);
        const std::optional<Record> run = RecordOf(CurrentOptions.EvPath);
        QVERIFY(run);
        const QString prefix = Quoted(OnZ(CurrentOptions.EvPath)) + " -R ";
        QVERIFY2(run->commandLine.startsWith(prefix), qPrintable(run->commandLine));
        // Every part of the path in 8.3 form; the stand-in read the game through it.
        const QString shortPath = run->commandLine.mid(prefix.size());
        static const QRegularExpression dos("^Z:(\\\\[^\\\\ .\"]{1,8}(\\.[^\\\\ .\"]{1,3})?)+$");
        QVERIFY2(dos.match(shortPath).hasMatch(), qPrintable(shortPath));
        QCOMPARE(run->file, test::ReadFile(game));
        QCOMPARE(run->folder, OnZ(W("my programs")));
        QVERIFY(!run->Minimised());
        wizard->close();
    }

    void packagedProgramTestRun()
    {
        PackageFixture f(1);
        PlaceStandIn(f.L + f.engine);
        frmPackage w(f.T + "game.tkn", &QDir::currentPath, {});
        QVERIFY(w.Form_Load());
        ScriptedMsgBox boxes;
        boxes.answer(vbYes);
        w.cmdOkay_Click();
        QCOMPARE(boxes.shown.size(), 1);
        const QString engine = f.Package() + "/game.exe";
        const std::optional<Record> run = RecordOf(engine);
        QVERIFY(run);
        QCOMPARE(ProgramAlone(run->commandLine), Quoted(OnZ(engine)));
        QCOMPARE(run->folder, OnZ(f.Package()));
        QVERIFY(run->MinimisedWithFocus());
    }

    void userApplication()
    {
        const QString program = W("my tools/tool.exe");
        PlaceStandIn(program);
        UserApps[2] = program;
        StartUserApp(2);
        const std::optional<Record> run = RecordOf(program);
        QVERIFY(run);
        QCOMPARE(ProgramAlone(run->commandLine), Quoted(OnZ(program)));
        QCOMPARE(run->folder, OnZ(W("my tools")));
        QVERIFY(!run->Minimised());
    }
};

QM_TEST_MAIN(tst_WineRuns)
#include "tst_WineRuns.moc"
