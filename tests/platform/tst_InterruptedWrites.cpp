// What a start does about a save in place that the program's end cut short: the old bytes go back
// only over what the save itself left, the text being saved is never thrown away, records that
// are not this user's alone are left as they are, and files that are no records, or far too
// large, neither block nor end the start. Saves and restores are cut short in child processes,
// as a real program's end cuts them.
#include "DiskLimits.h"
#include "SaveKills.h"
#include "TestEnv.h"

#include "platform/safewrite/InPlaceBackup.h"
#include "platform/safewrite/InterruptedWrites.h"
#include "platform/safewrite/OpenRefusal.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <csignal>
#include <optional>
#include <sys/xattr.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace qm;
using namespace qm::test;

namespace {
QString CacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

QString Recovered(const QString& name)
{
    return CacheFolder() + "/recovered/" + name;
}

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString Beside(const QString& path, const QString& what)
{
    return QFileInfo(path).absolutePath() + "/prog (" + what + ").bas";
}

QStringList BackupFiles()
{
    return Backups().entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// `count` lines of `word` and their numbers, each ended by CR LF.
QByteArray Lines(const QByteArray& word, int from, int count)
{
    QByteArray text;
    for (int i = from; i < from + count; ++i)
        text += word + ' ' + QByteArray::number(i) + "\r\n";
    return text;
}

uid_t OwnerOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_uid : uid_t(-1);
}

bool Chown(const QString& path, uid_t user)
{
    return ::chown(QFile::encodeName(path).constData(), user, user) == 0;
}

QString FirstRecord()
{
    return Backups().filePath(Backups().entryList({"*" + BackupRecordEnding}, QDir::Files).value(0));
}

// A start in a process of its own, ended once it has a message to show, before the user saw it;
// whether it was.
bool StartEndedAtItsMessage()
{
    const pid_t child = ::fork();
    if (child == 0) {
        RecoveryReport report = RestoreInterruptedWrites();
        if (!report.Messages().isEmpty())
            ::raise(SIGKILL);
        report.Seen();
        ::_exit(0);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFSIGNALED(status);
}

// A save of `data` over `old` in place that the program's end cut short 1500 bytes into its rewrite.
struct CutSave {
    QTemporaryDir dir;
    const QString path = dir.filePath("prog.bas");
    const QByteArray old = QByteArray(3000, 'o'), data = QByteArray(2000, 'n');
    const bool made = test::WriteFile(path, old) && RewriteCutShort(1500, path, data);
};
} // namespace

class tst_InterruptedWrites : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        SetNewFileRefusal({});
        SetOpenRefusal({});
        QDir(CacheFolder() + "/recovered").removeRecursively();
        QCOMPARE(BackupFiles(), QStringList{});
    }

    // Which files a start may put back: only one in a state the rewrite (or a restore of it) leaves
    // in the order it writes; any other is changed since, however its bytes match the two texts.
    void judgesWhatTheCutRewriteLeft_data()
    {
        QTest::addColumn<QByteArray>("written");  // empty: an earlier version's record, which has none
        QTest::addColumn<QByteArray>("now");
        QTest::addColumn<int>("state");
        const int old = int(InterruptedFile::Old), fresh = int(InterruptedFile::New), cut = int(InterruptedFile::Cut),
                  changed = int(InterruptedFile::Changed);
        // The old bytes are "abcdef" in every row.
        const QByteArray longer = "ABCDEFGHI", shorter = "XYZ";
        QTest::newRow("old") << longer << QByteArray("abcdef") << old;
        QTest::newRow("new") << longer << longer << fresh;
        QTest::newRow("cut before the old end") << longer << QByteArray("ABCdef") << cut;
        QTest::newRow("cut past the old end") << longer << QByteArray("ABCDEFG") << cut;
        QTest::newRow("its restore cut before the rewrite's cut") << longer << QByteArray("abCdef") << cut;
        QTest::newRow("its restore cut past the old end") << longer << QByteArray("abCDEFGH") << cut;
        QTest::newRow("its restore written, not yet cut to length") << longer << QByteArray("abcdefGH") << cut;
        QTest::newRow("the two mixed out of order") << longer << QByteArray("ABcDef") << changed;
        QTest::newRow("edited since") << longer << QByteArray("ABCxef") << changed;
        QTest::newRow("longer since") << longer << QByteArray("ABCDEFGHIJ") << changed;
        QTest::newRow("shorter since") << longer << QByteArray("ABC") << changed;
        QTest::newRow("empty since") << longer << QByteArray() << changed;
        QTest::newRow("shorter new: cut") << shorter << QByteArray("XYcdef") << cut;
        QTest::newRow("shorter new: written, not yet cut to length") << shorter << QByteArray("XYZdef") << cut;
        QTest::newRow("shorter new: new") << shorter << shorter << fresh;
        QTest::newRow("shorter new: old bytes cut by another program") << shorter << QByteArray("abcd") << changed;
        QTest::newRow("shorter new: new bytes cut by another program") << shorter << QByteArray("XYZd") << changed;
        QTest::newRow("an earlier version's record: old") << QByteArray() << QByteArray("abcdef") << old;
        QTest::newRow("an earlier version's record: other") << QByteArray() << QByteArray("ABCdef") << changed;
    }
    void judgesWhatTheCutRewriteLeft()
    {
        QFETCH(QByteArray, written);
        QFETCH(QByteArray, now);
        QFETCH(int, state);
        QCOMPARE(int(JudgeInterrupted(now, "abcdef", written.isEmpty() ? nullptr : &written)), state);
    }

    // A rewrite cut short: the next start puts the old bytes back and keeps the text being saved
    // in the recovered folder; where the file or its folder has gone, it says so once and keeps both texts
    // in the recovered folder, and the next start has nothing to say.
    void interruptedRewriteIsPutBack_data()
    {
        QTest::addColumn<QString>("gone");
        QTest::newRow("put back") << QString();
        QTest::newRow("folder gone") << "folder";
        QTest::newRow("file gone") << "file";
    }
    void interruptedRewriteIsPutBack()
    {
        QFETCH(QString, gone);
        QTemporaryDir dir, elsewhere;
        const QString path = dir.filePath("prog.bas");
        const QByteArray old(50, 'o'), data(3000, 'n');
        QVERIFY(test::WriteFile(path, old));
        QVERIFY(RewriteCutShort(1000, path, data));
        QCOMPARE(test::ReadFile(path), data.left(1000));  // cut
        QCOMPARE(BackupFiles().size(), 2);

        const QString moved = elsewhere.filePath("moved");
        if (gone == "folder")
            QVERIFY(QDir().rename(dir.path(), moved));
        if (gone == "file")
            QVERIFY(QFile::remove(path));
        const QStringList told = StartTells();
        QCOMPARE(told.size(), 1);
        const QString& text = told[0];
        QCOMPARE(BackupFiles(), QStringList{});
        if (gone.isEmpty()) {
            QVERIFY2(text.contains("has been put back"), qPrintable(text));
            QCOMPARE(test::ReadFile(path), old);
            QVERIFY2(text.contains(Shown(Recovered("prog (unsaved content).bas"))), qPrintable(text));
            QCOMPARE(test::ReadFile(Recovered("prog (unsaved content).bas")), data);
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"prog.bas"});
        } else {
            const QString gonePart = Shown(gone == "folder" ? dir.path() + ": " : QString());
            QVERIFY2(text.contains(Shown(path) + ": " + gonePart +
                                   "No such file or directory. Its earlier content is kept in " +
                                   Shown(Recovered("prog (earlier content).bas")) +
                                   ". The text being saved is kept in " +
                                   Shown(Recovered("prog (unsaved content).bas")) + '.'),
                     qPrintable(text));
            QCOMPARE(test::ReadFile(Recovered("prog (earlier content).bas")), old);
            QCOMPARE(test::ReadFile(Recovered("prog (unsaved content).bas")), data);
            if (gone == "folder")
                QVERIFY(QDir().rename(moved, dir.path()));
        }
        QCOMPARE(StartTells(), QStringList{});  // reported once: no second message
    }

    // A file of any name is put back, and the text being saved is kept under a name that fits the
    // system's limit and stays: a hidden file, one named as a temporary is, and one whose name is
    // as long as the system allows.
    void namesOfEveryFormAreKept_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("hidden") << ".prog.bas";
        QTest::newRow("named as a temporary") << ".scratch.tmp";
        QTest::newRow("255 bytes") << QString(251, 'n') + ".bas";
    }
    void namesOfEveryFormAreKept()
    {
        QFETCH(QString, name);
        RefusingFolder folder;
        const QString path = folder.dir.filePath(name);
        const QByteArray old(3000, 'o'), data(2000, 'n');
        QVERIFY(test::WriteFile(path, old));
        QVERIFY(RewriteCutShort(1500, path, data));
        const QStringList told = StartTells();
        QCOMPARE(told.size(), 1);
        QVERIFY2(told[0].contains("has been put back"), qPrintable(told[0]));
        QCOMPARE(test::ReadFile(path), old);
        const QStringList kept = QDir(CacheFolder() + "/recovered").entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(kept.size(), 1);
        QVERIFY(QFile::encodeName(kept[0]).size() <= 255);
        QVERIFY2(kept[0].startsWith(name.left(5)) && kept[0].contains("(unsaved content)"), qPrintable(kept[0]));
        QVERIFY2(told[0].contains(Shown(Recovered(kept[0]))), qPrintable(told[0]));
        QCOMPARE(StartTells(), QStringList{});  // nothing more to say, and the kept text stays
        QCOMPARE(test::ReadFile(Recovered(kept[0])), data);
    }

    // A save through a new file killed as it enters the rename: the new file holds the whole text
    // being saved, which the next start keeps and names, as it does for a rewrite in place killed
    // before it began, unless the file holds that text already (another program wrote it since).
    // In a folder the start cannot hold against other users, the new file stays where it is, and
    // the message names it beside the kept text.
    void aSaveKilledAtItsRenameIsKept_data()
    {
        QTest::addColumn<int>("folderKind");
        QTest::addColumn<bool>("savedSince");
        QTest::newRow("the file as it was") << int(SaveFolder::Private) << false;
        QTest::newRow("the file holds the text since") << int(SaveFolder::Private) << true;
        QTest::newRow("a folder open to all") << int(SaveFolder::OpenToAll) << false;
        QTest::newRow("another user's folder") << int(SaveFolder::Others) << false;
        QTest::newRow("a folder below another user's") << int(SaveFolder::BelowOthers) << false;
        QTest::newRow("another user's sticky folder") << int(SaveFolder::OthersSticky) << false;
        QTest::newRow("a shared sticky folder, the file another user's") << int(SaveFolder::SharedSticky) << false;
    }
    void aSaveKilledAtItsRenameIsKept()
    {
        QFETCH(int, folderKind);
        QFETCH(bool, savedSince);
        const SaveFolder kind = SaveFolder(folderKind);
        if (!CanMake(kind))
            QSKIP("Only root can give files to another user.");
        QTemporaryDir dir;
        const QString folder = MakeSaveFolder(dir.path(), kind), path = folder + "/prog.bas";
        QVERIFY(!folder.isEmpty());
        const QByteArray old = "old", data(3000, 'n');
        QVERIFY(test::WriteFile(path, old));
        if (kind == SaveFolder::SharedSticky)
            QVERIFY(Chown(path, 4321));
        const CallKill kill = KillAtCall([](long call, int) { return Renames(call); },
                                         [&] { static_cast<void>(WriteFileAtomically(path, data)); });
        QVERIFY(kill.killedAt >= 0);
        QCOMPARE(test::ReadFile(path), old);
        if (savedSince)
            QVERIFY(test::WriteFile(path, data));
        const QStringList left = EntriesOf(folder).filter(QRegularExpression("^\\.prog\\.bas\\..*\\.tmp$"));
        QCOMPARE(left.size(), 1);
        const QStringList told = StartTells();
        QCOMPARE(told.size(), savedSince ? 0 : 1);
        if (!savedSince) {
            QVERIFY2(told[0].contains(Shown(path) + ": kept in " + Shown(Recovered("prog (unsaved content).bas"))),
                     qPrintable(told[0]));
            QCOMPARE(test::ReadFile(Recovered("prog (unsaved content).bas")), data);
        }
        if (kind == SaveFolder::Private) {
            QCOMPARE(EntriesOf(folder), QStringList{"prog.bas"});
        } else {
            QVERIFY2(told[0].contains("; the new file " + Shown(folder + '/' + left[0]) + " stays beside it: "),
                     qPrintable(told[0]));
            QCOMPARE(EntriesOf(folder), QStringList({left[0], "prog.bas"}));
        }
        QCOMPARE(StartTells(), QStringList{});  // told once
    }

    // A record whose copy of the old bytes is gone (a cleaner of the cache removed it) still holds
    // the text being saved: the start keeps it and says the cut file could not be put back; where
    // the file holds that text, the record goes without a word.
    void aRecordWithoutItsCopyKeepsTheText_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("told");
        QTest::newRow("cut by the rewrite") << -1 << true;
        QTest::newRow("before the rewrite") << int(SaveStep::BackupKept) << true;
        QTest::newRow("the new bytes on the disk") << int(SaveStep::Rewritten) << false;
    }
    void aRecordWithoutItsCopyKeepsTheText()
    {
        QFETCH(int, step);
        QFETCH(bool, told);
        RefusingFolder folder;
        const QByteArray old(3000, 'o'), data(2000, 'n');
        QVERIFY(test::WriteFile(folder.path, old));
        QVERIFY(step < 0 ? RewriteCutShort(1500, folder.path, data) : KilledAt(SaveStep(step), folder.path, data));
        const QByteArray left = test::ReadFile(folder.path);
        QVERIFY(QFile::remove(FirstRecord().chopped(BackupRecordEnding.size()) + BackupCopyEnding));
        const QStringList messages = StartTells();
        QCOMPARE(messages.size(), told ? 1 : 0);
        QCOMPARE(test::ReadFile(folder.path), left);
        if (told) {
            QVERIFY2(messages[0].contains(Shown(folder.path) + ": The copy of its earlier content is gone") &&
                         messages[0].contains("The text being saved is kept in " +
                                              Shown(Recovered("prog (unsaved content).bas"))),
                     qPrintable(messages[0]));
            QCOMPARE(test::ReadFile(Recovered("prog (unsaved content).bas")), data);
        }
        QCOMPARE(StartTells(), QStringList{});  // told once
    }

    // A save of a shorter text stopped before its rewrite, then another program cuts the file's
    // last lines: its bytes all match the old text and its length lies between the two, but no
    // rewrite leaves that file, so the other program's edit stays, and both texts are kept.
    void anotherProgramsEditStays()
    {
        RefusingFolder folder;
        const QByteArray old = Lines("old line", 0, 200), data = Lines("new line", 0, 50),
                         edited = Lines("old line", 0, 100);
        QVERIFY(old.size() > edited.size() && edited.size() > data.size());
        QVERIFY(test::WriteFile(folder.path, old));
        QVERIFY(KilledAt(SaveStep::BackupKept, folder.path, data));
        QVERIFY(test::WriteFile(folder.path, edited));
        SetNewFileRefusal({});
        const QStringList told = StartTells();
        QCOMPARE(told.size(), 1);
        QVERIFY2(told[0].contains("changed since"), qPrintable(told[0]));
        QCOMPARE(test::ReadFile(folder.path), edited);
        QCOMPARE(test::ReadFile(Recovered("prog (earlier content).bas")), old);
        QCOMPARE(test::ReadFile(Recovered("prog (unsaved content).bas")), data);
    }

    // A save ended in the middle of its rewrite, then the file is changed by another program or
    // left alone: the old bytes go back only over what the save left, and only where the file is
    // this user's; a newer file, or another user's, stays, and the texts it does not hold are kept
    // in the recovered folder, as the message says. What is kept there is this user's alone, whatever
    // access list the file's folder gives new files.
    void restoresOnlyOverWhatTheSaveLeft_data()
    {
        QTest::addColumn<QByteArray>("since");  // what another program wrote since; empty: nothing
        QTest::addColumn<bool>("othersFile");
        QTest::newRow("left as the save left it") << QByteArray() << false;
        QTest::newRow("changed since") << QByteArray("newer work") << false;
        QTest::newRow("another user's file, left as the save left it") << QByteArray() << true;
    }
    void restoresOnlyOverWhatTheSaveLeft()
    {
        QFETCH(QByteArray, since);
        QFETCH(bool, othersFile);
        if (othersFile && ::geteuid() != 0)
            QSKIP("Only root can save another user's file.");
        QTemporaryDir dir;
        const QString path = dir.filePath("prog.bas");
        const QByteArray old(3000, 'o'), data(2000, 'n');
        QVERIFY(test::WriteFile(path, old));
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0640), 0);
        if (othersFile)
            QVERIFY(Chown(path, 4321));
        const QByteArray inherited = AccessList(4322);
        const bool lists = ::setxattr(QFile::encodeName(dir.path()).constData(), "system.posix_acl_default",
                                      inherited.constData(), size_t(inherited.size()), 0) == 0;
        QVERIFY(RewriteCutShort(1500, path, data));
        const QByteArray cut = test::ReadFile(path);
        if (!since.isEmpty())
            QVERIFY(test::WriteFile(path, since));
        const QStringList told = StartTells();
        QCOMPARE(told.size(), 1);
        const QString& text = told[0];
        QVERIFY(text.contains(Shown(path)));
        QVERIFY2(text.contains(Shown(Recovered("prog (unsaved content).bas"))), qPrintable(text));
        QCOMPARE(test::ReadFile(Recovered("prog (unsaved content).bas")), data);
        QStringList keptFiles{"prog (unsaved content).bas"};
        if (since.isEmpty() && !othersFile) {
            QVERIFY(text.contains("has been put back"));
            QCOMPARE(test::ReadFile(path), old);
        } else {
            QCOMPARE(test::ReadFile(path), since.isEmpty() ? cut : since);
            QVERIFY2(text.contains(othersFile ? "It belongs to another user" : "changed since"), qPrintable(text));
            QVERIFY2(text.contains(Shown(Recovered("prog (earlier content).bas"))), qPrintable(text));
            QCOMPARE(test::ReadFile(Recovered("prog (earlier content).bas")), old);
            keptFiles << "prog (earlier content).bas";
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"prog.bas"});
        for (const QString& file : keptFiles) {
            const QByteArray name = QFile::encodeName(Recovered(file));
            QCOMPARE(ModeOf(Recovered(file)) & 07777, mode_t(0600));
            QCOMPARE(OwnerOf(Recovered(file)), ::geteuid());
            if (lists)
                QCOMPARE(::getxattr(name.constData(), "system.posix_acl_access", nullptr, 0), ssize_t(-1));
        }
    }

    // A save killed at each of its steps, with the file left as the kill left it: the next start
    // never puts old bytes over a save that reached the disk and says nothing then; a save killed
    // before its rewrite leaves the file as it was, and its text is kept.
    void killedAtEachStep_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("newOnDisk");
        QTest::newRow("old bytes kept") << int(SaveStep::BackupKept) << false;
        QTest::newRow("new bytes on the disk") << int(SaveStep::Rewritten) << true;
    }
    void killedAtEachStep()
    {
        QFETCH(int, step);
        QFETCH(bool, newOnDisk);
        RefusingFolder folder;
        const QByteArray old = "old", data = "new content";
        QVERIFY(test::WriteFile(folder.path, old));
        // The file keeps its rights, its owner, its other name and the link the save goes through.
        const QByteArray name = QFile::encodeName(folder.path);
        const QString other = folder.dir.filePath("other name.bas"), link = folder.dir.filePath("link.bas");
        QCOMPARE(::chmod(name.constData(), 0640), 0);
        const bool root = ::geteuid() == 0;
        if (root)
            QCOMPARE(::chown(name.constData(), 4321, 4322), 0);
        QCOMPARE(::link(name.constData(), QFile::encodeName(other).constData()), 0);
        QCOMPARE(::symlink("prog.bas", QFile::encodeName(link).constData()), 0);
        QVERIFY(KilledAt(SaveStep(step), link, data));
        QCOMPARE(BackupFiles().size(), 2);
        const QStringList told = StartTells();
        QCOMPARE(told.size(), newOnDisk ? 0 : 1);
        const QByteArray expected = newOnDisk ? data : old;
        QCOMPARE(test::ReadFile(folder.path), expected);
        QCOMPARE(test::ReadFile(other), expected);
        if (!newOnDisk) {  // the folder takes no new file: the text went to the recovered folder
            QVERIFY2(told[0].contains("before it had changed them"), qPrintable(told[0]));
            QVERIFY(told[0].contains(Shown(Recovered("prog (unsaved content).bas"))));
            QCOMPARE(test::ReadFile(Recovered("prog (unsaved content).bas")), data);
        }
        QCOMPARE(TypeOf(link), mode_t(S_IFLNK));
        struct stat st {};
        QCOMPARE(::stat(name.constData(), &st), 0);
        QCOMPARE(st.st_mode & 07777, mode_t(0640));
        QCOMPARE(st.st_nlink, nlink_t(2));
        if (root)
            QCOMPARE(st.st_uid, uid_t(4321));
    }

    // Another start of the program (or this one's own start-up) while a save is under way leaves
    // its backup alone; the save ends with its new bytes. The backup is as private as the file.
    void aLiveSaveIsLeftAlone()
    {
        RefusingFolder folder;
        QVERIFY(test::WriteFile(folder.path, "old"));
        QCOMPARE(::chmod(QFile::encodeName(folder.path).constData(), 0600), 0);
        QStringList during;
        SetSaveStepHook([&](SaveStep step) {
            if (step != SaveStep::BackupKept)
                return;
            QCOMPARE(StartTells(), QStringList{});
            during = Backups().entryList(QDir::Files);
            QCOMPARE(ModeOf(CacheFolder()) & 0777, mode_t(0700));
            QCOMPARE(ModeOf(Backups().path()) & 0777, mode_t(0700));
            for (const QString& name : during)
                QCOMPARE(ModeOf(Backups().filePath(name)) & 077, mode_t(0));
        });
        const FileResult<> written = WriteFileAtomically(folder.path, "new");
        SetSaveStepHook({});
        QVERIFY2(written, qPrintable(written.error()));
        QCOMPARE(during.size(), 2);
        QCOMPARE(test::ReadFile(folder.path), QByteArray("new"));
    }

    // A start ended while it keeps the text being saved (before it puts anything back) leaves the
    // file and the backup as they were; the next start finishes the restore, with one copy of
    // that text and no temporary left of the one the ended start was writing, in the recovered
    // folder or beside the file.
    void aRestoreCutShortIsFinishedLater()
    {
        RefusingFolder folder;
        const QByteArray old(3000, 'o'), data(2000, 'n');
        QVERIFY(test::WriteFile(folder.path, old));
        QCOMPARE(::chmod(QFile::encodeName(folder.path).constData(), 0640), 0);
        const QString other = folder.dir.filePath("other name.bas");
        QCOMPARE(::link(QFile::encodeName(folder.path).constData(), QFile::encodeName(other).constData()), 0);
        QVERIFY(RewriteCutShort(1500, folder.path, data));
        SetNewFileRefusal({});
        const QByteArray cut = test::ReadFile(folder.path);
        const QStringList backups = BackupFiles();
        QCOMPARE(backups.size(), 2);
        QVERIFY(CutShort(1000, [] { static_cast<void>(StartTells()); }));
        QCOMPARE(test::ReadFile(folder.path), cut);
        QCOMPARE(BackupFiles(), backups);
        const QStringList told = StartTells();
        QCOMPARE(told.size(), 1);
        const QString unsaved = Recovered("prog (unsaved content).bas");
        QVERIFY(told[0].contains("has been put back"));
        QVERIFY2(told[0].contains(Shown(unsaved)), qPrintable(told[0]));
        QCOMPARE(test::ReadFile(unsaved), data);
        QCOMPARE(QDir(CacheFolder() + "/recovered").entryList(QDir::Files | QDir::Hidden),
                 QStringList{"prog (unsaved content).bas"});
        QCOMPARE(test::ReadFile(folder.path), old);
        QCOMPARE(test::ReadFile(other), old);
        QCOMPARE(ModeOf(folder.path) & 07777, mode_t(0640));
        QCOMPARE(EntriesOf(folder.dir.path()), (QStringList{"other name.bas", "prog.bas"}));
    }

    // A start ended after it put the old bytes back but before the user saw its message: the next
    // start tells it, and only then is it told.
    void aStartEndedBeforeItsMessageIsToldByTheNext()
    {
        const CutSave save;
        QVERIFY(save.made);
        QVERIFY(StartEndedAtItsMessage());
        QCOMPARE(test::ReadFile(save.path), save.old);
        const QStringList told = StartTells();
        QCOMPARE(told.size(), 1);
        QVERIFY2(told[0].contains(Shown(save.path)) && told[0].contains("has been put back") &&
                     told[0].contains(Shown(Recovered("prog (unsaved content).bas"))),
                 qPrintable(told[0]));
        QCOMPARE(StartTells(), QStringList{});  // told once
    }

    // The report a start gives holds what it tells until the user has seen it: a report left unseen
    // is told again by the next start, and while one is held a start beside it tells none of it.
    void theReportStaysUntilSeen()
    {
        const CutSave save;
        QVERIFY(save.made);
        const QString restored =
            Shown(save.path) + " (the text being saved is kept in " + Shown(Recovered("prog (unsaved content).bas")) + ')';
        const auto toldOfTheSave = [&](const QStringList& told) {
            return told.size() == 1 && told[0].contains("has been put back") && told[0].contains(restored);
        };
        const auto reports = [] { return Backups().entryList({"*.report"}, QDir::Files | QDir::Hidden); };
        {
            const RecoveryReport unseen = RestoreInterruptedWrites();
            QVERIFY2(toldOfTheSave(unseen.Messages()), qPrintable(unseen.Messages().join('|')));
        }
        QCOMPARE(test::ReadFile(save.path), save.old);
        QCOMPARE(reports().size(), 1);
        RecoveryReport held = RestoreInterruptedWrites();
        QVERIFY2(toldOfTheSave(held.Messages()), qPrintable(held.Messages().join('|')));
        QCOMPARE(StartTells(), QStringList{});
        QCOMPARE(reports().size(), 1);
        held.Seen();
        QCOMPARE(reports(), QStringList{});
        QCOMPARE(StartTells(), QStringList{});
    }

    // A marker that is no file of this user's (a link, a FIFO, another user's file) neither stops
    // the restore nor makes it keep the text again at every start.
    void aMarkerThatIsNoFileOfOursIsReplaced_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("link") << "link";
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("another user's file") << "foreign";
    }
    void aMarkerThatIsNoFileOfOursIsReplaced()
    {
        QFETCH(QString, kind);
        if (kind == "foreign" && ::geteuid() != 0)
            QSKIP("Only root can give files to another user.");
        const CutSave save;
        QVERIFY(save.made);
        const QString marker = FirstRecord().chopped(BackupRecordEnding.size()) + BackupPutBackEnding;
        const QByteArray name = QFile::encodeName(marker);
        if (kind == "link")
            QCOMPARE(::symlink(QFile::encodeName(save.dir.filePath("elsewhere")).constData(), name.constData()), 0);
        if (kind == "fifo")
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        if (kind == "foreign") {
            QVERIFY(test::WriteFile(marker, QFile::encodeName(save.dir.filePath("elsewhere"))));
            QVERIFY(Chown(marker, 4321));
        }
        const QStringList told = StartTells();
        QCOMPARE(told.size(), 1);
        QVERIFY2(told[0].contains("has been put back"), qPrintable(told[0]));
        QCOMPARE(test::ReadFile(save.path), save.old);
        QCOMPARE(QDir(CacheFolder() + "/recovered").entryList(QDir::Files | QDir::Hidden),
                 QStringList{"prog (unsaved content).bas"});
        QCOMPARE(StartTells(), QStringList{});  // nothing more to say
        QCOMPARE(EntriesOf(save.dir.path()), QStringList{"prog.bas"});
    }

    // A folder of the file's switched for a link after a save cut short, by the file's owner: the
    // start follows no link, neither when root restores the user's file (the link leads to root's
    // folder) nor at the user's own start (it leads to another user's folder). What the link leads
    // to stays as it is; the cut file is named, and both texts are kept in the recovered folder.
    void aFolderSwitchedForALinkIsNotFollowed_data()
    {
        QTest::addColumn<uint>("saver");
        QTest::addColumn<uint>("linkedOwner");
        QTest::newRow("root saves the user's file, the link leads to root's folder") << 0u << 0u;
        QTest::newRow("the user saves, the link leads to another user's folder") << 4321u << 4322u;
    }
    void aFolderSwitchedForALinkIsNotFollowed()
    {
        QFETCH(uint, saver);
        QFETCH(uint, linkedOwner);
        if (::geteuid() != 0)
            QSKIP("The test needs root to act as three users.");
        QTemporaryDir base, linked, home;
        const QString folder = base.filePath("proj"), path = folder + "/README", target = linked.filePath("README");
        const QByteArray old(3000, 'o'), data(2000, 'n'), theirs = "their own text";
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(test::WriteFile(path, old) && test::WriteFile(target, theirs));
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0640), 0);
        for (const QString& users : {base.path(), folder, path})
            QVERIFY(Chown(users, 4321));
        QVERIFY(Chown(linked.path(), linkedOwner) && Chown(target, linkedOwner));
        QCOMPARE(::chmod(QFile::encodeName(linked.path()).constData(), linkedOwner ? 0777 : 0755), 0);
        QVERIFY(Chown(home.path(), saver));
        QCOMPARE(AsUser(saver, home.path(), [&] { return RewriteCutShort(1500, path, data) ? 0 : 1; }), 0);
        const QByteArray cut = test::ReadFile(path);
        QCOMPARE(AsUser(4321, base.path(), [&] {
                     const QByteArray name = QFile::encodeName(folder);
                     return ::rename(name.constData(), name + ".moved") == 0 &&
                                    ::symlink(QFile::encodeName(linked.path()).constData(), name.constData()) == 0
                                ? 0
                                : 1;
                 }),
                 0);
        const QString shown = home.filePath("shown");
        QCOMPARE(AsUser(saver, home.path(), [&] {
                     return test::WriteFile(shown, StartTells().join("").toUtf8()) ? 0 : 1;
                 }),
                 0);
        const QString text = QString::fromUtf8(test::ReadFile(shown));
        QCOMPARE(EntriesOf(linked.path()), QStringList{"README"});
        QCOMPARE(test::ReadFile(target), theirs);
        QCOMPARE(test::ReadFile(folder + ".moved/README"), cut);
        const QString recovered = home.path() + "/cache" +
                                  CacheFolder().mid(qEnvironmentVariable("XDG_CACHE_HOME").size()) + "/recovered/";
        QVERIFY2(text.contains(Shown(path) + ": ") && text.contains(Shown(recovered + "README (earlier content)")) &&
                     text.contains(Shown(recovered + "README (unsaved content)")),
                 qPrintable(text));
        QCOMPARE(test::ReadFile(recovered + "README (earlier content)"), old);
        QCOMPARE(test::ReadFile(recovered + "README (unsaved content)"), data);
    }

    // A start that finished putting the old bytes back but ended before it could say so: the next
    // start says what was put back, and where the text being saved is.
    void aFinishedRestoreIsReportedByTheNextStart()
    {
        RefusingFolder folder;
        const QByteArray old(3000, 'o'), data(2000, 'n');
        QVERIFY(test::WriteFile(folder.path, old));
        QVERIFY(RewriteCutShort(1500, folder.path, data));
        // What the ended start left: the text kept, the marker naming it, the old bytes back.
        const QString unsaved = Beside(folder.path, "unsaved content");
        QVERIFY(test::WriteFile(unsaved, data));
        const QString record = Backups().entryList({"*" + BackupRecordEnding}, QDir::Files).value(0);
        QVERIFY(!record.isEmpty());
        const QString marker = Backups().filePath(record.chopped(BackupRecordEnding.size()) + BackupPutBackEnding);
        QVERIFY(test::WriteFile(marker, QFile::encodeName(unsaved)));
        QCOMPARE(::chmod(QFile::encodeName(marker).constData(), 0600), 0);
        QVERIFY(test::WriteFile(folder.path, old));
        const QStringList told = StartTells();
        QCOMPARE(told.size(), 1);
        QVERIFY2(told[0].contains("has been put back") && told[0].contains(Shown(unsaved)), qPrintable(told[0]));
        QCOMPARE(test::ReadFile(folder.path), old);
    }

    // Records are acted on only in a cache folder of this user's, that no one else may change,
    // and only where the record and its copy are this user's alone; otherwise they stay as they
    // are, and the start says why, once.
    void recordsNotThisUsersAloneAreLeft_data()
    {
        QTest::addColumn<QString>("whose");
        QTest::addColumn<bool>("needsRoot");
        QTest::newRow("cache folder of another user") << "cache" << true;
        QTest::newRow("backups folder others may change") << "writable folder" << false;
        QTest::newRow("record of another user") << "record" << true;
        QTest::newRow("record others may change") << "writable record" << false;
        QTest::newRow("recovered folder a link") << "recovered link" << false;
        QTest::newRow("recovered folder of another user") << "recovered" << true;
    }
    void recordsNotThisUsersAloneAreLeft()
    {
        QFETCH(QString, whose);
        QFETCH(bool, needsRoot);
        if (needsRoot && ::geteuid() != 0)
            QSKIP("Only root can give files to another user.");
        const CutSave save;
        QVERIFY(save.made);
        const QString& path = save.path;
        const QByteArray& old = save.old;
        const QByteArray cut = test::ReadFile(path);
        const QString record = FirstRecord();
        const QByteArray cache = QFile::encodeName(CacheFolder()), backups = QFile::encodeName(Backups().path()),
                         recordName = QFile::encodeName(record);
        if (whose == "cache")
            QVERIFY(Chown(CacheFolder(), 4321));
        if (whose == "writable folder")
            QCOMPARE(::chmod(backups.constData(), 0777), 0);
        if (whose == "record")
            QVERIFY(Chown(record, 4321));
        if (whose == "writable record")
            QCOMPARE(::chmod(recordName.constData(), 0666), 0);
        QTemporaryDir elsewhere;
        const QString recovered = CacheFolder() + "/recovered";
        if (whose == "recovered link")
            QCOMPARE(::symlink(QFile::encodeName(elsewhere.path()).constData(), QFile::encodeName(recovered).constData()),
                     0);
        if (whose == "recovered")
            QVERIFY(QDir().mkdir(recovered) && Chown(recovered, 4321));
        const QStringList told = StartTells();
        QCOMPARE(told.size(), 1);
        QVERIFY2(told[0].contains("alone"), qPrintable(told[0]));
        QCOMPARE(test::ReadFile(path), cut);
        QCOMPARE(EntriesOf(save.dir.path()), QStringList{"prog.bas"});
        QCOMPARE(EntriesOf(elsewhere.path()), QStringList{});
        QCOMPARE(BackupFiles().size(), 2);

        if (whose == "recovered link")
            QVERIFY(QFile::remove(recovered));
        ::chown(QFile::encodeName(recovered).constData(), ::geteuid(), ::getegid());
        ::chown(cache.constData(), ::geteuid(), ::getegid());
        ::chmod(backups.constData(), 0700);
        ::chown(recordName.constData(), ::geteuid(), ::getegid());
        ::chmod(recordName.constData(), 0600);
        const QStringList again = StartTells();  // this user's own again: put back
        QCOMPARE(again.size(), 1);
        QVERIFY2(again[0].contains("has been put back"), qPrintable(again[0]));
        QCOMPARE(test::ReadFile(path), old);
    }

    // A FIFO named as a record or a copy neither blocks the start nor is taken for one; a cut
    // save's file replaced by a huge sparse file is judged from its length, without reading it;
    // a record, a copy or a report larger than a save writes is told as unreadable, unread.
    void hostileFilesAtStart_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("FIFO as a record") << "record FIFO" << "has been put back";
        QTest::newRow("FIFO as a copy") << "copy FIFO" << "has been put back";
        QTest::newRow("64 GB sparse file") << "sparse" << "changed since";
        QTest::newRow("64 GB sparse record") << "sparse record" << "huge.1.a.path: File too large.";
        QTest::newRow("64 GB sparse copy") << "sparse copy"
                                           << "The copy of its earlier content cannot be read: File too large.";
        QTest::newRow("64 GB sparse report") << "sparse report" << "huge.report: File too large.";
    }
    void hostileFilesAtStart()
    {
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        const CutSave save;
        QVERIFY(save.made);
        const QString& path = save.path;
        const QByteArray& old = save.old;
        const QByteArray cut = test::ReadFile(path);
        const QString fifo = Backups().filePath(kind == "record FIFO" ? "fifo.1.a" + BackupRecordEnding
                                                                      : "fifo.1.a" + BackupCopyEnding);
        const QString huge = kind == "sparse record"   ? Backups().filePath("huge.1.a" + BackupRecordEnding)
                             : kind == "sparse copy"   ? FirstRecord().chopped(BackupRecordEnding.size()) + BackupCopyEnding
                             : kind == "sparse report" ? Backups().filePath("huge.report")
                             : kind == "sparse"        ? path
                                                       : QString();
        if (!huge.isEmpty()) {
            QVERIFY(QFile(huge).open(QIODevice::Append));
            QCOMPARE(::chmod(QFile::encodeName(huge).constData(), 0600), 0);
            QCOMPARE(::truncate(QFile::encodeName(huge).constData(), off_t(64) << 30), 0);
        } else {
            QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        }
        // A start that blocks is ended by the alarm, and one that aborts ends the child too.
        const pid_t child = ::fork();
        if (child == 0) {
            ::alarm(20);
            const QStringList told = StartTells();
            ::_exit(told.size() == 1 && told[0].contains(expected) ? 0 : 3);
        }
        int status = -1;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY2(WIFEXITED(status), "the start was blocked or ended");
        QCOMPARE(WEXITSTATUS(status), 0);
        if (kind == "sparse") {
            QCOMPARE(QFileInfo(path).size(), qint64(64) << 30);
            QCOMPARE(test::ReadFile(Recovered("prog (earlier content).bas")), old);
        } else if (kind == "sparse copy") {
            QCOMPARE(test::ReadFile(path), cut);
            QCOMPARE(test::ReadFile(Recovered("prog (unsaved content).bas")), save.data);
        } else {
            QCOMPARE(test::ReadFile(path), old);
        }
        if (kind.endsWith("FIFO")) {
            QCOMPARE(TypeOf(fifo), mode_t(S_IFIFO));
            QVERIFY(QFile::remove(fifo));
        }
    }

    // With the cache folder's file system full at start nothing more can be kept there: the start
    // leaves the cut file and its backup as they are and says where its texts are, at every start
    // until there is room again; the start after that puts the file right.
    void aFullCacheStillTellsWhereTheTextsAre()
    {
        if (!SmallDisk::Possible())
            QSKIP("No file system can be mounted here.");
        std::optional<SmallDisk> disk(std::in_place, CacheFolder());
        QVERIFY(disk->mounted);
        const CutSave save;
        QVERIFY(save.made);
        const QByteArray cut = test::ReadFile(save.path);
        const QString record = FirstRecord();
        const QString copy = record.chopped(BackupRecordEnding.size()) + BackupCopyEnding;
        QVERIFY(disk->Fill());
        for (int start = 0; start < 2; ++start) {
            const QStringList told = StartTells();
            QCOMPARE(told.size(), 1);
            QVERIFY2(told[0].contains(Shown(save.path) + ": ") &&
                         told[0].contains("Its earlier content is in " + Shown(copy) + '.') &&
                         told[0].contains("The text being saved is in " + Shown(record) + ", after its first 4 lines."),
                     qPrintable(told[0]));
            QCOMPARE(test::ReadFile(save.path), cut);
            QCOMPARE(test::ReadFile(copy), save.old);
            QVERIFY(test::ReadFile(record).endsWith("\n" + save.data));
            QCOMPARE(test::ReadFile(record).split('\n').size(), 5);
        }
        QVERIFY(QFile::remove(CacheFolder() + "/.filler"));
        const QStringList told = StartTells();
        QCOMPARE(told.size(), 1);
        QVERIFY2(told[0].contains("has been put back"), qPrintable(told[0]));
        QCOMPARE(test::ReadFile(save.path), save.old);
        QCOMPARE(BackupFiles(), QStringList{});
        QDir(CacheFolder() + "/recovered").removeRecursively();
        disk.reset();
    }

    // Two starts over one cache folder, one after the other's restore began: each tells what it
    // did, and a start ended at its message leaves that to the next start, whichever start's
    // message was read meanwhile. The starts are processes of their own.
    void eachStartTellsWhatItDid()
    {
        const CutSave first;
        QVERIFY(first.made);
        int atBox[2], answer[2];
        QVERIFY(::pipe(atBox) == 0 && ::pipe(answer) == 0);
        const auto startWaitingAtItsBox = [&](bool answered) {
            const pid_t child = ::fork();
            if (child == 0) {
                RecoveryReport report = RestoreInterruptedWrites();
                char c = 1;
                (void)!::write(atBox[1], &c, 1);
                if (!answered || ::read(answer[0], &c, 1) != 1)
                    ::pause();
                report.Seen();
                ::_exit(0);
            }
            char c = 0;
            return child > 0 && ::read(atBox[0], &c, 1) == 1 ? child : -1;
        };
        const pid_t reader = startWaitingAtItsBox(true);
        QVERIFY(reader > 0);
        const CutSave second;
        QVERIFY(second.made);
        const pid_t ended = startWaitingAtItsBox(false);
        QVERIFY(ended > 0);
        QCOMPARE(::write(answer[1], "1", 1), ssize_t(1));
        int status = -1;
        QCOMPARE(::waitpid(reader, &status, 0), reader);
        QVERIFY(WIFEXITED(status));
        ::kill(ended, SIGKILL);
        QCOMPARE(::waitpid(ended, &status, 0), ended);
        for (const int fd : {atBox[0], atBox[1], answer[0], answer[1]})
            ::close(fd);
        const QStringList told = StartTells();
        QCOMPARE(told.size(), 1);
        QVERIFY2(told[0].contains(Shown(second.path)) && !told[0].contains(Shown(first.path)), qPrintable(told[0]));
        QCOMPARE(test::ReadFile(first.path), first.old);
        QCOMPARE(test::ReadFile(second.path), second.old);
        QCOMPARE(StartTells(), QStringList{});  // told once
    }

    // What stands where an earlier version kept its report neither keeps the backups nor stops
    // the message from being told once: a folder, or a report of another user's, which a start
    // of root's ended at its message leaves to the next start all the same.
    void aReportThatIsNoneOfOursIsPassedOver_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a folder") << "folder";
        QTest::newRow("another user's, the start ended at its message") << "foreign";
    }
    void aReportThatIsNoneOfOursIsPassedOver()
    {
        QFETCH(QString, kind);
        if (kind == "foreign" && ::geteuid() != 0)
            QSKIP("Only root can give files to another user.");
        const CutSave save;
        QVERIFY(save.made);
        const QString report = Backups().filePath("report");
        if (kind == "folder")
            QVERIFY(QDir().mkdir(report));
        if (kind == "foreign") {
            QVERIFY(test::WriteFile(report, "0 theirs\n") && Chown(report, 4321));
            QVERIFY(StartEndedAtItsMessage());
        }
        const QStringList told = StartTells();
        QCOMPARE(told.size(), 1);
        QVERIFY2(told[0].contains(Shown(save.path)) && told[0].contains("has been put back") &&
                     !told[0].contains("theirs"),
                 qPrintable(told[0]));
        QCOMPARE(test::ReadFile(save.path), save.old);
        QCOMPARE(StartTells(), QStringList{});  // told once
        QCOMPARE(BackupFiles(), kind == "foreign" ? QStringList{"report"} : QStringList{});
        QVERIFY(kind == "folder" ? QDir(report).removeRecursively() : QFile::remove(report));
    }

    // A record that cannot be read, or names no file, is reported once by its own name, with what
    // its copy held kept in the recovered folder, and goes.
    void unreadableRecordsAreReportedOnce_data()
    {
        QTest::addColumn<QByteArray>("recordBytes");
        QTest::addColumn<QString>("stem");  // the backup's files renamed to this stem; empty: as made
        QTest::addColumn<QString>("kept");
        QTest::newRow("empty") << QByteArray() << QString() << "prog (earlier content).bas";
        QTest::newRow("cut short") << QByteArray("Quillmere in-place backup 2\n") << QString()
                                   << "prog (earlier content).bas";
        QTest::newRow("empty, named by no file") << QByteArray() << "x" << "x (earlier content)";
    }
    void unreadableRecordsAreReportedOnce()
    {
        QFETCH(QByteArray, recordBytes);
        QFETCH(QString, stem);
        QFETCH(QString, kept);
        const CutSave save;
        QVERIFY(save.made);
        const QByteArray& old = save.old;
        QString record = FirstRecord();
        if (!stem.isEmpty()) {
            const QString made = record.chopped(BackupRecordEnding.size());
            QVERIFY(QFile::rename(made + BackupCopyEnding, Backups().filePath(stem + BackupCopyEnding)));
            QVERIFY(QFile::rename(record, Backups().filePath(stem + BackupRecordEnding)));
            record = Backups().filePath(stem + BackupRecordEnding);
        }
        QVERIFY(test::WriteFile(record, recordBytes));
        const QStringList told = StartTells();
        QCOMPARE(told.size(), 1);
        const QString& text = told[0];
        QVERIFY2(text.contains(Shown(record) + ": It names no file. What there was of its earlier content is kept in " +
                               Shown(Recovered(kept)) + '.'),
                 qPrintable(text));
        QCOMPARE(test::ReadFile(Recovered(kept)), old);
        QCOMPARE(StartTells(), QStringList{});  // reported once
    }

private:
    static QStringList EntriesOf(const QString& folder)
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
};

QM_TEST_MAIN(tst_InterruptedWrites)
#include "tst_InterruptedWrites.moc"
