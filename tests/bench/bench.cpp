// Times the code window's hot paths on a generated 100,000-line source.
#include "TestEnv.h"

#include "core/CodeFiles.h"
#include "core/DocWindows.h"
#include "core/Globals.h"
#include "core/Startup.h"
#include "editor/KeywordTables.h"
#include "editor/VuvarLexer.h"
#include "editor/frmDocument.h"
#include "mainwindow/frmMain.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <Qsci/qsciscintilla.h>
#include <cstdio>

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

void Report(const char* what, double ms, const char* target)
{
    std::printf("%-40s %9.1f ms   (%s)\n", what, ms, target);
}

} // namespace

int main(int argc, char** argv)
{
    auto& home = qm::test::IsolateHome();
    if (argc > 1 && QByteArray(argv[1]) == "--startup") {
        // Child run: start the program on a file and stop once its window is shown.
        QApplication app(argc, argv);
        qm::Main({QString::fromLocal8Bit(argv[2])});
        QApplication::processEvents();
        return 0;
    }
    QApplication app(argc, argv);
    const QByteArray source = GenerateSource(100000);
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
    QElapsedTimer t;
    t.start();
    qm::LoadNewDoc();
    qm::LoadAFile(path);
    qm::MainForm->ActiveDocument()->sci->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
    Report("load + full styling", t.nsecsElapsed() / 1e6, "target under 150 ms");

    t.restart();
    qm::SaveAFile(home.path() + "/saved.bas", true);
    Report("save", t.nsecsElapsed() / 1e6, "target under 50 ms");

    t.restart();
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {"--startup", path});
    child.waitForFinished(60000);
    Report("process start to main window with file", t.nsecsElapsed() / 1e6, "target under 450 ms");
    return 0;
}
