// Writing files whole: through a temporary beside the file, or in place where the folder refuses
// new files, and never losing the old content to a write that stops short.
#include "TestEnv.h"

#include "platform/AtomicFile.h"

#include <QFile>
#include <QStandardPaths>
#include <csignal>
#include <sys/resource.h>

using namespace qm;

namespace {
QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Files may grow to `bytes` at most while it lives: a longer write stops short, as on a full disk.
struct FileSizeLimit {
    rlimit before{};
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &before);
        rlimit limit = before;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &before); }
};
} // namespace

class tst_AtomicFile : public QObject {
    Q_OBJECT

private slots:
    void write_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("refused");  // the folder refuses new files
        QTest::addColumn<int>("limit");     // largest file size, 0 for none
        QTest::addColumn<bool>("written");
        QTest::newRow("through a temporary") << true << false << 0 << true;
        QTest::newRow("new file") << false << false << 0 << true;
        QTest::newRow("in place") << true << true << 0 << true;
        QTest::newRow("in place, stops short") << true << true << 100 << false;
        QTest::newRow("through a temporary, stops short") << true << false << 100 << false;
        QTest::newRow("no new file in a refusing folder") << false << true << 0 << false;
    }
    void write()
    {
        QFETCH(bool, exists);
        QFETCH(bool, refused);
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
        QString error;
        bool ok;
        {
            std::optional<FileSizeLimit> small;
            if (limit)
                small.emplace(limit);
            ok = WriteFileAtomically(path, data, &error);
        }
        SetNewFileRefusal({});
        QCOMPARE(ok, written);
        QCOMPARE(error.isEmpty(), written);
        QCOMPARE(Read(path), written ? data : exists ? old : QByteArray("<missing>"));
        // No temporary left beside the file, and no backup in the cache.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (written || exists ? QStringList{"prog.bas"} : QStringList{}));
        const QDir backups(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/backups");
        QCOMPARE(backups.entryList(QDir::Files | QDir::Hidden), QStringList{});
    }
};

QM_TEST_MAIN(tst_AtomicFile)
#include "tst_AtomicFile.moc"
