// The include scan over a program's first lines.
#include "TestEnv.h"

#include "mainwindow/Includes.h"

#include <QFile>

using namespace qm;

// Each row of scan_data runs one program text through GatherIncludes against the files that
// initTestCase places in the temporary directory, and compares the result with the concatenated
// Block texts.
class tst_Includes : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    // Writes bytes to a file in the temporary directory; a failed open records the failure and
    // returns from this helper only, not from the calling test.
    void Write(const QString& name, const QByteArray& bytes)
    {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray Block(const QByteArray& name, const QByteArray& text)
    {
        // The included text is appended exactly as stored, so a file without a final line end
        // (UTIL.BAS) runs straight into whatever block follows it.
        return "'*******************************\r\n'" + name + " begins here:\r\n\r\n" + text;
    }

private slots:
    void initTestCase()
    {
        // lib.bas ends in CRLF and UTIL.BAS does not, which the "runs on" and "last line" rows
        // depend on.
        Write("lib.bas", "sub a\r\nend sub\r\n");
        Write("UTIL.BAS", "x = 1");
        // A directory whose name looks like an include file, for the row that expects it to give
        // no text.
        QVERIFY(QDir(dir.path()).mkdir("folder.bas"));
    }

    void scan_data()
    {
        QTest::addColumn<QByteArray>("program");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray lib = Block("lib.bas", "sub a\r\nend sub\r\n");
        const QByteArray util = Block("UTIL.BAS", "x = 1");
        // The keyword in capitals with two spaces before the name is still found, and the blank
        // CRLF line between the two does not stop the scan.
        QTest::newRow("two with a blank line between")
            << QByteArray("'include lib.bas\r\n\r\n'INCLUDE  UTIL.BAS\r\nprint 1") << lib + util;
        QTest::newRow("missing one skipped") << QByteArray("'include none.bas\r\n'include lib.bas\r\n") << lib;
        QTest::newRow("comment above ends the scan") << QByteArray("' hello\r\n'include lib.bas\r\n") << QByteArray();
        // A line holding only a tab is not treated as blank and ends the scan, as a lone line feed
        // does in the last row.
        QTest::newRow("tab line ends the scan") << QByteArray("\t\r\n'include lib.bas\r\n") << QByteArray();
        QTest::newRow("empty program") << QByteArray() << QByteArray();
        QTest::newRow("last line without line end") << QByteArray("'include lib.bas\r\n'include UTIL.BAS") << lib + util;
        QTest::newRow("marker in a trailing comment") << QByteArray("print 1 'include lib.bas\r\nend") << lib;
        QTest::newRow("text without line end runs on") << QByteArray("'include UTIL.BAS\r\n'include lib.bas")
                                                       << util + lib;
        QTest::newRow("a folder is no include file") << QByteArray("'include folder.bas\r\n") << QByteArray();
        QTest::newRow("lone line feed ends the scan") << QByteArray("\n'include lib.bas\r\n") << QByteArray();
    }
    void scan()
    {
        QFETCH(QByteArray, program);
        QFETCH(QByteArray, expected);
        // The folder is given with a trailing slash, so each include name is joined to it as is.
        const auto text = GatherIncludes(program, dir.path() + '/');
        // A missing include (none.bas) still yields a value; only the unreadable case below yields
        // none.
        QVERIFY(text);
        QCOMPARE(*text, expected);
    }

    void unreadableIncludeFails()
    {
        Write("locked.bas", "x");
        // Clearing every permission bit leaves a file that exists but cannot be opened for
        // reading.
        QFile::setPermissions(dir.filePath("locked.bas"), QFileDevice::Permissions());
        QFile probe(dir.filePath("locked.bas"));
        // An account that can still open it (such as root) would make the check meaningless, so
        // the test is skipped then.
        if (probe.open(QIODevice::ReadOnly))
            QSKIP("running with rights that read any file");
        QVERIFY(!GatherIncludes("'include locked.bas\r\n", dir.path() + '/'));
    }
};

QM_TEST_MAIN(tst_Includes)
#include "tst_Includes.moc"
