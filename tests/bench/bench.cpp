// Times the code window's hot paths on a generated 100,000-line source, or on programs made of
// the one QM_BENCH_SOURCE names.
#include "TestEnv.h"
#include "bench/KeyProbe.h"
#include "bench/ReadyProbe.h"

#include "core/CodeFiles.h"
#include "editor/CodeWindows.h"
#include "editor/DocumentFiles.h"
#include "core/Globals.h"
#include "core/RecentFiles.h"
#include "app/Startup.h"
#include "editor/KeywordTables.h"
#include "editor/VuvarLexer.h"
#include "editor/frmDocument.h"
#include "mainwindow/frmMain.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <Qsci/qsciscintilla.h>
#include <algorithm>
#include <functional>
#include <vector>
#include <cstdio>
#include <cstdlib>

namespace {

QByteArray GenerateSource(int lines)
{
    QByteArray out;
    out.reserve(lines * 32);
    for (int i = 0; i < lines; ++i) {
        switch (i % 10) {
        case 0: out += "[label" + QByteArray::number(i) + "]\r\n"; break;
        case 1: out += "    print #main.text" + QByteArray::number(i) + ", \"Hello, world \"; x\r\n"; break;
        case 2: out += "    for count = 1 to 100 step 2 ' loop over things\r\n"; break;
        case 3: out += "        total = total + count * 3.25 - &hFF\r\n"; break;
        case 4: out += "    next count\r\n"; break;
        case 5: out += "    if total > 1000 then goto [label" + QByteArray::number(i - 5) + "]\r\n"; break;
        case 6: out += "    a$ = left$(b$, 3) + mid$(c$, 2, 4)\r\n"; break;
        case 7: out += "    rem a remark about the code\r\n"; break;
        case 8: out += "    call DoThing handle$, 42\r\n"; break;
        default: out += "    wait\r\n"; break;
        }
    }
    return out;
}

// The benchmark's program of `lines` lines: with QM_BENCH_SOURCE naming a program (real programs
// put together, say), its lines over and over with CR LF ends; otherwise the generated one.
QByteArray BenchSource(int lines)
{
    const QString path = qEnvironmentVariable("QM_BENCH_SOURCE");
    if (path.isEmpty())
        return GenerateSource(lines);
    QFile f(path);
    QByteArray text = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    text.replace("\r\n", "\n");
    if (text.endsWith('\n'))
        text.chop(1);
    if (text.isEmpty()) {
        std::fprintf(stderr, "QM_BENCH_SOURCE: %s cannot be read or is empty\n", qPrintable(path));
        std::exit(1);
    }
    const QList<QByteArray> source = text.split('\n');
    QByteArray out;
    out.reserve(qsizetype(lines) * 40);
    for (int i = 0; i < lines; ++i)
        out += source[i % source.size()] + "\r\n";
    return out;
}

void Report(const char* what, double value, const char* target, const char* unit = "ms")
{
    std::printf("%-40s %9.1f %s   (%s)\n", what, value, unit, target);
}

double Median(QVector<double> runs)
{
    std::sort(runs.begin(), runs.end());
    return runs.isEmpty() ? 0 : runs[runs.size() / 2];
}

// Milliseconds from this program's start as the code window program on `file`, without an X
// display, until its offscreen child has shown its window and ended.
double OffscreenStartup(const QString& file)
{
    QElapsedTimer t;
    t.start();
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {"--startup", file});
    child.waitForFinished(60000);
    return t.nsecsElapsed() / 1e6;
}

// Prints the median of `ours`, and beside it SciTE's and the ratio when SciTE was timed.
void CompareFigure(const QString& what, const QVector<double>& ours, const QVector<double>& theirs, const char* target,
                   const char* unit = "ms")
{
    if (ours.isEmpty())
        return;
    if (theirs.isEmpty()) {
        Report(qPrintable(what), Median(ours), "", unit);
        return;
    }
    Report(qPrintable(what), Median(ours), target, unit);
    Report("  SciTE, the same file", Median(theirs),
           qPrintable(QStringLiteral("ratio %1").arg(Median(ours) / Median(theirs), 0, 'f', 2)), unit);
}

// The machine's load average over the last minute, printed with the figures taken under it.
QByteArray LoadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().split(' ').value(0) : QByteArray("?");
}

// What the starts of one editor on one file gave.
struct StartFigures {
    QVector<double> ready, idle, cpu, memory;

    void Add(const qm::bench::StartTimes& times)
    {
        ready << times.readyMs;
        idle << times.idleMs;
        cpu << times.cpuMs;
        memory << times.memoryMb;
    }
};

