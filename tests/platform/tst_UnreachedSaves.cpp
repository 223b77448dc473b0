// A save killed at its rename whose new file the next start cannot reach as the file the save
// made: its folder is away (renamed, its drive not mounted), or another user who may change the
// folder put something else in its place. The start never drops the record without a word: it
// keeps it while the folder is away and says where the text is, keeps the text once the folder is
// back, and says where the text was where the new file was replaced.
#include "DiskLimits.h"
#include "SaveKills.h"
#include "TestEnv.h"

#include "platform/safewrite/AtomicFile.h"
#include "platform/safewrite/InterruptedWrites.h"

#include <QRegularExpression>
#include <grp.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace qm;
using namespace qm::test;

namespace {
const QByteArray OldText = "old text\r\n", NewText = QByteArray(3000, 'n');
const uid_t OtherUser = 4321;

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString Recovered()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/recovered/prog (unsaved content).bas";
}

QStringList EntriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// What a start tells, once the user has seen it.
QStringList Told()
{
    RecoveryReport report = RestoreInterruptedWrites();
    report.Seen();
    return report.Messages();
}

// A save of the new text over `path` killed as it renames its new file over the file: the name
// of the new file it leaves, empty where it left none.
QString KilledAtRename(const QString& path)
{
    const auto renames = [](long call, int) {
        return call == SYS_rename || call == SYS_renameat || call == SYS_renameat2;
    };
    if (KillAtCall(renames, [&] { static_cast<void>(WriteFileAtomically(path, NewText)); }).killedAt < 0)
        return {};
    const QString folder = QFileInfo(path).absolutePath();
    const QStringList left = EntriesOf(folder).filter(QRegularExpression("^\\.prog\\.bas\\..*\\.tmp$"));
    return left.size() == 1 ? folder + '/' + left[0] : QString();
}

// Runs `work` as the other user where this one is root (in a process of its own), else as this
// user: whether it succeeded.
bool AsOtherUser(const std::function<bool()>& work)
{
    if (::geteuid() != 0)
        return work();
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(OtherUser, OtherUser, OtherUser) != 0 ||
            ::setresuid(OtherUser, OtherUser, OtherUser) != 0)
            ::_exit(2);
        ::_exit(work() ? 0 : 1);
    }
    int status = -1;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

QByteArray Encoded(const QString& path)
{
    return QFile::encodeName(path);
}

