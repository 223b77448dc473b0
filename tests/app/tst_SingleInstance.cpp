// One running program per user: two starts at the same moment, a later start while the first
// is still starting, the socket's place, and starts that run alone where no lock can be had. The
// other starts are real processes: this test program started again with "--start", or forked.
#include "DiskLimits.h"
#include "TestEnv.h"
#include "platform/SaveKills.h"

#include "app/SingleInstance.h"
#include "app/Startup.h"
#include "core/ProgramIcon.h"

#include <QElapsedTimer>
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

// Which start a guard made, for a forked start to give as its exit status.
enum StartSeen { SeenRun, SeenHandedOver, SeenAlone, SeenFailure };

StartSeen StartOnce(int waitMs)
{
    InstanceGuard guard;
    const FileResult<InstanceGuard::Outcome> started = guard.Start({}, waitMs);
    return !started ? SeenFailure
           : *started == InstanceGuard::Run        ? SeenRun
           : *started == InstanceGuard::HandedOver ? SeenHandedOver
                                                   : SeenAlone;
}

QStringList EntriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

uid_t OwnerOf(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_uid : uid_t(-1);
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

    // Only another running copy keeps a start from running. Where the lock cannot be written
    // (its file system full, before or after the lock's folder was made) or the socket cannot be
    // made, every start runs alone at once, however many there are.
    void startsRunAloneWhereNoLockCanBeHad_data()
    {
        QTest::addColumn<QString>("why");
        QTest::newRow("full disk") << "full";
        QTest::newRow("full disk, folder made before") << "full, made";
        QTest::newRow("socket's name taken") << "socket";
    }
    void startsRunAloneWhereNoLockCanBeHad()
    {
        QFETCH(QString, why);
        const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
        std::optional<test::SmallDisk> disk;
        if (why.startsWith("full")) {
            if (!test::SmallDisk::Possible())
                QSKIP("A full file system needs a mount of the test's own, which only root may make here.");
            disk.emplace(cache);
            QVERIFY(disk->mounted);
        }
        if (why.endsWith("made"))
            QVERIFY(QDir().mkpath(InstanceGuard::Folder()));
        if (disk)
            QVERIFY(disk->Fill());
        if (why == "socket")
            QVERIFY(QDir().mkpath(InstanceGuard::SocketPath()));
        QElapsedTimer took;
        took.start();
        InstanceGuard first, second;
        for (InstanceGuard* guard : {&first, &second}) {
            const FileResult<InstanceGuard::Outcome> started = guard->Start({}, 3000);
            QVERIFY2(started, qPrintable(started.error()));
            QCOMPARE(*started, InstanceGuard::Alone);
        }
        QVERIFY(took.elapsed() < 2000);
        if (why == "socket")
            QVERIFY(QDir(InstanceGuard::SocketPath()).removeRecursively());
    }

    // Root started with a user's home (as sudo -E starts it) makes and takes no folder there and
    // runs alone; the user's own starts then run as before. A user whose cache folder an earlier
    // start of root took still starts, alone.
    void noStartTakesAnotherUsersCacheFolder_data()
    {
        QTest::addColumn<QString>("home");
        QTest::newRow("root, no cache folder in the home") << "bare";
        QTest::newRow("root, the user's cache folder") << "user's cache";
        QTest::newRow("the user, after root took the folder") << "root's folder";
    }
    void noStartTakesAnotherUsersCacheFolder()
    {
        QFETCH(QString, home);
        if (::geteuid() != 0)
            QSKIP("The test needs root to act as two users.");
        const uid_t user = 4321;
        QTemporaryDir dir;
        const QString cache = dir.filePath("cache"), folder = cache + "/Quillmere";
        QCOMPARE(::chown(QFile::encodeName(dir.path()).constData(), user, user), 0);
        if (home == "user's cache") {
            QVERIFY(QDir().mkdir(cache));
            QCOMPARE(::chown(QFile::encodeName(cache).constData(), user, user), 0);
        }
        if (home == "root's folder") {
            QVERIFY(QDir().mkpath(folder));
            QCOMPARE(::chmod(QFile::encodeName(cache).constData(), 0700), 0);
            QCOMPARE(test::AsUser(user, dir.path(), [] { return StartOnce(3000); }), int(SeenAlone));
            return;
        }
        const QStringList before = EntriesOf(dir.path());
        QCOMPARE(test::AsUser(0, dir.path(), [] { return StartOnce(3000); }), int(SeenAlone));
        QCOMPARE(EntriesOf(dir.path()), before);
        QCOMPARE(EntriesOf(cache), QStringList{});
        QCOMPARE(test::AsUser(user, dir.path(), [] { return StartOnce(3000); }), int(SeenRun));
        QCOMPARE(OwnerOf(cache), user);
        QCOMPARE(OwnerOf(folder), user);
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
