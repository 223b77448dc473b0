// One running program per user: two starts at the same moment, a later start while the first
// is still starting, and the socket's place. The other starts are real processes: this test
// program started again with "--start".
#include "TestEnv.h"

#include "app/SingleInstance.h"
#include "app/Startup.h"
#include "core/ProgramIcon.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <condition_variable>
#include <cstdio>
#include <mutex>

using namespace qm;

namespace {
// What a started copy does: claim, and when it runs, be busy starting for `busyMs` before its
// main window is ready, then take handed files for `runMs` and print what it was given.
int StartedCopy(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(2);
    const int waitMs = args.value(0).toInt(), busyMs = args.value(1).toInt(), runMs = args.value(2).toInt();
    InstanceGuard guard;
    const FileResult<InstanceGuard::Outcome> started = guard.Start(args.mid(3), waitMs);
    if (!started) {
        std::puts("FAILED");
        return 0;
    }
    if (*started == InstanceGuard::HandedOver) {
        std::puts("HANDED");
        return 0;
    }
    QThread::msleep(busyMs);
    QStringList opened;
    guard.SetReady([&](const QStringList& paths) { opened += paths; });
    QTimer::singleShot(runMs, &app, &QCoreApplication::quit);
    app.exec();
    std::printf("RUN %s\n", qPrintable(opened.join(' ')));
    return 0;
}

// A start of the whole program whose icon read is held until its read-ahead asks it to stop or
// the application object is going, whichever comes first; prints its exit code and which came.
int HeldIconStart(int argc, char** argv)
{
    enum Hold { NotStarted, Held, StoppedFirst, HeldAsTheApplicationWent };
    static std::mutex mutex;
    static std::condition_variable_any changed;
    static Hold hold = NotStarted;
    BeforeProgramIconRead = [](std::stop_token stop) {
        std::unique_lock lock(mutex);
        hold = Held;
        changed.wait(lock, stop, [] { return hold != Held; });
        if (hold == Held)
            hold = StoppedFirst;
    };
    // Runs as the application object ends.
    qAddPostRoutine([] {
        const std::lock_guard lock(mutex);
        if (hold == Held)
            hold = HeldAsTheApplicationWent;
        changed.notify_all();
    });
    argv[1] = argv[0];
    int count = argc - 1;
    const int code = ProgramMain(count, argv + 1);
    const char* const said[] = {"NOT STARTED", "HELD", "STOPPED FIRST", "HELD AS THE APPLICATION WENT"};
    std::printf("%d %s\n", code, said[hold]);
    return 0;
}
} // namespace

class tst_SingleInstance : public QObject {
    Q_OBJECT