// Start-up on programs of four sizes, beside the same start of SciTE when it is installed and an
// X display is at hand: the median of nine starts each, taken in turns, until the window is ready
// for input and until all the start's work is done (idle), with the processor time and memory
// used by then.
void CompareStartup(const QString& folder)
{
    const QString scite = qEnvironmentVariableIsEmpty("DISPLAY") ? QString() : QStandardPaths::findExecutable("scite");
    if (scite.isEmpty())
        std::printf("(SciTE is compared when it is installed and an X display is set: xvfb-run make bench)\n");
    for (const int lines : {10000, 100000, 500000, 2000000}) {
        const QString file = folder + QStringLiteral("/startup%1.bas").arg(lines);
        {
            QFile f(file);
            f.open(QIODevice::WriteOnly);
            f.write(BenchSource(lines));
        }
        StartFigures ours, theirs;
        const QString loadBefore = QString::fromLatin1(LoadAverage());
        for (int run = 0; run < 9; ++run) {
            // On an X display the program runs until it is ready and idle; the bench then ends it.
            if (const auto times = qm::bench::TimeToReady(QStringLiteral(QM_PROGRAM), {file}))
                ours.Add(*times);
            else
                ours.ready << OffscreenStartup(file);
            if (!scite.isEmpty())
                if (const auto times = qm::bench::TimeToReady(scite, {file}))
                    theirs.Add(*times);
        }
        const QString what = QStringLiteral("start-up, %L1 lines (load %2 to %3)").arg(lines).arg(loadBefore, QString::fromLatin1(LoadAverage()));
        const QByteArray target = lines == 100000 ? "target at most 0.8 x SciTE's"
                                  : lines == 500000 ? "target at most SciTE's" : "";
        CompareFigure(what + ": ready for input", ours.ready, theirs.ready, target);
        CompareFigure(what + ": idle", ours.idle, theirs.idle, "target at most 0.8 x SciTE's");
        CompareFigure(what + ": processor time until idle", ours.cpu, theirs.cpu, "target at most SciTE's");
        CompareFigure(what + ": memory once idle", ours.memory, theirs.memory, "target at most SciTE's", "MB");
    }
}

// An editor the typing comparison drives, and the keys that take its caret to a line.
struct DrivenEditor {
    const char* name;
    QString program;
    QStringList arguments;
    QVector<qm::bench::Key> openGoTo;  // opens its "go to line" box
    std::unique_ptr<qm::bench::KeyProbe> probe{};
    QVector<double> screen{}, cpu{};

    void GoToLine(int line)
    {
        QVector<qm::bench::Key> keys = openGoTo;
        keys << qm::bench::Key{'a', true};  // the box's own text is replaced
        keys << qm::bench::KeysOf(QByteArray::number(line));
        keys << qm::bench::Key{0xff0d};
        probe->Type(keys);
    }
};

