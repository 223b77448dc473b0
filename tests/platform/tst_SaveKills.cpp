// A save through each of its ways (a new file and a rename, a rewrite in place, named temporaries
// where the file system makes no unnamed file) killed as it enters each of its system calls, then
// a start killed as it enters one of its own, then a last start; also in the folders a start cannot
// hold against other users, with a rewrite's copy of the old text removed from the cache (as a
// cleaner of the cache does), with the cache's file system full when the starts run (a last start
// follows once there is room again), and without /proc (a minimal container). Whatever the kills:
// the newest text that was whole on the disk is in the file or in a kept copy that a message names,
// the file holds one of the two texts (or both are kept and named, or the message names it where
// its old text was removed), keeps its owner, permissions and other names, and nothing else is left
// behind, beside the file (but a new file in a folder the start cannot hold, named where it holds
// the text) or in the cache folder. Each save and each killed start is a process of its own,
// traced, as a real program is ended; the save kill points of a row are shared out among worker
// processes, each with a cache folder of its own, that run their rounds side by side.
#include "DiskLimits.h"
#include "SaveKills.h"
#include "TestEnv.h"

#include "app/Startup.h"
#include "platform/MsgBox.h"
#include "platform/safewrite/AtomicFile.h"
#include "platform/safewrite/InPlaceBackup.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QRegularExpression>
#include <algorithm>
#include <atomic>
#include <optional>
#include <sys/mman.h>

using namespace qm;
using namespace qm::test;

