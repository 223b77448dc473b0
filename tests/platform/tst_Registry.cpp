// The registry stand-in's file: lines it does not understand survive a write, and a file it could
// not read is never written over.
#include "TestEnv.h"

#include "platform/Registry.h"

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

using namespace qm;

namespace {
void Seed(const QByteArray& text)
{
    QVERIFY(test::WriteFile(RegistryFilePath(), text));
}
} // namespace

class tst_Registry : public QObject {
    Q_OBJECT

private slots:
    // Each test function and data row starts with no registry file, since an earlier one may leave
    // a file, a pipe or a sparse file at this path.
    void cleanup() { QFile::remove(RegistryFilePath()); }

    void writeKeepsLinesItDoesNotUnderstand()
    {
        // The seeded file holds comments, a blank line and a qword value; the comparison below
        // shows which of them a write keeps.
        Seed("; written by hand\n"
             "[HKEY_CURRENT_USER\\Software\\Kept]\n"
             "; the count below is hex\n"
             "\"Count\"=dword:0000001f\n"
             "\"Later\"=qword:00000000000000ff\n"
             "\n"
             "[HKEY_CURRENT_USER\\Software\\Other]\n"
             "\"Gone\"=\"x\"\n");
        RegKey key;
        QCOMPARE(RegCreateKey(HKEY_CURRENT_USER, "Software\\Kept", &key), ERROR_SUCCESS);
        // An empty name sets the key's default value, which the written file shows as @="set"
        // straight after the Kept header, ahead of the lines that were already there.
        QCOMPARE(RegSetValue(key, QString(), "set"), ERROR_SUCCESS);
        RegKey other;
        QCOMPARE(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Other", KEY_ALL_ACCESS, &other), ERROR_SUCCESS);
        // Deleting the only value of Other leaves its header in the file, followed by a blank
        // line.
        QCOMPARE(RegDeleteValue(other, "Gone"), ERROR_SUCCESS);
        // The expected text shows three effects: the hand-written comments and the dword and qword
        // lines come back unchanged, a blank line now follows the first comment, and "Gone" is
        // removed.
        QCOMPARE(test::ReadFile(RegistryFilePath()), QByteArray("; written by hand\n"
                                                          "\n"
                                                          "[HKEY_CURRENT_USER\\Software\\Kept]\n"
                                                          "@=\"set\"\n"
                                                          "; the count below is hex\n"
                                                          "\"Count\"=dword:0000001f\n"
                                                          "\"Later\"=qword:00000000000000ff\n"
                                                          "\n"
                                                          "[HKEY_CURRENT_USER\\Software\\Other]\n"
                                                          "\n"));
    }

    // A text value reads the same after the file is written back, also where its bytes are no
    // text to write between quotes: not UTF-8, without their closing NUL, none, a line end inside.
    void writeKeepsTheBytesOfTextValues_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("none") << QString() << QByteArray();
        QTest::newRow("not UTF-8") << "Name" << QByteArray("\xff\xfe");
        QTest::newRow("no closing NUL") << "Count" << QByteArray("AB");
        QTest::newRow("a line end inside") << "Data" << QByteArray("A\nB\0", 4);
    }
    void writeKeepsTheBytesOfTextValues()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        // The test expects this fuzz fixture to hold each row's value under Software\Fuzz\Key as a
        // REG_SZ with exactly the row's bytes.
        QFile fixture(QM_FIXTURES "/../fuzz/fuzz_Registry/text-values-of-any-bytes");
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        Seed(fixture.readAll());
        RegKey key;
        QCOMPARE(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Fuzz\\Key", KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
        // The first pass reads the values as they were loaded; the second reads them again after
        // setting a value on Sub has written the file back.
        for (const bool written : {false, true}) {
            if (written)
                QCOMPARE(RegSetValue(key, "Sub", "set"), ERROR_SUCCESS);
            quint32 type = 0, size = 0;
            QByteArray data;
            QCOMPARE(RegQueryValueEx(key, name, &type, &data, 64, &size), ERROR_SUCCESS);
            QCOMPARE(type, REG_SZ);
            // The comparison is byte for byte: "AB" must come back without a NUL, while the fourth
            // row's trailing NUL must survive.
            QCOMPARE(data, bytes);
        }
    }

    void fileThatCannotBeReadIsNeverWritten_data()
    {
        QTest::addColumn<bool>("pipe");
        QTest::newRow("a pipe") << true;
        QTest::newRow("larger than a registry file is read") << false;
    }
    void fileThatCannotBeReadIsNeverWritten()
    {
        QFETCH(bool, pipe);
        QDir().mkpath(QFileInfo(RegistryFilePath()).absolutePath());
        // One byte over 1 << 24 (16 MiB); the row name says a file this large is past what a
        // registry file is read to.
        const qint64 size = (1 << 24) + 1;
        if (pipe) {
            QCOMPARE(::mkfifo(QFile::encodeName(RegistryFilePath()).constData(), 0600), 0);
        } else {
            QFile big(RegistryFilePath());
            // Resizing a new empty file leaves it sparse, so no 16 MiB of data is actually
            // written.
            QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(size));  // sparse
        }
        RegKey key;
        QCOMPARE(RegCreateKey(HKEY_CURRENT_USER, "Software\\New", &key), ERROR_REGISTRY_IO_FAILED);
        QVERIFY(!key.open);
        // Even a read-only open fails once the file cannot be read.
        QCOMPARE(RegOpenKeyEx(HKEY_CURRENT_USER, "Software", KEY_READ, &key), ERROR_REGISTRY_IO_FAILED);
        const QFileInfo after(RegistryFilePath());
        // The pipe must still be a pipe and the large file must keep its size, which shows that
        // neither was written over.
        QCOMPARE(after.isFile(), !pipe);
        if (!pipe)
            QCOMPARE(after.size(), size);
    }
};

QM_TEST_MAIN(tst_Registry)
#include "tst_Registry.moc"
