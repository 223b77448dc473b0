// A save through each of its ways (a new file and a rename, a rewrite in place, a named temporary
// where the file system makes no unnamed file) killed as it enters each of its system calls, then
// a start killed as it enters one of its own, then a last start. Whatever the kills: the newest
// text that was whole on the disk is in the file or in a kept copy that a message names, the file
// holds one of the two texts (or both are kept and named), keeps its owner, permissions and other
// names, and nothing else is left behind, beside the file or in the cache folder. Each save and each killed start is a
// process of its own, traced, as a real program is ended.
#include "SaveKills.h"
#include "TestEnv.h"

#include "platform/safewrite/AtomicFile.h"
#include "platform/safewrite/InterruptedWrites.h"

#include <QDirIterator>
#include <optional>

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

// One round: the user's file with its old text, its permissions, its owner (where this user may
// give one) and, for a rewrite in place, a second name; an empty cache folder.
struct Round {
    QTemporaryDir dir;
    const QString path = dir.filePath("prog.bas"), other = dir.filePath("other name.bas");
    const QString log = dir.filePath("shown.txt");  // what every start's message said
    bool inPlace;

    explicit Round(bool inPlace) : inPlace(inPlace)
    {
        QDir(CacheFolder()).removeRecursively();
        test::WriteFile(path, OldText);
        const QByteArray name = QFile::encodeName(path);
        ::chmod(name.constData(), 0640);
        if (::geteuid() == 0)
            static_cast<void>(::chown(name.constData(), 4321, 4322));
        if (inPlace)  // a file of two names is rewritten where it stands
            ::link(name.constData(), QFile::encodeName(other).constData());
    }

    // Whether the new text is whole in any file, beside the user's file or in the cache folder.
    bool NewTextOnDisk() const
    {
        for (const QString& file : FilesUnder(dir.path()) + FilesUnder(CacheFolder()))
            if (test::ReadFile(file).contains(NewText))
                return true;
        return false;
    }

    // A start that tells its messages into the log, in a process of its own killed as it enters
    // its call `killAt` (untraced, and never killed, without one); whether it ended by itself.
    bool Start(std::optional<int> killAt, bool named) const
    {
        const auto start = [&] {
            if (named)
                WithoutUnnamedFiles();
            RecoveryReport report = RestoreInterruptedWrites();
            for (const QString& message : report.Messages()) {
                QFile shown(log);
                if (shown.open(QIODevice::Append))
                    shown.write(message.toUtf8() + '\n');
            }
            report.Seen();
        };
        if (killAt)
            return KillAtCall([&](long, int count) { return count == *killAt; }, start).killedAt < 0;
        const pid_t child = ::fork();
        if (child == 0) {
            start();
            ::_exit(0);
        }
        int status = -1;
        return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
};

} // namespace

class tst_SaveKills : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QDir(CacheFolder()).removeRecursively(); }

    void killedAtEveryCall_data()
    {
        QTest::addColumn<bool>("inPlace");
        QTest::addColumn<bool>("named");
        QTest::newRow("through a new file and a rename") << false << false;
        QTest::newRow("in place") << true << false;
        QTest::newRow("through a named temporary") << false << true;
    }
    void killedAtEveryCall()
    {
        QFETCH(bool, inPlace);
        QFETCH(bool, named);
        // Each save kill point meets every StartStride-th kill point of the start, from its own
        // offset, so that the rounds together kill the start at each of its calls.
        constexpr int StartStride = 16;
        int savePoints = 0, startPoints = 0, saved = 0, kept = 0, never = 0;
        for (int k = 0;; ++k) {
            bool saveEnded = false;
            for (int j = k % StartStride;; j += StartStride) {
                const Round round(inPlace);
                const QString& path = round.path;
                const CallKill save = KillAtCall([k](long, int count) { return count == k; }, [&path, named] {
                    if (named)
                        WithoutUnnamedFiles();
                    static_cast<void>(WriteFileAtomically(path, NewText));
                });
                saveEnded = save.killedAt < 0;
                const bool whole = round.NewTextOnDisk();
                const bool startEnded = round.Start(j, named);
                QVERIFY(round.Start(std::nullopt, named));
                const QString context = QString("killed at save call %1 (%2), start call %3")
                                            .arg(k)
                                            .arg(save.call)
                                            .arg(j);
                Check(round, whole, context);
                if (QTest::currentTestFailed())
                    return;
                const QByteArray now = test::ReadFile(round.path);
                if (now == NewText)
                    ++saved;
                else if (whole)
                    ++kept;
                else
                    ++never;
                ++startPoints;
                if (startEnded || saveEnded)
                    break;
            }
            if (saveEnded)
                break;
            ++savePoints;
        }
        qInfo("%s: %d save kill points, %d rounds (each a save and a start killed, then a last start): the new "
              "text in the file %d times, kept and named %d times, never whole on the disk %d times",
              QTest::currentDataTag(), savePoints, startPoints, saved, kept, never);
    }

private:
    static void Check(const Round& round, bool whole, const QString& context)
    {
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
        // A file left cut (another user's, which root's start does not write) has both texts kept.
        QVERIFY2(now == OldText || now == NewText || (oldKept && newKept),
                 qPrintable(context + ": the file holds neither text, and they are not kept:\n" + shown));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(round.path).constData(), &st), 0);
        QVERIFY2((st.st_mode & 07777) == 0640, qPrintable(context));
        QVERIFY2(st.st_nlink == nlink_t(round.inPlace ? 2 : 1), qPrintable(context));
        if (::geteuid() == 0)
            QVERIFY2(st.st_uid == 4321 && st.st_gid == 4322, qPrintable(context));
        QStringList expected{"prog.bas"};
        if (round.inPlace)
            expected << "other name.bas";
        if (QFileInfo::exists(round.log))
            expected << "shown.txt";
        expected.sort();
        QVERIFY2(EntriesOf(round.dir.path()) == expected,
                 qPrintable(context + ": left beside the file: " + EntriesOf(round.dir.path()).join(", ")));
        QStringList left;
        for (const QString& file : FilesUnder(CacheFolder()))
            if (!file.startsWith(recovered + '/'))
                left << file;
        QVERIFY2(left.isEmpty(), qPrintable(context + ": left in the cache folder: " + left.join(", ")));
    }
};

QM_TEST_MAIN(tst_SaveKills)
#include "tst_SaveKills.moc"