namespace {

QString CacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

// `count` numbered lines of `word`, each ended by CR LF.
QByteArray Lines(const QByteArray& word, int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += word + ' ' + QByteArray::number(i) + "\r\n";
    return text;
}

const QByteArray OldText = Lines("old line", 200), NewText = Lines("new line", 150);

// Whether a child process can see the file systems without /proc.
bool ProcCanBeTakenAway()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(WithoutProc() ? 0 : 1);
    int status = -1;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// What else is done to a round: a rewrite's copy of the old text removed from the cache before the
// start, the cache's file system full when the start runs, or the save and the starts without /proc.
enum class Circumstance { None, CopyRemoved, CacheFull, WithoutProc };

QStringList EntriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The files under `folder`, every level down.
QStringList FilesUnder(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

// How a row saves and starts.
struct Row {
    bool inPlace;  // the file has a second name, so it is rewritten where it stands
    bool named;    // the file systems make no unnamed files
    SaveFolder kind;
    Circumstance around;
};

// One round: the user's file with its old text, its permissions, its owner (where this user may
// give one) and, for a rewrite in place, a second name, in a folder of the row's kind; an empty
// cache folder with room in it.
struct Round {
    QTemporaryDir dir;
    const Row row;
    const SaveFolder kind = row.kind;
    const bool inPlace = row.inPlace;
    const QString folder = MakeSaveFolder(dir.path(), kind);
    const QString path = folder + "/prog.bas", other = folder + "/other name.bas";
    const QString log = dir.filePath("shown.txt");  // what every start's message said

    Round(const Row& row, const SmallDisk* cache) : row(row)
    {
        QDir(CacheFolder()).removeRecursively();
        if (cache)
            QFile::remove(cache->folder + "/.filler");
        test::WriteFile(path, OldText);
        const QByteArray name = QFile::encodeName(path);
        ::chmod(name.constData(), 0640);
        if (::geteuid() == 0)
            static_cast<void>(::chown(name.constData(), 4321, 4322));
        if (inPlace)  // a file of two names is rewritten where it stands
            ::link(name.constData(), QFile::encodeName(other).constData());
    }

    // What a process of the round does before its work: it sees the file systems the row gives.
    void Prepare() const
    {
        if (row.named)
            WithoutUnnamedFiles();
        if (row.around == Circumstance::WithoutProc && !WithoutProc())
            ::_exit(98);
    }

    // A save of the new text through the row's way, killed as it enters its call `k`.
    CallKill Save(int k) const
    {
        return KillAtCall([k](long, int count) { return count == k; }, [this] {
            Prepare();
            static_cast<void>(WriteFileAtomically(path, NewText));
        });
    }

    // What a cleaner of the cache does: the rewrites' copies of the old text go.
    void RemoveCopies() const
    {
        for (const QString& copy : Backups().entryList({"*" + BackupCopyEnding}, QDir::Files | QDir::Hidden))
            QFile::remove(Backups().filePath(copy));
    }

    // Whether `text` is whole in any file, beside the user's file or in the cache folder; with
    // `namedIn`, only in one that it names.
    bool OnDisk(const QByteArray& text, const std::optional<QString>& namedIn = std::nullopt) const
    {
        for (const QString& file : FilesUnder(dir.path()) + FilesUnder(CacheFolder()))
            if ((!namedIn || namedIn->contains(QDir::toNativeSeparators(file))) &&
                test::ReadFile(file).contains(text))
                return true;
        return false;
    }

    // The program's start, its lock first, that tells its messages into the log, in a process of
    // its own killed as it enters its call `killAt` (untraced, and never killed, without one); how it
    // ended (`clean` where it ended by itself, and started).
    CallKill Start(std::optional<int> killAt) const
    {
        const auto start = [&] {
            Prepare();
            SetMsgBoxResponder([this](const MsgBoxCall& box) {
                QFile shown(log);
                if (shown.open(QIODevice::Append))
                    shown.write(box.text.toUtf8() + '\n');
                return int(vbOK);
            });
            InstanceGuard instance;
            if (!BeginStart(instance, {}))
                ::_exit(1);
        };
        if (killAt)
            return KillAtCall([&](long, int count) { return count == *killAt; }, start);
        const pid_t child = ::fork();
        if (child == 0) {
            start();
            ::_exit(0);
        }
        int status = -1;
        CallKill ended;
        ended.clean = child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        return ended;
    }
};

// How often the start is killed: at every `start`-th of its kill points, or every `whole`-th where
// the save left the new text whole.
struct Strides {
    int start, whole;
};

// What the rounds of one save kill point came to.
struct PointTally {
    enum State { NotRun, Killed, Ended } state = NotRun;  // Ended: the save ran to its end
    bool whole = false;  // the new text was whole on the disk where the save was killed
    int rounds = 0, saved = 0, kept = 0, never = 0;
};

// What the workers of a row share with the test, in memory they all see: the next save kill point
// to take, the first one where the save ran to its end, whether a round failed, and the tallies.
struct Shared {
    static constexpr int MaxPoints = 1024;
    std::atomic<int> next{0};
    std::atomic<int> end{MaxPoints};
    std::atomic<bool> failed{false};
    PointTally points[MaxPoints];
};

// As many workers as there are processors to run them, twice over: much of a round is spent
// waiting while the tracer and the traced take turns.
int WorkerCount()
{
    cpu_set_t set;
    const int cpus = ::sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 2;
    return std::clamp(2 * cpus, 2, 8);
}

} // namespace

class tst_SaveKills : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QDir(CacheFolder()).removeRecursively(); }

    void killedAtEveryCall_data()
    {
        QTest::addColumn<bool>("inPlace");
        QTest::addColumn<bool>("named");
        QTest::addColumn<int>("folderKind");
        QTest::addColumn<int>("around");
        const auto add = [](const char* name, bool inPlace, bool named, SaveFolder kind, Circumstance around) {
            QTest::newRow(name) << inPlace << named << int(kind) << int(around);
        };
        const SaveFolder held = SaveFolder::Private;
        add("through a new file and a rename", false, false, held, Circumstance::None);
        add("in place", true, false, held, Circumstance::None);
        add("through a named temporary", false, true, held, Circumstance::None);
        add("in place, through named temporaries", true, true, held, Circumstance::None);
        add("in place, the copy of the old text removed", true, false, held, Circumstance::CopyRemoved);
        add("through a new file and a rename, the cache full at the start", false, false, held, Circumstance::CacheFull);
        add("in place, the cache full at the start", true, false, held, Circumstance::CacheFull);
        add("through a new file and a rename, without /proc", false, false, held, Circumstance::WithoutProc);
        add("in place, without /proc", true, false, held, Circumstance::WithoutProc);
        const std::pair<const char*, SaveFolder> unheld[] = {
            {"a folder open to all", SaveFolder::OpenToAll},
            {"another user's folder", SaveFolder::Others},
            {"a folder below another user's", SaveFolder::BelowOthers},
            {"another user's sticky folder", SaveFolder::OthersSticky},
            {"a shared sticky folder, the file another user's", SaveFolder::SharedSticky},
        };
        for (const auto& [name, kind] : unheld)
            QTest::addRow("through a new file and a rename, in %s", name)
                << false << false << int(kind) << int(Circumstance::None);
        add("through a named temporary, in a folder open to all", false, true, SaveFolder::OpenToAll, Circumstance::None);
    }
    void killedAtEveryCall()
    {
        QFETCH(bool, inPlace);
        QFETCH(bool, named);
        QFETCH(int, folderKind);
        QFETCH(int, around);
        const Row row{inPlace, named, SaveFolder(folderKind), Circumstance(around)};
        if (!CanMake(row.kind))
            QSKIP("Only root can give files to another user.");
        if (row.around == Circumstance::WithoutProc && !ProcCanBeTakenAway())
            QSKIP("Only root can take /proc away.");
        if (row.around == Circumstance::CacheFull && !SmallDisk::Possible())
            QSKIP("A full cache needs a file system of the test's own, which only root can mount here.");
        // Each save kill point meets every 16th kill point of the start, from its own offset, so
        // that the rounds together kill the start at each of its calls; where it leaves the new
        // text whole, every 4th, so that each call is met by several of those.
        const Strides strides{16, 4};
        QElapsedTimer time;
        time.start();
        void* const memory = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        QVERIFY(memory != MAP_FAILED);
        Shared& shared = *new (memory) Shared;
        const auto unmap = qScopeGuard([memory] { ::munmap(memory, sizeof(Shared)); });
        const QTemporaryDir caches;  // each worker's cache folder, the program's lock in it
        std::vector<pid_t> workers;
        for (int w = 0; w < WorkerCount(); ++w) {
            const pid_t worker = ::fork();
            if (worker == 0) {
                // Its own cache folder, and runtime folder for a socket whose name is too long for
                // the cache folder, so no worker's start meets another's copy.
                const QString own = caches.filePath(QString::number(w));
                qputenv("XDG_CACHE_HOME", QFile::encodeName(own));
                qputenv("XDG_RUNTIME_DIR", QFile::encodeName(own + "/run"));
                QDir().mkpath(own + "/run");
                ::chmod(QFile::encodeName(own + "/run").constData(), 0700);
                RunPoints(row, strides, shared);
                std::fflush(stdout);
                ::_exit(QTest::currentTestFailed() ? 1 : 0);
            }
            QVERIFY(worker > 0);
            workers.push_back(worker);
        }
        bool workersPassed = true;
        for (const pid_t worker : workers) {
            int status = -1;
            workersPassed = ::waitpid(worker, &status, 0) == worker && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
                            workersPassed;
        }
        QVERIFY2(workersPassed && !shared.failed, "a round failed (its message is above)");
        const int end = shared.end;
        QVERIFY2(end < Shared::MaxPoints, "the save never ran to its end");
        int wholePoints = 0;
        PointTally all;
        for (int k = 0; k <= end; ++k) {
            const PointTally& point = shared.points[k];
            QVERIFY2(point.state != PointTally::NotRun, qPrintable(QString("save kill point %1 was never tried").arg(k)));
            wholePoints += k < end && point.whole;
            all.rounds += point.rounds;
            all.saved += point.saved;
            all.kept += point.kept;
            all.never += point.never;
        }
        qInfo("%s: %d save kill points (%d of them leaving the new text whole), %d rounds (each a save and a start "
              "killed, then a last start) in %.1f s by %zu workers: the new text in the file %d times, kept and named "
              "%d times, never whole on the disk %d times",
              QTest::currentDataTag(), end, wholePoints, all.rounds, time.elapsed() / 1000.0, workers.size(), all.saved,
              all.kept, all.never);
    }