    static QProcess* Copy(int waitMs, int busyMs, int runMs, const QStringList& files,
                          const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
    {
        auto* p = new QProcess;
        p->setProcessEnvironment(env);
        p->start(QCoreApplication::applicationFilePath(),
                 QStringList{"--start", QString::number(waitMs), QString::number(busyMs), QString::number(runMs)} + files);
        return p;
    }
    // Waits for a copy while this process keeps its own events going; its printed line.
    static QString Finish(QProcess* p)
    {
        QElapsedTimer t;
        t.start();
        while (p->state() != QProcess::NotRunning && t.elapsed() < 20000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            p->waitForFinished(10);
        }
        const QString line = QString::fromLocal8Bit(p->readAllStandardOutput()).trimmed();
        delete p;
        return line;
    }

private slots:
    void twoStartsAtTheSameMomentRunOnce()
    {
        // Both claim at once and the winner is still starting when the loser hands over.
        QProcess* a = Copy(10000, 500, 1500, {"/a.bas"});
        QProcess* b = Copy(10000, 500, 1500, {"/b.bas"});
        QStringList lines{Finish(a), Finish(b)};
        lines.sort();
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], QString("HANDED"));
        QVERIFY2(lines[1] == "RUN /a.bas" || lines[1] == "RUN /b.bas", qPrintable(lines.join('|')));
    }

    // Two starts at once whose homes are one folder, reached through a link and through its real
    // path: they meet at one lock, so one runs and the other hands over.
    void startsThroughALinkedHomeMeet()
    {
        QTemporaryDir base;
        const QString real = base.filePath("home"), link = base.filePath("link");
        QVERIFY(QDir().mkdir(real));
        QVERIFY(QFile::link(real, link));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("XDG_CACHE_HOME");
        QProcessEnvironment throughLink = env;
        env.insert("HOME", real);
        throughLink.insert("HOME", link);
        QProcess* a = Copy(10000, 500, 1500, {"/a.bas"}, env);
        QProcess* b = Copy(10000, 500, 1500, {"/b.bas"}, throughLink);
        QStringList lines{Finish(a), Finish(b)};
        lines.sort();
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], QString("HANDED"));
        QVERIFY2(lines[1] == "RUN /a.bas" || lines[1] == "RUN /b.bas", qPrintable(lines.join('|')));
    }

    void filesHandedOverWaitForTheMainWindow()
    {
        InstanceGuard first;
        const FileResult<InstanceGuard::Outcome> started = first.Start({});
        QVERIFY2(started, qPrintable(started.error()));
        QCOMPARE(*started, InstanceGuard::Run);
        QCOMPARE(Finish(Copy(10000, 0, 0, {"/x/one.bas", "/y/two.bas"})), QString("HANDED"));
        QStringList opened;
        first.SetReady([&](const QStringList& paths) { opened += paths; });
        QCOMPARE(opened, (QStringList{"/x/one.bas", "/y/two.bas"}));
        QCOMPARE(Finish(Copy(10000, 0, 0, {"/z/three.bas"})), QString("HANDED"));
        QCOMPARE(opened.last(), QString("/z/three.bas"));
    }

    void socketIsTheUsersOwnAndNeverRemovedByAnotherCopy()
    {
        InstanceGuard first;
        const FileResult<InstanceGuard::Outcome> started = first.Start({});
        QVERIFY2(started, qPrintable(started.error()));
        QCOMPARE(*started, InstanceGuard::Run);
        QVERIFY(QFileInfo::exists(InstanceGuard::SocketPath()));
        QCOMPARE(QFileInfo(InstanceGuard::SocketPath()).absolutePath(), InstanceGuard::Folder());
        QCOMPARE(QFileInfo(InstanceGuard::Folder()).permissions() & (QFile::ReadOther | QFile::WriteOther),
                 QFile::Permissions());
        // A copy that gets no answer gives up and leaves this copy's socket alone.
        QProcess* later = Copy(400, 0, 0, {"/c.bas"});
        QVERIFY(later->waitForFinished(10000));  // this process answers no one meanwhile
        QCOMPARE(QString::fromLocal8Bit(later->readAllStandardOutput()).trimmed(), QString("FAILED"));
        delete later;
        QVERIFY(QFileInfo::exists(InstanceGuard::SocketPath()));
        QStringList opened;
        first.SetReady([&](const QStringList& paths) { opened += paths; });
        QCOMPARE(Finish(Copy(10000, 0, 0, {"/d.bas"})), QString("HANDED"));
        QVERIFY(opened.contains("/d.bas"));
    }

    // A copy of the same user in another session (without a runtime folder, or with another one)
    // still meets the running copy and hands its files over.
    void aStartOfAnotherSessionHandsOver_data()
    {
        QTest::addColumn<QString>("runtime");
        QTest::newRow("no runtime folder") << QString();
        QTest::newRow("another runtime folder") << QString("other");
    }
    void aStartOfAnotherSessionHandsOver()
    {
        QFETCH(QString, runtime);
        QTemporaryDir other;
        QVERIFY(QFile::setPermissions(other.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("XDG_RUNTIME_DIR");
        if (!runtime.isEmpty())
            env.insert("XDG_RUNTIME_DIR", other.path());
        InstanceGuard first;
        const FileResult<InstanceGuard::Outcome> started = first.Start({});
        QVERIFY2(started, qPrintable(started.error()));
        QCOMPARE(*started, InstanceGuard::Run);
        QStringList opened;
        first.SetReady([&](const QStringList& paths) { opened += paths; });
        QCOMPARE(Finish(Copy(10000, 0, 0, {"/f/other.bas"}, env)), QString("HANDED"));
        QCOMPARE(opened, QStringList{"/f/other.bas"});
    }

    // A later start hands its file over while its icon is still being read; the read ends (or
    // never starts) before that start's application object goes.
    void laterStartEndsItsThreadsBeforeItsApplication()
    {
        InstanceGuard first;
        const FileResult<InstanceGuard::Outcome> started = first.Start({});
        QVERIFY2(started, qPrintable(started.error()));
        QCOMPARE(*started, InstanceGuard::Run);
        QStringList opened;
        first.SetReady([&](const QStringList& paths) { opened += paths; });
        auto* later = new QProcess;
        later->start(QCoreApplication::applicationFilePath(), {"--held-icon", "/e/held.bas"});
        const QString line = Finish(later);
        QVERIFY2(line == "0 STOPPED FIRST" || line == "0 NOT STARTED", qPrintable(line));
        QCOMPARE(opened, QStringList{"/e/held.bas"});
    }
};

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--start") == 0)
        return StartedCopy(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--held-icon") == 0)
        return HeldIconStart(argc, argv);
    qm::test::IsolateHome();
    QApplication app(argc, argv);
    tst_SingleInstance tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_SingleInstance.moc"