// Keys typed, Enter and a paste in a large program, in Quillmere and beside it in SciTE on the same
// file when SciTE is installed, on an X display: each key timed in turns, once in each editor.
void CompareTyping(const QString& folder)
{
    using qm::bench::Key;
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::printf("(typing is timed on an X display: xvfb-run make bench)\n");
        return;
    }
    constexpr int kPairs = 11;
    constexpr Key kHome{0xff50, true}, kEnd{0xff57, true}, kLineEnd{0xff57}, kEnter{0xff0d}, kPaste{'v', true};
    const QString scite = QStandardPaths::findExecutable("scite");
    for (const int lines : {100000, 500000}) {
        const QString file = folder + QStringLiteral("/typing%1.bas").arg(lines);
        {
            QFile f(file);
            f.open(QIODevice::WriteOnly);
            f.write(BenchSource(lines));
        }
        std::vector<DrivenEditor> editors;
        // Quillmere's Go to Line is in the Edit Tools menu; SciTE's has Ctrl+G.
        editors.push_back({"Quillmere", QStringLiteral(QM_PROGRAM), {file}, {Key{'d', false, false, true}, Key{'l'}}});
        if (!scite.isEmpty())
            editors.push_back({"SciTE", scite, {"-caret.period=0", file}, {Key{'g', true}}});
        for (DrivenEditor& e : editors) {
            e.probe = qm::bench::KeyProbe::Start(e.program, e.arguments);
            if (!e.probe) {
                std::printf("(%s could not be started on the display)\n", e.name);
                return;
            }
        }
        const QByteArray paste = BenchSource(40000).left(1000000);
        for (DrivenEditor& e : editors)
            e.probe->SetClipboard(paste);

        struct Step {
            const char* what;
            std::function<void(DrivenEditor&)> place;
            Key key;
        };
        const Step steps[] = {
            {"a key typed at the start", [&](DrivenEditor& e) { e.probe->Type({kHome}); }, Key{'x'}},
            {"a key typed in the middle", [&](DrivenEditor& e) { e.GoToLine(lines / 2); }, Key{'x'}},
            {"a key typed at the end", [&](DrivenEditor& e) { e.probe->Type({kEnd}); }, Key{'x'}},
            {"Enter with auto-indent in the middle",
             [&](DrivenEditor& e) {
                 e.GoToLine(lines / 2 + 2);
                 e.probe->Type({kLineEnd});
             },
             kEnter},
            {"a paste of 1 MB at the end", [&](DrivenEditor& e) { e.probe->Type({kEnd}); }, kPaste},
        };
        for (const Step& step : steps) {
            for (DrivenEditor& e : editors) {
                step.place(e);
                e.screen.clear();
                e.cpu.clear();
            }
            for (int pair = 0; pair < kPairs; ++pair)
                for (DrivenEditor& e : editors)
                    if (const auto cost = e.probe->Time(step.key)) {
                        e.screen << cost->screenMs;
                        e.cpu << cost->cpuMs;
                    }
            const QVector<double> none;
            const QString what = QStringLiteral("%1, %L2 lines (load %3)").arg(step.what).arg(lines).arg(LoadAverage());
            const bool beside = editors.size() > 1;
            CompareFigure(what + ": to the screen", editors[0].screen, beside ? editors[1].screen : none,
                          "target at most 1.2 x SciTE's");
            CompareFigure(what + ": processor time", editors[0].cpu, beside ? editors[1].cpu : none,
                          step.key.keysym == 'x' ? "target at most 2 x SciTE's" : "");
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    auto& home = qm::test::IsolateHome();
    if (argc > 2 && QByteArray(argv[1]) == "--startup") {
        // Child run, without an X display: start the program on a file; it stops once its window
        // is shown.
        QApplication app(argc, argv);
        // A machine that has run the program before: no tip and no welcome question waiting.
        qm::test::QuietStartup();
        qm::Main(argv[2][0] ? QStringList{QString::fromLocal8Bit(argv[2])} : QStringList{});
        QApplication::processEvents();
        return 0;
    }
    QApplication app(argc, argv);
    qm::test::QuietStartup();
    // The program started for the comparison keeps its single-instance lock and socket here,
    // away from a copy the user may be running.
    const QString runtime = home.path() + "/runtime";
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    // "typing" times only the keys typed in a large program, "startup" only the start-up beside SciTE.
    if (argc > 1 && QByteArray(argv[1]) == "typing") {
        CompareTyping(home.path());
        return 0;
    }
    if (argc > 1 && QByteArray(argv[1]) == "startup") {
        CompareStartup(home.path());
        return 0;
    }
    const QByteArray source = BenchSource(100000);
    const QString path = home.path() + "/bench.bas";
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(source);
    }
    std::printf("source: %d lines, %.1f MB\n", 100000, source.size() / 1e6);

    qm::KeywordSet keywords;
    {
        qm::BuildKeywordLists();
        keywords = qm::KeywordSet(qm::LexerKeywords.toStdString());
        QByteArray styles(source.size(), 0);
        QElapsedTimer t;
        t.start();
        qm::StyleVuvarText(source.constData(), source.size(), keywords, styles.data());
        const double ms = t.nsecsElapsed() / 1e6;
        std::printf("%-40s %9.1f MB/s (target above 50 MB/s)\n", "lexer throughput", source.size() / 1e3 / ms);
    }

    qm::Main({});
    // Each measurement runs five times in fresh windows; the median is reported.
    QVector<double> loads, saves;
    QElapsedTimer t;
    for (int run = 0; run < 5; ++run) {
        t.restart();
        qm::MainForm->Windows().Open();
        if (!qm::LoadAFile(path, qm::MainForm->ActiveDocument()->Document()))
            qFatal("The bench's program could not be loaded.");
        qm::MainForm->ActiveDocument()->MainView()->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
        loads << t.nsecsElapsed() / 1e6;
        t.restart();
        qm::MainForm->Windows().Documents().SaveCopy(qm::MainForm->ActiveDocument()->Document(), home.path() + "/saved.bas");
        saves << t.nsecsElapsed() / 1e6;
        qm::MainForm->ActiveDocument()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Report("load + full styling (median of 5)", Median(loads), "target under 150 ms");
    Report("save (median of 5)", Median(saves), "target under 50 ms");

    // Twelve recent files, each a tenth of the big source.
    const QByteArray part = source.left(source.size() / 10);
    for (int i = 0; i < 12; ++i) {
        const QString recent = home.path() + QStringLiteral("/recent%1.bas").arg(i);
        QFile f(recent);
        f.open(QIODevice::WriteOnly);
        f.write(part);
        qm::MainForm->Windows().Documents().Recent().Add(recent);
    }
    t.restart();
    for (int i = 1; i <= 12; ++i)
        qm::MainForm->findChild<QAction*>(QStringLiteral("mnuFileMRU(%1)").arg(i))->trigger();
    QApplication::processEvents();
    Report("open twelve recent files (10,000 lines each)", t.nsecsElapsed() / 1e6, "");

    for (const QStringList& args : {QStringList{"--startup", ""}, QStringList{"--startup", path}}) {
        t.restart();
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), args);
        child.waitForFinished(60000);
        Report(args[1].isEmpty() ? "process start to main window shown" : "process start to main window with file",
               t.nsecsElapsed() / 1e6, "target under 450 ms");
    }
    CompareStartup(home.path());
    CompareTyping(home.path());
    return 0;
}