private:
    // The rounds of the save kill points that this worker takes, one after another, until the
    // save runs to its end or a round fails. With a full cache, the worker's whole cache, the
    // folder of the program's lock with it, is on a small file system that each round fills
    // before its starts.
    static void RunPoints(const Row& row, const Strides& strides, Shared& shared)
    {
        std::optional<SmallDisk> cache;
        if (row.around == Circumstance::CacheFull) {
            cache.emplace(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation));
            QVERIFY(cache->mounted);
        }
        for (int k = shared.next++; k < shared.end && !shared.failed; k = shared.next++) {
            RunPoint(row, strides, cache ? &*cache : nullptr, k, shared.points[k]);
            if (QTest::currentTestFailed())
                shared.failed = true;
            else if (shared.points[k].state == PointTally::Ended)
                for (int end = shared.end; k < end && !shared.end.compare_exchange_weak(end, k);) {
                }
        }
    }

    // A save killed as it enters its call `k`, then each start kill point that the strides give it.
    static void RunPoint(const Row& row, const Strides& strides, const SmallDisk* disk, int k, PointTally& tally)
    {
        const Round first(row, disk);
        const CallKill firstSave = first.Save(k);
        const bool saveEnded = firstSave.killedAt < 0;
        QVERIFY2(!saveEnded || firstSave.clean, qPrintable(QString("the save not killed at call %1 failed").arg(k)));
        tally.whole = first.OnDisk(NewText);
        if (saveEnded)  // a save that ran to its end wrote the file
            QCOMPARE(test::ReadFile(first.path), NewText);
        const int stride = tally.whole ? strides.whole : strides.start;
        for (int j = k % stride;; j += stride) {
            const Round round(row, disk);
            const CallKill save = round.Save(k);
            const bool whole = round.OnDisk(NewText);
            if (row.around == Circumstance::CopyRemoved)
                round.RemoveCopies();
            if (disk)
                QVERIFY(disk->Fill());
            const QString context = QString("killed at save call %1 (%2), start call %3").arg(k).arg(save.call).arg(j);
            const CallKill start = round.Start(j);
            const bool startEnded = start.killedAt < 0;
            QVERIFY2(!startEnded || start.clean, qPrintable(context + ": the start, not killed, failed"));
            QVERIFY2(round.Start(std::nullopt).clean, qPrintable(context + ": the last start failed"));
            if (disk) {  // told where the texts are; then, with room again, put right
                CheckNamed(round, whole, context + ", the cache full");
                if (QTest::currentTestFailed())
                    return;
                QVERIFY(QFile::remove(disk->folder + "/.filler"));
                QVERIFY2(round.Start(std::nullopt).clean, qPrintable(context + ": the start with room again failed"));
            }
            Check(round, whole, context);
            if (QTest::currentTestFailed())
                return;
            const QByteArray now = test::ReadFile(round.path);
            if (now == NewText)
                ++tally.saved;
            else if (whole)
                ++tally.kept;
            else
                ++tally.never;
            ++tally.rounds;
            if (startEnded || saveEnded)
                break;
        }
        tally.state = saveEnded ? PointTally::Ended : PointTally::Killed;
    }

    // While the cache is full: each text that was whole on the disk is in the file or in a file
    // that a message names.
    static void CheckNamed(const Round& round, bool whole, const QString& context)
    {
        const QString shown = QString::fromUtf8(test::ReadFile(round.log));
        const QByteArray now = test::ReadFile(round.path);
        const bool newNamed = now == NewText || round.OnDisk(NewText, shown);
        const bool oldNamed = now == OldText || round.OnDisk(OldText, shown);
        QVERIFY2(newNamed || !whole, qPrintable(context + ": no message says where the new text is:\n" + shown));
        QVERIFY2(now == OldText || now == NewText || (oldNamed && newNamed),
                 qPrintable(context + ": the file holds neither text, and no message says where they are:\n" + shown));
    }

    static void Check(const Round& round, bool whole, const QString& context)
    {
        const bool copyRemoved = round.row.around == Circumstance::CopyRemoved;
        const QString shown = QString::fromUtf8(test::ReadFile(round.log));
        const QByteArray now = test::ReadFile(round.path);
        const QString recovered = CacheFolder() + "/recovered";
        bool newKept = now == NewText, oldKept = now == OldText;
        for (const QString& file : FilesUnder(recovered)) {
            QVERIFY2(shown.contains(QDir::toNativeSeparators(file)),
                     qPrintable(context + ": " + file + " is named by no message:\n" + shown));
            newKept = newKept || test::ReadFile(file) == NewText;
            oldKept = oldKept || test::ReadFile(file) == OldText;
        }
        QVERIFY2(newKept || !whole, qPrintable(context + ": the new text is lost:\n" + shown));
        // A file left cut (another user's, which root's start does not write) has both texts kept;
        // one whose old text the cache lost is named.
        QVERIFY2(now == OldText || now == NewText || (oldKept && newKept) ||
                     (copyRemoved && shown.contains(QDir::toNativeSeparators(round.path) + ": ")),
                 qPrintable(context + ": the file holds neither text, and they are not kept:\n" + shown));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(round.path).constData(), &st), 0);
        QVERIFY2((st.st_mode & 07777) == 0640, qPrintable(context));
        QVERIFY2(st.st_nlink == nlink_t(round.inPlace ? 2 : 1), qPrintable(context));
        if (::geteuid() == 0)
            QVERIFY2(st.st_uid == 4321 && st.st_gid == 4322, qPrintable(context));
        QStringList expected{"prog.bas"};
        if (round.inPlace)
            expected.prepend("other name.bas");
        QStringList beside = EntriesOf(round.folder);
        // A new file the start may not remove stays, named where it holds the new text.
        if (round.kind != SaveFolder::Private)
            for (const QString& left : beside.filter(QRegularExpression("^\\.prog\\.bas\\..+\\.tmp$"))) {
                const QString file = round.folder + '/' + left;
                QVERIFY2(!test::ReadFile(file).contains(NewText) || shown.contains(QDir::toNativeSeparators(file)),
                         qPrintable(context + ": " + file + " holds the new text, named by no message:\n" + shown));
                beside.removeOne(left);
            }
        QVERIFY2(beside == expected, qPrintable(context + ": left beside the file: " + beside.join(", ")));
        QStringList left;
        for (const QString& file : FilesUnder(CacheFolder()))
            if (!file.startsWith(recovered + '/'))
                left << file;
        QVERIFY2(left.isEmpty(), qPrintable(context + ": left in the cache folder: " + left.join(", ")));
    }
};

QM_TEST_MAIN(tst_SaveKills)
#include "tst_SaveKills.moc"
