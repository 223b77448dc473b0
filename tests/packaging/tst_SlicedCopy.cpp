// Copying a file a slice at a time: the copier is told between slices how far it is; a copy that
// fails leaves the target as it was and nothing else behind.
#include "LanguageFolder.h"

#include "packaging/SlicedCopy.h"

#include <QTemporaryDir>
#include <QTest>

using namespace qm;

namespace {
// The folder's entries, hidden ones too, so a temporary left behind shows.
QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Content that changes with position: byte i is the low byte of i*7 + i/4093. A slice written at
// the wrong offset would then generally not compare equal when read back.
QByteArray Bytes(qint64 size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = char(i * 7 + i / 4093);
    return bytes;
}
} // namespace

class tst_SlicedCopy : public QObject {
    Q_OBJECT

private slots:
    void copies_data()
    {
        // The sizes are built from the copier's own slice length, so the rows stay on and across
        // slice boundaries whatever that length is.
        constexpr qint64 S = CopySliceBytes;
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("olderCopy");     // the target holds an older copy
        QTest::addColumn<QList<qint64>>("told"); // what `between` was told
        QTest::newRow("empty") << qint64(0) << false << QList<qint64>{};
        QTest::newRow("one slice, over an older copy") << S << true << QList<qint64>{};
        // `between` is called after each slice except the last. For 2.5 slices that gives calls at
        // S and 2S and none after the closing half slice. One slice, or an empty file, gives no
        // call.
        QTest::newRow("two and a half slices") << S * 5 / 2 << false << QList<qint64>{S, 2 * S};
        QTest::newRow("three slices, over an older copy") << S * 3 << true << QList<qint64>{S, 2 * S};
    }
    void copies()
    {
        QFETCH(qint64, size);
        QFETCH(bool, olderCopy);
        QFETCH(QList<qint64>, told);
        QTemporaryDir tmp;
        const QString source = tmp.filePath("in/engine.exe");
        const QString target = tmp.filePath("out/engine.exe");
        const QByteArray bytes = Bytes(size);
        QVERIFY(test::WriteFile(source, bytes));
        // An unusual permission set, so the later check that the target got the source's
        // permissions can tell whether they were carried over.
        QVERIFY(QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup));
        QVERIFY(QDir().mkpath(tmp.filePath("out")));
        if (olderCopy)
            QVERIFY(test::WriteFile(target, "older copy"));

        QList<qint64> calls;
        const FileResult<> copied = CopyInSlices(source, target, [&](qint64 done) { calls.append(done); });
        QVERIFY(copied);
        QCOMPARE(calls, told);
        QCOMPARE(test::ReadFile(target), bytes);
        QCOMPARE(QFileInfo(target).permissions(), QFileInfo(source).permissions());
        // Only the target is in the folder, so the copy left no temporary file behind, whether or
        // not an older copy was there first.
        QCOMPARE(Entries(tmp.filePath("out")), QStringList{"engine.exe"});
    }

    void failures_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        QTest::newRow("source missing") << "in/gone.dat" << "out/a.dat";
        QTest::newRow("source unreadable") << "in/broken.dat" << "out/a.dat";
        // out/folder is made below, so here the target names an existing folder.
        QTest::newRow("target is a folder") << "in/a.dat" << "out/folder";
        QTest::newRow("target folder missing") << "in/a.dat" << "gone/a.dat";
    }
    void failures()
    {
        QFETCH(QString, source);
        QFETCH(QString, target);
        QTemporaryDir tmp;
        // Two slices of data, so the readable source spans more than one slice.
        QVERIFY(test::WriteFile(tmp.filePath("in/a.dat"), Bytes(CopySliceBytes * 2)));
        // Reading the process's own memory from its start fails, as an unreadable disk would.
        QVERIFY(QFile::link("/proc/self/mem", tmp.filePath("in/broken.dat")));
        QVERIFY(QDir().mkpath(tmp.filePath("out/folder")));
        QVERIFY(test::WriteFile(tmp.filePath("out/a.dat"), "older copy"));
        const FileResult<> copied = CopyInSlices(tmp.filePath(source), tmp.filePath(target), [](qint64) {});
        QVERIFY(!copied);
        // The message names the source even in the rows where the target is what fails.
        QCOMPARE(copied.error(), "Error occurred copying file.\r\n" + tmp.filePath(source));
        // After each failure the folder holds just what was made before the copy: no temporary and
        // no partial target.
        QCOMPARE(Entries(tmp.filePath("out")), QStringList({"a.dat", "folder"}));
        QCOMPARE(test::ReadFile(tmp.filePath("out/a.dat")), QByteArray("older copy"));
        // A missing target folder is not created by the copy.
        QVERIFY(!QFileInfo::exists(tmp.filePath("gone")));
    }
};

QTEST_GUILESS_MAIN(tst_SlicedCopy)
#include "tst_SlicedCopy.moc"
