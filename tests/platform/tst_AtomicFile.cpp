// Writing files whole: through a temporary beside the file, or in place where the folder refuses
// new files, never losing the old content to a write that stops short, and never writing anything
// but a regular file. What a start does about a save the program's end cut short is tested in
// tst_InterruptedWrites.
#include "DiskLimits.h"
#include "SaveKills.h"
#include "TestEnv.h"

#include "platform/safewrite/AtomicFile.h"
#include "platform/safewrite/OpenRefusal.h"
#include "platform/safewrite/InterruptedWrites.h"
#include "platform/safewrite/ReplacementFile.h"
#include "platform/safewrite/TemporaryRecord.h"

#include <QFile>
#include <QStandardPaths>
#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/xattr.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace qm;
using namespace test;

namespace {

QStringList EntriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// A write of "new" as `path` by a child in a mount namespace of its own, which ends with it, once
// `mount` changed its mounts: its exit status (2: the mounts could not be changed) and the file
// as it then read it, or the write's failure.
struct ChildWrite {
    int status = -1;
    QByteArray seen;
};
ChildWrite WriteWithMounts(const QString& path, const std::function<bool()>& mount)
{
    int report[2];
    if (::pipe(report) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            !mount())
            ::_exit(2);
        const FileResult<> written = WriteFileAtomically(path, "new");
        const QByteArray seen = written ? test::ReadFile(path) : written.error().toUtf8();
        (void)!::write(report[1], seen.constData(), size_t(seen.size()));
        ::_exit(written ? 0 : 1);
    }
    ::close(report[1]);
    ChildWrite result;
    char buffer[256];
    for (ssize_t got; (got = ::read(report[0], buffer, sizeof buffer)) > 0;)
        result.seen.append(buffer, got);
    ::close(report[0]);
    int status = -1;
    if (::waitpid(child, &status, 0) == child && WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    return result;
}
} // namespace