// The kind of file `path` names (a link not followed); 0 where it names none.
mode_t KindOf(const QString& path)
{
    struct stat st {};
    return ::lstat(Encoded(path).constData(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}
} // namespace

class tst_UnreachedSaves : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).removeRecursively(); }

    // The folder renamed, or the drive mounted at the folder not mounted (the folder is then an
    // empty one of another file system): each start while it is away names the file and the new
    // file that holds the text; the first start with the folder back keeps the text and names it.
    void aFolderAwayAtTheStartKeepsItsRecord_data()
    {
        QTest::addColumn<bool>("drive");
        QTest::newRow("the folder renamed") << false;
        QTest::newRow("the folder's drive not mounted") << true;
    }
    void aFolderAwayAtTheStartKeepsItsRecord()
    {
        QFETCH(bool, drive);
        if (drive && !SmallDisk::Possible())
            QSKIP("A drive of the test's own needs a mount, which only root may make here.");
        QTemporaryDir dir;
        const QString folder = dir.filePath("project"), path = folder + "/prog.bas", store = dir.filePath("drive");
        QVERIFY(QDir().mkpath(folder));
        const auto mountDrive = [&] {
            return ::mount(Encoded(store), Encoded(folder), nullptr, MS_BIND, nullptr) == 0;
        };
        if (drive) {
            QVERIFY(QDir().mkpath(store));
            QCOMPARE(::mount("tmpfs", Encoded(store), "tmpfs", 0, "size=1m"), 0);
            QVERIFY(mountDrive());
        }
        const auto away = [&] {
            return drive ? ::umount2(Encoded(folder), MNT_DETACH) == 0 : QDir().rename(folder, folder + " moved");
        };
        const auto back = [&] { return drive ? mountDrive() : QDir().rename(folder + " moved", folder); };
        QVERIFY(test::WriteFile(path, OldText));
        const QString temporary = KilledAtRename(path);
        QVERIFY(!temporary.isEmpty());
        QVERIFY(away());
        for (int start = 0; start < 2; ++start) {
            const QStringList told = Told();
            QCOMPARE(told.size(), 1);
            QVERIFY2(told[0].contains(Shown(path) + ": ") && told[0].contains(Shown(temporary)), qPrintable(told[0]));
        }
        QVERIFY(back());
        const QStringList told = Told();
        QCOMPARE(told.size(), 1);
        QVERIFY2(told[0].contains(Shown(path) + ": kept in " + Shown(Recovered())), qPrintable(told[0]));
        QCOMPARE(test::ReadFile(Recovered()), NewText);
        QCOMPARE(test::ReadFile(path), OldText);
        QCOMPARE(EntriesOf(folder), QStringList{"prog.bas"});
        QCOMPARE(Told(), QStringList{});
        if (drive) {
            QCOMPARE(::umount2(Encoded(folder), MNT_DETACH), 0);
            QCOMPARE(::umount2(Encoded(store), MNT_DETACH), 0);
        }
    }

    // Another user who may change the folder (one open to all, or the other user's own) puts
    // something else in the new file's place, or renames it away, before the start: the start
    // says where the text was, once, and leaves what the other user put there alone.
    void aTemporarySwappedByTheFoldersOtherUserIsTold_data()
    {
        QTest::addColumn<bool>("othersFolder");
        QTest::addColumn<QString>("swap");
        for (const bool others : {false, true})
            for (const char* swap : {"a link", "another file", "a FIFO", "renamed away"})
                QTest::addRow("%s, %s", others ? "the other user's folder" : "a folder open to all", swap)
                    << others << QString(swap);
    }
    void aTemporarySwappedByTheFoldersOtherUserIsTold()
    {
        QFETCH(bool, othersFolder);
        QFETCH(QString, swap);
        if (othersFolder && ::geteuid() != 0)
            QSKIP("Only root can act as the other user.");
        QTemporaryDir dir;
        const QString folder = dir.filePath("files"), path = folder + "/prog.bas";
        QVERIFY(QDir().mkpath(folder));
        QCOMPARE(::chmod(Encoded(dir.path()), 0755), 0);
        QCOMPARE(::chmod(Encoded(folder), othersFolder ? 0755 : 0777), 0);
        if (othersFolder)
            QCOMPARE(::chown(Encoded(folder), OtherUser, OtherUser), 0);
        QVERIFY(test::WriteFile(path, OldText));
        const QString temporary = KilledAtRename(path);
        QVERIFY(!temporary.isEmpty());
        const QByteArray name = Encoded(temporary), aside = Encoded(folder + "/elsewhere.bas");
        QVERIFY(AsOtherUser([&] {
            if (::rename(name.constData(), aside.constData()) != 0)
                return false;
            if (swap == "a link")
                return ::symlink(aside.constData(), name.constData()) == 0;
            if (swap == "another file")
                return test::WriteFile(temporary, "theirs");
            if (swap == "a FIFO")
                return ::mkfifo(name.constData(), 0666) == 0;
            return true;
        }));
        const mode_t put = KindOf(temporary);
        const QStringList told = Told();
        QCOMPARE(told.size(), 1);
        QVERIFY2(told[0].contains(Shown(path) + ": the text being saved was in " + Shown(temporary)),
                 qPrintable(told[0]));
        QCOMPARE(KindOf(temporary), put);
        QCOMPARE(test::ReadFile(path), OldText);
        QCOMPARE(Told(), QStringList{});
    }
};

QM_TEST_MAIN(tst_UnreachedSaves)
#include "tst_UnreachedSaves.moc"
