// Reading a user's file: only a regular file within the reader's size cap is read; a folder, a
// pipe, a device or a larger file is refused at once, by name.
#include "TestEnv.h"

#include "platform/safewrite/UserFile.h"

#include <QFile>
#include <sys/stat.h>

using namespace qm;

class tst_UserFile : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    void initTestCase()
    {
        QFile f(dir.filePath("ten.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("0123456789") == 10);
        f.close();
        QVERIFY(QDir(dir.path()).mkdir("folder"));
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("pipe")).constData(), 0600), 0);
    }

    void readsOnlyRegularFilesWithinTheCap_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<qint64>("cap");
        QTest::addColumn<QByteArray>("expected");  // empty: refused
        QTest::addColumn<QString>("why");          // part of the refusal
        const QString ten = dir.filePath("ten.txt");
        QTest::newRow("a file within the cap") << ten << qint64(10) << QByteArray("0123456789") << QString();
        QTest::newRow("a file one byte over") << ten << qint64(9) << QByteArray() << "larger than the 9 bytes";
        QTest::newRow("a folder") << dir.filePath("folder") << qint64(100) << QByteArray() << "is a folder";
        QTest::newRow("a pipe with no writer") << dir.filePath("pipe") << qint64(100) << QByteArray()
                                               << "not a regular file";
        QTest::newRow("a device without end") << "/dev/zero" << qint64(100) << QByteArray() << "not a regular file";
        QTest::newRow("a missing file") << dir.filePath("none.txt") << qint64(100) << QByteArray() << "could not be opened";
    }
    void readsOnlyRegularFilesWithinTheCap()
    {
        QFETCH(QString, path);
        QFETCH(qint64, cap);
        QFETCH(QByteArray, expected);
        QFETCH(QString, why);
        const FileResult<QByteArray> bytes = ReadUserFile(path, cap);
        QCOMPARE(bytes ? *bytes : QByteArray(), expected);
        QCOMPARE(bool(bytes), why.isEmpty());
        if (!why.isEmpty()) {
            const QString& refusal = bytes.error();
            QVERIFY2(refusal.contains(QDir::toNativeSeparators(path)) && refusal.contains(why), qPrintable(refusal));
            // The same rules hold for a file opened to be read piece by piece.
            QFile file;
            const FileResult<> opened = OpenUserFile(path, cap, file);
            QVERIFY(!opened);
            QCOMPARE(opened.error(), refusal);
            QVERIFY(!file.isOpen());
        }
    }

    // A small file under a large cap is read into room of its own size, not a chunk of the cap.
    void smallFileKeepsNoLargeBlock()
    {
        const FileResult<QByteArray> bytes = ReadUserFile(dir.filePath("ten.txt"), qint64(64) << 20);
        QVERIFY(bytes);
        QCOMPARE(*bytes, QByteArray("0123456789"));
        QVERIFY2(bytes->capacity() < 4096, qPrintable(QString::number(bytes->capacity())));
    }

    void openedFileIsReadBlocking()
    {
        QFile file;
        QVERIFY(OpenUserFile(dir.filePath("ten.txt"), 10, file));
        QCOMPARE(file.readAll(), QByteArray("0123456789"));
    }
};

QM_TEST_MAIN(tst_UserFile)
#include "tst_UserFile.moc"