class tst_AtomicFile : public QObject {
    Q_OBJECT

private slots:
    void write_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("refused");   // the folder refuses new files
        QTest::addColumn<bool>("readOnly");  // the file may not be written
        QTest::addColumn<int>("limit");      // largest file size, 0 for none
        QTest::addColumn<bool>("written");
        QTest::newRow("through a temporary") << true << false << false << 0 << true;
        QTest::newRow("new file") << false << false << false << 0 << true;
        QTest::newRow("in place") << true << true << false << 0 << true;
        QTest::newRow("in place, stops short") << true << true << false << 100 << false;
        QTest::newRow("through a temporary, stops short") << true << false << false << 100 << false;
        QTest::newRow("no new file in a refusing folder") << false << true << false << 0 << false;
        QTest::newRow("a read-only file") << true << false << true << 0 << false;
        QTest::newRow("a read-only file in a refusing folder") << true << true << true << 0 << false;
    }
    void write()
    {
        QFETCH(bool, exists);
        QFETCH(bool, refused);
        QFETCH(bool, readOnly);
        QFETCH(int, limit);
        QFETCH(bool, written);
        QTemporaryDir dir;
        const QString path = dir.filePath("prog.bas");
        const QByteArray old(50, 'o'), data(300, 'n');
        if (exists) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
        }
        SetNewFileRefusal([&](const QString& folder) { return refused && folder == dir.path(); });
        SetOpenRefusal([&](const QString& file, FileAccess access) {
            return readOnly && access == FileAccess::Write && file == path;
        });
        FileResult<> result;
        {
            std::optional<test::FileSizeLimit> small;
            if (limit)
                small.emplace(limit);
            result = WriteFileAtomically(path, data);
        }
        const bool ok = bool(result);
        const QString& error = result.error();
        SetNewFileRefusal({});
        SetOpenRefusal({});
        QCOMPARE(ok, written);
        QCOMPARE(error.isEmpty(), written);
        QCOMPARE(test::ReadFile(path), written ? data : exists ? old : QByteArray("<unreadable>"));
        // No temporary left beside the file, and no backup in the cache.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (written || exists ? QStringList{"prog.bas"} : QStringList{}));
        QCOMPARE(Backups().entryList(QDir::Files | QDir::Hidden), QStringList{});
    }

    // The file a link leads to is replaced, keeping its permissions; the link stays a link.
    void followsLinks_data()
    {
        QTest::addColumn<QStringList>("links");  // each leads to the next; the last to "prog.bas"
        QTest::addColumn<bool>("exists");
        QTest::newRow("the file itself") << QStringList{} << true;
        QTest::newRow("a link") << QStringList{"link.bas"} << true;
        QTest::newRow("a link to a link") << QStringList{"first.bas", "sub/second.bas"} << true;
        QTest::newRow("a link to no file yet") << QStringList{"link.bas"} << false;
    }
    void followsLinks()
    {
        QFETCH(QStringList, links);
        QFETCH(bool, exists);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        const QString file = dir.filePath("prog.bas");
        if (exists) {
            QVERIFY(test::WriteFile(file, "old"));
            QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0741), 0);
        }
        QString next = file;
        for (auto link = links.crbegin(); link != links.crend(); ++link) {  // each relative to its folder
            const QString at = dir.filePath(*link);
            const QString to = QDir(QFileInfo(at).absolutePath()).relativeFilePath(next);
            QCOMPARE(::symlink(QFile::encodeName(to).constData(), QFile::encodeName(at).constData()), 0);
            next = at;
        }
        const FileResult<> written = WriteFileAtomically(next, "new");
        QVERIFY2(written, qPrintable(written.error()));
        QCOMPARE(test::ReadFile(file), QByteArray("new"));
        for (const QString& link : links)
            QCOMPARE(TypeOf(dir.filePath(link)), mode_t(S_IFLNK));
        if (exists)
            QCOMPARE(ModeOf(file) & 07777, mode_t(0741));
    }

    // Anything but a regular file is refused by name and left as it was, also behind a link.
    void refusesWhatIsNoRegularFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("throughLink");
        QTest::newRow("FIFO") << "a FIFO" << false;
        QTest::newRow("link to a FIFO") << "a FIFO" << true;
        QTest::newRow("folder") << "a folder" << false;
        QTest::newRow("link to a folder") << "a folder" << true;
        QTest::newRow("link to a socket") << "a socket" << true;
        QTest::newRow("link to a device") << "a device" << true;
    }
    void refusesWhatIsNoRegularFile()
    {
        QFETCH(QString, kind);
        QFETCH(bool, throughLink);
        QTemporaryDir dir;
        const QString thing = dir.filePath("thing");
        const QByteArray name = QFile::encodeName(thing);
        int socket = -1;
        if (kind == "a FIFO") {
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        } else if (kind == "a socket") {
            socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            qstrncpy(address.sun_path, name.constData(), sizeof address.sun_path);
            QCOMPARE(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        } else if (kind == "a device") {  // one of the test's own, like /dev/null
            if (::mknod(name.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
                QSKIP("No device node can be made here.");
        } else {
            QVERIFY(QDir(dir.path()).mkdir("thing"));
        }
        const mode_t type = TypeOf(thing);
        const QString path = throughLink ? dir.filePath("settings.ini") : thing;
        if (throughLink)
            QVERIFY(QFile::link(thing, path));
        const auto entries = [&] {
            return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        };
        const QStringList before = entries();

        const FileResult<> written = WriteFileAtomically(path, "[Settings]\nShowTips=True\n");
        QVERIFY(!written);
        const QString& error = written.error();
        QVERIFY2(error.contains(QDir::toNativeSeparators(thing) + ", which is " + kind) ||
                     error.startsWith(QDir::toNativeSeparators(thing) + " is " + kind),
                 qPrintable(error));
        QCOMPARE(TypeOf(thing), type);
        QCOMPARE(entries(), before);
        if (socket >= 0)
            ::close(socket);
    }


    // A link found through a linked folder leads where the file system says: "../shared" after
    // "proj -> real/proj" is real/shared, even where a folder named as the text reads exists.
    void linksAreResolvedByTheFileSystem()
    {
        QTemporaryDir dir;
        QDir top(dir.path());
        QVERIFY(top.mkpath("real/proj") && top.mkpath("real/shared") && top.mkpath("shared"));
        QVERIFY(test::WriteFile(dir.filePath("real/shared/lib.bas"), "old"));
        QCOMPARE(::symlink("real/proj", QFile::encodeName(dir.filePath("proj")).constData()), 0);
        QCOMPARE(::symlink("../shared/lib.bas", QFile::encodeName(dir.filePath("real/proj/lib.bas")).constData()), 0);
        const FileResult<> written = WriteFileAtomically(dir.filePath("proj/lib.bas"), "new");
        QVERIFY2(written, qPrintable(written.error()));
        QCOMPARE(test::ReadFile(dir.filePath("real/shared/lib.bas")), QByteArray("new"));
        QCOMPARE(EntriesOf(dir.filePath("shared")), QStringList{});
        QCOMPARE(TypeOf(dir.filePath("real/proj/lib.bas")), mode_t(S_IFLNK));
    }

    // The process's working folder is no folder the program means: a relative name writes nothing.
    void relativeNameIsRefused()
    {
        QTemporaryDir dir;
        const QString started = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        const FileResult<> written = WriteFileAtomically("prog.bas", "print 1\r\n");
        QVERIFY(QDir::setCurrent(started));
        QVERIFY(!written);
        QCOMPARE(written.error(), QString("prog.bas is not a full path, so it is not written."));
        QCOMPARE(EntriesOf(dir.path()), QStringList{});
    }

    // In a shared sticky folder, a link is followed only where no other user can put one of their
    // own in its place: it is this user's or root's in a folder of this user's or root's.
    void linksOfOtherUsersInSharedFoldersAreNotFollowed_data()
    {
        QTest::addColumn<uid_t>("folderOwner");
        QTest::addColumn<uid_t>("linkOwner");
        QTest::addColumn<bool>("followed");
        const uid_t me = ::geteuid(), other = 4321;
        QTest::newRow("another user's link") << me << other << false;
        QTest::newRow("this user's link") << me << me << true;
        QTest::newRow("the folder owner's link") << other << other << false;
    }
    void linksOfOtherUsersInSharedFoldersAreNotFollowed()
    {
        QFETCH(uid_t, folderOwner);
        QFETCH(uid_t, linkOwner);
        QFETCH(bool, followed);
        if (::geteuid() != 0)
            QSKIP("Links of other users can be made only by root.");
        QTemporaryDir dir;
        const QString shared = dir.filePath("shared"), notes = dir.filePath("notes.txt"),
                      link = shared + "/wrapper32.bas";
        QVERIFY(QDir(dir.path()).mkdir("shared"));
        QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
        QCOMPARE(::chown(QFile::encodeName(shared).constData(), folderOwner, 0), 0);
        QVERIFY(test::WriteFile(notes, "my notes"));
        QCOMPARE(::symlink(QFile::encodeName(notes).constData(), QFile::encodeName(link).constData()), 0);
        QCOMPARE(::lchown(QFile::encodeName(link).constData(), linkOwner, 0), 0);
        const FileResult<> written = WriteFileAtomically(link, "library");
        QCOMPARE(bool(written), followed);
        QCOMPARE(test::ReadFile(notes), followed ? QByteArray("library") : QByteArray("my notes"));
        QCOMPARE(TypeOf(link), mode_t(S_IFLNK));
        if (!followed)
            QVERIFY2(written.error().contains("another user"), qPrintable(written.error()));
    }

    // Root saves a user's file while that user puts a link to a folder of root's in place of the
    // file's folder: the save goes on in the folder it found, and root's own file stays as it was.
    void aFolderSwappedForALinkDuringTheSave_data()
    {
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("through a new file") << false;
        QTest::newRow("in place") << true;
    }
    void aFolderSwappedForALinkDuringTheSave()
    {
        QFETCH(bool, inPlace);
        if (::geteuid() != 0)
            QSKIP("The test needs root to act as two users.");
        constexpr uid_t user = 4321;
        QTemporaryDir dir;
        QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        const QString home = dir.filePath("home"), secret = dir.filePath("secret");
        QVERIFY(QDir(dir.path()).mkpath("home/proj") && QDir(dir.path()).mkdir("secret"));
        QVERIFY(test::WriteFile(home + "/proj/prog.bas", "user's old") && test::WriteFile(secret + "/prog.bas", "root's"));
        for (const QString& path : {home, home + "/proj", home + "/proj/prog.bas"})
            QCOMPARE(::chown(QFile::encodeName(path).constData(), user, user), 0);
        // The user's own process swaps the folder as the save looks for room for its new file
        // (the first folder asked; the backup of an in-place rewrite asks later).
        int swaps = 0;
        SetNewFileRefusal([&](const QString&) {
            const bool first = swaps++ == 0;
            if (first) {
                const pid_t child = ::fork();
                if (child == 0) {
                    const bool swapped = ::setgid(user) == 0 && ::setuid(user) == 0 &&
                                         ::rename(QFile::encodeName(home + "/proj").constData(),
                                                  QFile::encodeName(home + "/moved").constData()) == 0 &&
                                         ::symlink(QFile::encodeName(secret).constData(),
                                                   QFile::encodeName(home + "/proj").constData()) == 0;
                    ::_exit(swapped ? 0 : 1);
                }
                int status = -1;
                ::waitpid(child, &status, 0);
                if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
                    swaps = -100;
            }
            return inPlace && first;
        });
        const FileResult<> written = WriteFileAtomically(home + "/proj/prog.bas", "user's new");
        SetNewFileRefusal({});
        QVERIFY(swaps > 0);
        QVERIFY2(written, qPrintable(written.error()));
        QCOMPARE(test::ReadFile(secret + "/prog.bas"), QByteArray("root's"));
        QCOMPARE(test::ReadFile(home + "/moved/prog.bas"), QByteArray("user's new"));
        QCOMPARE(EntriesOf(secret), QStringList{"prog.bas"});
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(home + "/moved/prog.bas").constData(), &st), 0);
        QCOMPARE(st.st_uid, user);
    }

    // Root does not follow a link that the user who owns its folder could change at any time.
    void rootFollowsNoLinkAUserCanChange()
    {
        if (::geteuid() != 0)
            QSKIP("The test needs root to act as two users.");
        QTemporaryDir dir;
        const QString home = dir.filePath("home"), secret = dir.filePath("secret");
        QVERIFY(QDir(dir.path()).mkdir("home") && QDir(dir.path()).mkdir("secret"));
        QVERIFY(test::WriteFile(secret + "/prog.bas", "root's"));
        QCOMPARE(::symlink(QFile::encodeName(secret).constData(), QFile::encodeName(home + "/proj").constData()), 0);
        QCOMPARE(::chown(QFile::encodeName(home).constData(), 4321, 4321), 0);
        const FileResult<> written = WriteFileAtomically(home + "/proj/prog.bas", "user's");
        QVERIFY(!written);
        QVERIFY2(written.error().contains("another user can change"), qPrintable(written.error()));
        QCOMPARE(test::ReadFile(secret + "/prog.bas"), QByteArray("root's"));
    }

    // A save keeps the file's owner, group, extended attributes and other names, and drops the
    // set-user and set-group marks; through a rename where it can, in place where it cannot.
    void keepsWhatTheFileHad_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("another user's file") << "owner";
        QTest::newRow("extended attribute") << "attribute";
        QTest::newRow("access list") << "access list";
        QTest::newRow("two names") << "hard link";
        QTest::newRow("set-user mark") << "setuid";
        QTest::newRow("set-user mark, in place") << "setuid in place";
    }
    void keepsWhatTheFileHad()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath("prog.bas"), other = dir.filePath("other name.bas");
        const QByteArray name = QFile::encodeName(path);
        QVERIFY(test::WriteFile(path, "old"));
        if (kind == "owner") {
            if (::geteuid() != 0)
                QSKIP("Only root can give a file to another user.");
            QCOMPARE(::chown(name.constData(), 4321, 4322), 0);
        } else if (kind == "attribute") {
            if (::setxattr(name.constData(), "user.quillmere", "kept", 4, 0) != 0)
                QSKIP("This file system keeps no extended attributes.");
        } else if (kind == "access list") {
            if (::setxattr(name.constData(), "system.posix_acl_access", AccessList().constData(),
                           size_t(AccessList().size()), 0) != 0)
                QSKIP("This file system keeps no access lists.");
        } else if (kind == "hard link") {
            QCOMPARE(::link(name.constData(), QFile::encodeName(other).constData()), 0);
        } else {
            QCOMPARE(::chmod(name.constData(), 04755), 0);
        }
        if (kind == "setuid in place")
            SetNewFileRefusal([&](const QString& folder) { return folder == dir.path(); });
        const FileResult<> written = WriteFileAtomically(path, "new");
        SetNewFileRefusal({});
        QVERIFY2(written, qPrintable(written.error()));
        QCOMPARE(test::ReadFile(path), QByteArray("new"));
        QCOMPARE(EntriesOf(dir.path()).filter(".tmp"), QStringList{});
        struct stat st {};
        QCOMPARE(::stat(name.constData(), &st), 0);
        if (kind == "owner") {
            QCOMPARE(st.st_uid, uid_t(4321));
            QCOMPARE(st.st_gid, gid_t(4322));
        } else if (kind == "attribute") {
            char value[16] = {};
            QCOMPARE(::getxattr(name.constData(), "user.quillmere", value, sizeof value), ssize_t(4));
            QCOMPARE(QByteArray(value), QByteArray("kept"));
        } else if (kind == "access list") {
            QByteArray list(64, '\0');
            const ssize_t size = ::getxattr(name.constData(), "system.posix_acl_access", list.data(), size_t(list.size()));
            QCOMPARE(list.left(qMax<ssize_t>(size, 0)), AccessList());
        } else if (kind == "hard link") {
            QCOMPARE(test::ReadFile(other), QByteArray("new"));
            QCOMPARE(st.st_nlink, nlink_t(2));
        } else {
            QCOMPARE(st.st_mode & 07777, mode_t(0755));
        }
    }

    // A folder's default access list is for the new files made in it: a saved file keeps exactly
    // the list it had, none where it had none, and its permissions, so no other user gains a right.
    void takesNoAccessListFromItsFolder_data()
    {
        QTest::addColumn<bool>("ownList");
        QTest::newRow("a file without a list") << false;
        QTest::newRow("a file with a list of its own") << true;
    }
    void takesNoAccessListFromItsFolder()
    {
        QFETCH(bool, ownList);
        QTemporaryDir dir;
        const QString path = dir.filePath("prog.bas");
        const QByteArray name = QFile::encodeName(path), own = AccessList(4322), inherited = AccessList(4321);
        const char* const access = "system.posix_acl_access";
        QVERIFY(test::WriteFile(path, "old"));
        if (ownList && ::setxattr(name.constData(), access, own.constData(), size_t(own.size()), 0) != 0)
            QSKIP("This file system keeps no access lists.");
        QCOMPARE(::chmod(name.constData(), 0640), 0);
        if (::setxattr(QFile::encodeName(dir.path()).constData(), "system.posix_acl_default", inherited.constData(),
                       size_t(inherited.size()), 0) != 0)
            QSKIP("This file system keeps no default access lists.");
        const FileResult<> written = WriteFileAtomically(path, "new");
        QVERIFY2(written, qPrintable(written.error()));
        QCOMPARE(test::ReadFile(path), QByteArray("new"));
        QCOMPARE(ModeOf(path) & 07777, mode_t(0640));
        QByteArray list(64, '\0');
        const ssize_t size = ::getxattr(name.constData(), access, list.data(), size_t(list.size()));
        QCOMPARE(list.left(qMax<ssize_t>(size, 0)), ownList ? own : QByteArray());
    }

    // Another user's writable file in a shared sticky folder, which refuses this user the rename:
    // the file is rewritten in place.
    void aRefusedRenameWritesInPlace()
    {
        if (::geteuid() != 0)
            QSKIP("The test needs root to act as two users.");
        QTemporaryDir dir;
        const QString path = dir.filePath("shared.bas");
        QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 01777), 0);
        QVERIFY(test::WriteFile(path, "old"));
        QCOMPARE(::chown(QFile::encodeName(path).constData(), 4321, 4321), 0);
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0666), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            QTemporaryDir home;  // the other user's cache for the backup
            ::chown(QFile::encodeName(home.path()).constData(), 4323, 4323);
            qputenv("XDG_CACHE_HOME", QFile::encodeName(home.path()));
            if (::setgid(4323) != 0 || ::setuid(4323) != 0)
                ::_exit(2);
            ::_exit(WriteFileAtomically(path, "new") ? 0 : 1);
        }
        int status = -1;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
        QCOMPARE(test::ReadFile(path), QByteArray("new"));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        QCOMPARE(st.st_uid, uid_t(4321));
    }

    // A file with another bound over it is a mount point, which no rename may replace: it is
    // rewritten in place (the bound file takes the new bytes), and nothing is left beside it.
    void aMountedFileIsWrittenInPlace()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("prog.bas"), bound = dir.filePath("bound.bas");
        QVERIFY(test::WriteFile(path, "beneath"));
        QVERIFY(test::WriteFile(bound, "old"));
        const ChildWrite child = WriteWithMounts(path, [&] {
            return ::mount(QFile::encodeName(bound).constData(), QFile::encodeName(path).constData(), nullptr, MS_BIND,
                           nullptr) == 0;
        });
        if (child.status == 2)
            QSKIP("No file can be mounted here.");
        QVERIFY2(child.status == 0, child.seen.constData());
        QCOMPARE(child.seen, QByteArray("new"));
        QCOMPARE(test::ReadFile(bound), QByteArray("new"));
        QCOMPARE(test::ReadFile(path), QByteArray("beneath"));
        QCOMPARE(EntriesOf(dir.path()), (QStringList{"bound.bas", "prog.bas"}));
        QCOMPARE(Backups().entryList(QDir::Files | QDir::Hidden), QStringList{});
    }

    // Without /proc (a minimal container) the new file is made under a name of its own.
    void savesWithoutProc_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::newRow("over a file") << true;
        QTest::newRow("a new file") << false;
    }
    void savesWithoutProc()
    {
        QFETCH(bool, exists);
        QTemporaryDir dir;
        const QString path = dir.filePath("prog.bas");
        if (exists)
            QVERIFY(test::WriteFile(path, "old"));
        const ChildWrite child = WriteWithMounts(path, [] { return ::umount2("/proc", MNT_DETACH) == 0; });
        if (child.status == 2)
            QSKIP("/proc cannot be taken away here.");
        QVERIFY2(child.status == 0, child.seen.constData());
        QCOMPARE(test::ReadFile(path), QByteArray("new"));
        QCOMPARE(EntriesOf(dir.path()), QStringList{"prog.bas"});
    }

    // A save the program's end cut short leaves its temporary beside the file; a later start
    // removes it (it made it: the record of it names that very file), but never one that a live
    // save is writing. A save of another user's file (by
    // root) gives its temporary that user at once: it goes too.
    void staleTemporariesAreSwept_data()
    {
        QTest::addColumn<bool>("othersFile");
        QTest::newRow("this user's file") << false;
        QTest::newRow("another user's file") << true;
    }
    void staleTemporariesAreSwept()
    {
        QFETCH(bool, othersFile);
        if (othersFile && ::geteuid() != 0)
            QSKIP("Only root can save another user's file through a new one.");
        QTemporaryDir dir;
        const QString path = dir.filePath("prog.bas");
        QVERIFY(test::WriteFile(path, "old"));
        if (othersFile)
            QCOMPARE(::chown(QFile::encodeName(path).constData(), 4321, 4321), 0);
        QVERIFY(CutShort(1000, [&] { static_cast<void>(WriteFileAtomically(path, QByteArray(3000, 'n'))); }));
        QCOMPARE(EntriesOf(dir.path()).filter(".tmp").size(), 1);
        ReplacementFile live;
        QVERIFY(live.Open(path));
        QCOMPARE(EntriesOf(dir.path()).filter(".tmp").size(), 2);
        QCOMPARE(StartTells(), QStringList{});
        QCOMPARE(EntriesOf(dir.path()).filter(".tmp").size(), 1);
        QVERIFY(live.Write("new"));
        QVERIFY(live.Commit(FileSync::ToDisk));
        QCOMPARE(EntriesOf(dir.path()), QStringList{"prog.bas"});
        QCOMPARE(test::ReadFile(path), QByteArray("new"));
    }

    // Root's start removes no file it did not make, however it is named: neither the user's own
    // files named as temporaries are, nor another program's file it is still writing, nor,
    // through a folder link the user points elsewhere, a file in another user's private folder.
    void onlyTheProgramsOwnTemporariesAreSwept()
    {
        if (::geteuid() != 0)
            QSKIP("The test needs root to act as three users.");
        QTemporaryDir mine, theirs;
        const QString user = mine.path(), hidden = theirs.path();
        QVERIFY(::chown(QFile::encodeName(user).constData(), 4321, 4321) == 0);
        QVERIFY(::chown(QFile::encodeName(hidden).constData(), 4322, 4322) == 0);
        const QStringList usersFiles = {"prog.bas", ".prog.bas.v2.tmp", ".prog.bas.bak.tmp"};
        QCOMPARE(AsUser(4321, user, [&] {
                     for (const QString& name : usersFiles)
                         if (!test::WriteFile(user + '/' + name, "the user's"))
                             return 1;
                     return ::symlink(".", QFile::encodeName(user + "/link").constData());
                 }),
                 0);
        QCOMPARE(AsUser(4322, hidden, [&] {
                     return test::WriteFile(hidden + "/prog.bas", "private") &&
                                    test::WriteFile(hidden + "/.prog.bas.a1.tmp", "private")
                                ? 0
                                : 1;
                 }),
                 0);
        // Another program of the user's writes its own temporary, and holds it open.
        int ready[2];
        QCOMPARE(::pipe(ready), 0);
        const pid_t writer = ::fork();
        if (writer == 0) {
            if (::setresgid(4321, 4321, 4321) != 0 || ::setresuid(4321, 4321, 4321) != 0)
                ::_exit(2);
            QFile file(user + "/.prog.bas.k3x9.tmp");
            if (file.open(QIODevice::WriteOnly) && file.write("half") == 4 && file.flush())
                (void)!::write(ready[1], "1", 1);
            ::pause();
            ::_exit(0);
        }
        ::close(ready[1]);
        char c = 0;
        QCOMPARE(::read(ready[0], &c, 1), ssize_t(1));
        ::close(ready[0]);
        // The user points the link at the other user's folder before root's start.
        QCOMPARE(AsUser(4321, user, [&] {
                     const QByteArray link = QFile::encodeName(user + "/link");
                     return ::unlink(link.constData()) == 0 && ::symlink(QFile::encodeName(hidden).constData(),
                                                                          link.constData()) == 0
                                ? 0
                                : 1;
                 }),
                 0);
        QCOMPARE(StartTells(), QStringList{});
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
        QCOMPARE(EntriesOf(user), (QStringList{".prog.bas.bak.tmp", ".prog.bas.k3x9.tmp", ".prog.bas.v2.tmp", "link",
                                               "prog.bas"}));
        QCOMPARE(EntriesOf(hidden), (QStringList{".prog.bas.a1.tmp", "prog.bas"}));
    }

    // Root started with a user's home, where the user's cache folder is not yet made, makes no
    // folder there: the user's own saves in place keep their backups in it later.
    void rootMakesNoCacheFolderInAUsersHome()
    {
        if (::geteuid() != 0)
            QSKIP("The test needs root to act as two users.");
        QTemporaryDir home;
        QVERIFY(::chown(QFile::encodeName(home.path()).constData(), 4321, 4321) == 0);
        const auto saveInPlace = [] {
            RefusingFolder folder;
            return test::WriteFile(folder.path, "old") && WriteFileAtomically(folder.path, "new") &&
                           test::ReadFile(folder.path) == "new"
                       ? 0
                       : 1;
        };
        AsUser(0, home.path(), saveInPlace);
        QCOMPARE(EntriesOf(home.path()), QStringList{});
        QCOMPARE(AsUser(4321, home.path(), saveInPlace), 0);
    }
};

QM_TEST_MAIN(tst_AtomicFile)
#include "tst_AtomicFile.moc"
