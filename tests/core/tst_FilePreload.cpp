// The command line's files read ahead during start-up: handed out once, never stale, and never
// kept past the start-up.
#include "TestEnv.h"

#include "core/FilePreload.h"

#include <QFile>

using namespace qm;

class tst_FilePreload : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }

private slots:
    void handedOutOnceWithTheStampItWasReadAt()
    {
        const QString path = Write("one.bas", "print 1\r\n");
        PreloadFiles({path});
        const auto file = TakePreloadedFile(path);
        QVERIFY(file);
        QCOMPARE(file->bytes, QByteArray("print 1\r\n"));
        QVERIFY(file->stamp == DiskStamp::Of(path));
        QVERIFY(!TakePreloadedFile(path));

        // A name relative to the current folder is the same file as its full path.
        Write("two.bas", "print 2\r\n");
        QVERIFY(QDir::setCurrent(dir.path()));
        PreloadFiles({"two.bas"});
        const auto two = TakePreloadedFile(dir.filePath("two.bas"));
        QVERIFY(two);
        QCOMPARE(two->bytes, QByteArray("print 2\r\n"));
    }

    void changedOrDroppedFilesAreReadAfresh()
    {
        const QString changed = Write("changed.bas", "old\r\n");
        const QString dropped = Write("dropped.bas", "x\r\n");
        PreloadFiles({changed, dropped, dir.filePath("missing.bas"), dir.path()});
        QTest::qWait(100);  // the reads are done by now; had one not started, it reads the new bytes
        Write("changed.bas", "new and longer\r\n");
        const auto file = TakePreloadedFile(changed);
        QVERIFY(!file || file->bytes == "new and longer\r\n");
        DropPreloadedFiles();
        QVERIFY(!TakePreloadedFile(dropped));
        QVERIFY(!TakePreloadedFile(dir.filePath("missing.bas")));
    }
};

QM_TEST_MAIN(tst_FilePreload)
#include "tst_FilePreload.moc"
