// Starts that stall: a start (its lock, and what the copy that runs puts right of ended saves)
// stopped as it enters each of its system calls (as Ctrl+Z or a slow disk stops it) while a second
// start comes, and then let go. Whatever the call, exactly one of
// the two runs, and a later start still meets the copy that runs. Every start is a real process:
// this test program started again with "--copy".
#include "StalledCopy.h"
#include "TestEnv.h"

#include "app/SingleInstance.h"
#include "app/Startup.h"

#include <QSocketNotifier>
#include <QTemporaryDir>
#include <cstdio>

using namespace qm;
using namespace qm::test;

namespace {
// A start (its lock, then what the copy that runs puts right) with `waitMs` for the running copy to
// take its files, marked for a tracer where it is traced; prints how it started and, where it
// runs, runs until its input ends.
int Copy(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int waitMs = QByteArray(argv[2]).toInt();
    const bool traced = qstrcmp(argv[3], "traced") == 0;
    SetMsgBoxResponder([](const MsgBoxCall& box) { return DefaultButton(box.style); });
    InstanceGuard guard;
    if (traced)
        MarkForTracer();
    const FileResult<InstanceGuard::Outcome> started = BeginStart(guard, {}, waitMs);
    if (traced)
        MarkForTracer();
    std::puts(!started                                  ? "FAILED"
              : *started == InstanceGuard::Run        ? "RUN"
              : *started == InstanceGuard::HandedOver ? "HANDED"
                                                      : "ALONE");
    std::fflush(stdout);
    if (!started || *started != InstanceGuard::Run)
        return 0;
    guard.SetReady([](const QStringList&) {});
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&app] {
        char c = 0;
        if (::read(0, &c, 1) <= 0)
            app.quit();
    });
    return QCoreApplication::exec();
}
} // namespace

class tst_StalledStarts : public QObject {
    Q_OBJECT

private slots:
    // The first start is stalled as it enters its call k, for each k until its start is done,
    // while a second start runs; the second waits a moment for a running copy to answer. Where
    // the first stalls before it holds the lock, the second runs and the first hands over to it;
    // where it stalls after, the second finds it not answering, and the first runs once let go.
    // The start that did not run ends, and a third start hands over to the one that runs.
    void aStalledStartLetsNoSecondCopyRun()
    {
        const QString program = QCoreApplication::applicationFilePath();
        for (int k = 0;; ++k) {
            QTemporaryDir cache;
            StartedCopy first(program, {"--copy", "10000", "traced"}, cache.path(), true);
            QVERIFY(first.Held());
            const bool stalled = first.StallAt(k);
            StartedCopy second(program, {"--copy", "300", "untraced"}, cache.path(), false);
            const QByteArray secondSaid = second.ReadLine();
            first.Release();
            const QByteArray firstSaid = first.ReadLine();
            const QString context = QString("stalled at call %1: the first start says %2, the second %3")
                                        .arg(k)
                                        .arg(QString(firstSaid), QString(secondSaid));
            if (firstSaid == "RUN")
                QVERIFY2(secondSaid == "HANDED" || secondSaid == "FAILED", qPrintable(context));
            else
                QVERIFY2(firstSaid == "HANDED" && secondSaid == "RUN", qPrintable(context));
            (firstSaid == "RUN" ? second : first).End();
            StartedCopy third(program, {"--copy", "3000", "untraced"}, cache.path(), false);
            QVERIFY2(third.ReadLine() == "HANDED", qPrintable(context + ", and a third start runs too"));
            if (!stalled) {
                qInfo("The start was stalled at each of its %d calls.", k);
                break;
            }
        }
    }
};

int main(int argc, char** argv)
{
    if (argc > 3 && qstrcmp(argv[1], "--copy") == 0)
        return Copy(argc, argv);
    qm::test::IsolateHome();
    QApplication app(argc, argv);
    tst_StalledStarts tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_StalledStarts.moc"
