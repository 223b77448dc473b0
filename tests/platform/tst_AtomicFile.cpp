// Writing files whole: through a temporary beside the file, or in place where the folder refuses
// new files, never losing the old content to a write that stops short or a program that ends
// during it, and never writing anything but a regular file.
#include "DiskLimits.h"
#include "TestEnv.h"

#include "platform/AtomicFile.h"
#include "platform/InPlaceBackup.h"
#include "platform/OpenRefusal.h"

#include <QFile>
#include <QStandardPaths>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace qm;

namespace {
QDir Backups()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/backups");
}

mode_t ModeOf(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode : 0;
}

mode_t TypeOf(const QString& path)
{
    return ModeOf(path) & S_IFMT;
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

    // A rewrite in place that the program's end cuts short (here the size limit's signal ends a
    // child process in the middle of it) keeps the old bytes in the cache folder; the next start
    // puts them back, or keeps them and says where when it cannot.
    void interruptedRewriteIsPutBack_data()
    {
        QTest::addColumn<bool>("folderThere");
        QTest::newRow("put back") << true;
        QTest::newRow("folder gone") << false;
    }
    void interruptedRewriteIsPutBack()
    {
        QFETCH(bool, folderThere);
        QTemporaryDir dir, elsewhere;
        const QString path = dir.filePath("prog.bas");
        const QByteArray old(50, 'o'), data(3000, 'n');
        QVERIFY(test::WriteFile(path, old));
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            SetNewFileRefusal([&](const QString& folder) { return folder == dir.path(); });
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            std::signal(SIGXFSZ, SIG_DFL);
            const rlimit limit{1000, RLIM_INFINITY};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            WriteFileAtomically(path, data);
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);
        QCOMPARE(test::ReadFile(path), data.left(1000));  // cut
        QCOMPARE(Backups().entryList(QDir::Files).size(), 2);

        const QString moved = elsewhere.filePath("moved");
        if (!folderThere)
            QVERIFY(QDir().rename(dir.path(), moved));
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        RestoreInterruptedWrites();
        QCOMPARE(boxes.shown.size(), 1);
        QVERIFY(boxes.lastText().contains(QDir::toNativeSeparators(path)));
        QCOMPARE(boxes.lastText().contains("could not be put back"), !folderThere);
        QCOMPARE(Backups().entryList(QDir::Files).size(), folderThere ? 0 : 2);
        if (!folderThere) {
            QVERIFY(QDir().rename(moved, dir.path()));
            boxes.answer(vbOK);
            RestoreInterruptedWrites();  // the next start succeeds
            QVERIFY(boxes.lastText().contains("has been put back"));
            QCOMPARE(Backups().entryList(QDir::Files).size(), 0);
        }
        QCOMPARE(test::ReadFile(path), old);
        RestoreInterruptedWrites();  // nothing left: no message
        QCOMPARE(boxes.unexpected.size(), 0);
    }
};

QM_TEST_MAIN(tst_AtomicFile)
#include "tst_AtomicFile.moc"
