// A save through each of its ways (a new file and a rename, a rewrite in place, a named temporary
// where the file system makes no unnamed file) killed as it enters each of its system calls, then
// a start killed as it enters one of its own, then a last start; also in the folders a start cannot
// hold against other users, and with a rewrite's copy of the old text removed from the cache (as a
// cleaner of the cache does). Whatever the kills: the newest text that was whole on the disk is in
// the file or in a kept copy that a message names, the file holds one of the two texts (or both are
// kept and named, or the message names it where its old text was removed), keeps its owner,
// permissions and other names, and nothing else is left behind, beside the file (but a new file in
// a folder the start cannot hold, named where it holds the text) or in the cache folder. Each save
// and each killed start is a process of its own, traced, as a real program is ended.
#include "SaveKills.h"
#include "TestEnv.h"

#include "platform/safewrite/AtomicFile.h"
#include "platform/safewrite/InPlaceBackup.h"
#include "platform/safewrite/InterruptedWrites.h"

#include <QDirIterator>
#include <QRegularExpression>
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
// give one) and, for a rewrite in place, a second name, in a folder of the row's kind; an empty
// cache folder.
struct Round {
    QTemporaryDir dir;
    const SaveFolder kind;
    const QString folder = MakeSaveFolder(dir.path(), kind);
    const QString path = folder + "/prog.bas", other = folder + "/other name.bas";
    const QString log = dir.filePath("shown.txt");  // what every start's message said
    bool inPlace;

    Round(bool inPlace, SaveFolder kind) : kind(kind), inPlace(inPlace)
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

    // A save of the new text through the row's way, killed as it enters its call `k`.
    CallKill Save(int k, bool named) const
    {
        return KillAtCall([k](long, int count) { return count == k; }, [this, named] {
            if (named)
                WithoutUnnamedFiles();
            static_cast<void>(WriteFileAtomically(path, NewText));
        });
    }

    // What a cleaner of the cache does: the rewrites' copies of the old text go.
    void RemoveCopies() const
    {
        for (const QString& copy : Backups().entryList({"*" + BackupCopyEnding}, QDir::Files | QDir::Hidden))
            QFile::remove(Backups().filePath(copy));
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
        QTest::addColumn<int>("folderKind");
        QTest::addColumn<bool>("copyRemoved");
        const int held = int(SaveFolder::Private);
        QTest::newRow("through a new file and a rename") << false << false << held << false;
        QTest::newRow("in place") << true << false << held << false;
        QTest::newRow("through a named temporary") << false << true << held << false;
        QTest::newRow("in place, the copy of the old text removed") << true << false << held << true;
        const std::pair<const char*, SaveFolder> unheld[] = {
            {"a folder open to all", SaveFolder::OpenToAll},
            {"another user's folder", SaveFolder::Others},
            {"a folder below another user's", SaveFolder::BelowOthers},
            {"another user's sticky folder", SaveFolder::OthersSticky},
            {"a shared sticky folder, the file another user's", SaveFolder::SharedSticky},
        };
        for (const auto& [name, kind] : unheld)
            QTest::addRow("through a new file and a rename, in %s", name) << false << false << int(kind) << false;
        QTest::newRow("through a named temporary, in a folder open to all")
            << false << true << int(SaveFolder::OpenToAll) << false;
    }
    void killedAtEveryCall()
    {
        QFETCH(bool, inPlace);
        QFETCH(bool, named);
        QFETCH(int, folderKind);
        QFETCH(bool, copyRemoved);
        const SaveFolder kind = SaveFolder(folderKind);
        if (!CanMake(kind))
            QSKIP("Only root can give files to another user.");
        // Each save kill point meets every StartStride-th kill point of the start, from its own
        // offset, so that the rounds together kill the start at each of its calls; where it leaves
        // the new text whole, every WholeStride-th, so that each call is met by several of those.
        constexpr int StartStride = 16, WholeStride = 4;
        int savePoints = 0, wholePoints = 0, startPoints = 0, saved = 0, kept = 0, never = 0;
        for (int k = 0;; ++k) {
            const Round first(inPlace, kind);
            const bool saveEnded = first.Save(k, named).killedAt < 0, wholeAtK = first.NewTextOnDisk();
            const int stride = wholeAtK ? WholeStride : StartStride;
            for (int j = k % stride;; j += stride) {
                const Round round(inPlace, kind);
                const CallKill save = round.Save(k, named);
                const bool whole = round.NewTextOnDisk();
                if (copyRemoved)
                    round.RemoveCopies();
                const bool startEnded = round.Start(j, named);
                QVERIFY(round.Start(std::nullopt, named));
                const QString context = QString("killed at save call %1 (%2), start call %3")
                                            .arg(k)
                                            .arg(save.call)
                                            .arg(j);
                Check(round, whole, copyRemoved, context);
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
            wholePoints += wholeAtK;
        }
        qInfo("%s: %d save kill points (%d of them leaving the new text whole), %d rounds (each a save and a start "
              "killed, then a last start): the new text in the file %d times, kept and named %d times, never whole "
              "on the disk %d times",
              QTest::currentDataTag(), savePoints, wholePoints, startPoints, saved, kept, never);
    }

private:
    static void Check(const Round& round, bool whole, bool copyRemoved, const QString& context)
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
