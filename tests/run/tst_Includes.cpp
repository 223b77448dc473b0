// The include scan over a program's first lines.
#include "TestEnv.h"

#include "run/Includes.h"
#include "platform/safewrite/OpenRefusal.h"

#include <QFile>
#include <sys/stat.h>

using namespace qm;

// Each test works in one temporary folder that initTestCase fills once; every scan row calls
// GatherIncludes on a short program and compares the gathered text with the expected run of Block
// headers and file bytes.
class tst_Includes : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    // QVERIFY inside this void helper only returns from the helper, so a failed write marks the
    // test as failed while the caller goes on.
    void Write(const QString& name, const QByteArray& bytes)
    {
        QVERIFY(test::WriteFile(dir.filePath(name), bytes));
    }
    // The expected form of one gathered include: a comment line of asterisks, a comment line
    // naming the file with " begins here:", a blank line, then the file's bytes as they are, with
    // no line end added, so a file without one runs straight into the next block.
    static QByteArray Block(const QByteArray& name, const QByteArray& text)
    {
        return "'*******************************\r\n'" + name + " begins here:\r\n\r\n" + text;
    }

private slots:
    void initTestCase()
    {
        // The first file ends in a line end and the second does not, so rows can show that the
        // file text is copied unchanged.
        Write("lib.bas", "sub a\r\nend sub\r\n");
        Write("UTIL.BAS", "x = 1");
        // Two names differing only in letter case, so the rows can tell an exact match from one
        // found by the case search.
        Write("Same.bas", "upper");
        Write("same.bas", "lower");
        // A folder with an include-like name, to show the scan gathers only files.
        QVERIFY(QDir(dir.path()).mkdir("folder.bas"));
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        // A file in a sub-folder whose name differs in case from the way the rows spell it.
        Write("sub/Deep.Bas", "deep");
    }

    void scan_data()
    {
        QTest::addColumn<QByteArray>("program");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray lib = Block("lib.bas", "sub a\r\nend sub\r\n");
        const QByteArray util = Block("UTIL.BAS", "x = 1");
        // The marker is matched in any letter case and with more than one blank before the name;
        // blank lines between include lines keep the scan going, and the first line of code ends
        // it.
        QTest::newRow("two with a blank line between")
            << QByteArray("'include lib.bas\r\n\r\n'INCLUDE  UTIL.BAS\r\nprint 1") << lib + util;
        // A missing include is skipped without failing the scan.
        QTest::newRow("missing one skipped") << QByteArray("'include none.bas\r\n'include lib.bas\r\n") << lib;
        QTest::newRow("comment above ends the scan") << QByteArray("' hello\r\n'include lib.bas\r\n") << QByteArray();
        // A line holding only a tab is not treated as blank, unlike the line of spaces in the
        // line-feed row below.
        QTest::newRow("tab line ends the scan") << QByteArray("\t\r\n'include lib.bas\r\n") << QByteArray();
        QTest::newRow("empty program") << QByteArray() << QByteArray();
        QTest::newRow("last line without line end") << QByteArray("'include lib.bas\r\n'include UTIL.BAS") << lib + util;
        // An include marker in a trailing comment of a code line is still gathered.
        QTest::newRow("marker in a trailing comment") << QByteArray("print 1 'include lib.bas\r\nend") << lib;
        QTest::newRow("text without line end runs on") << QByteArray("'include UTIL.BAS\r\n'include lib.bas")
                                                       << util + lib;
        QTest::newRow("a folder is no include file") << QByteArray("'include folder.bas\r\n") << QByteArray();
        QTest::newRow("line feed line ends") << QByteArray("'include lib.bas\n\n'INCLUDE UTIL.BAS\nprint 1\n") << lib + util;
        QTest::newRow("carriage return line ends") << QByteArray("'include lib.bas\r\r'include UTIL.BAS\r") << lib + util;
        QTest::newRow("line feed after trailing blanks") << QByteArray("'include UTIL.BAS\n  \n'include lib.bas") << util + lib;
        QTest::newRow("name in another case") << QByteArray("'include LIB.BAS\r\n'include util.bas\n") << lib + util;
        // SAME.BAS has no exact match, so the case search finds it and heads the block with the
        // name as found, "Same.bas".
        QTest::newRow("exact name first") << QByteArray("'include same.bas\n'include Same.bas\n'include SAME.BAS\n")
                                          << Block("same.bas", "lower") + Block("Same.bas", "upper") +
                                                 Block("Same.bas", "upper");
        // The block header gives only the file name found, without its sub-folder.
        QTest::newRow("file of a sub-folder in another case") << QByteArray("'include sub/deep.bas\n")
                                                              << Block("Deep.Bas", "deep");
        // Only the last part of the path is searched in another case; "SUB" does not match the
        // folder "sub".
        QTest::newRow("folder in another case is not searched") << QByteArray("'include SUB/Deep.Bas\n") << QByteArray();
    }
    void scan()
    {
        QFETCH(QByteArray, program);
        QFETCH(QByteArray, expected);
        // The include folder is passed with a trailing slash, and the program's own path is passed
        // separately.
        const auto text = GatherIncludes(program, dir.path() + '/', dir.filePath("main.bas"));
        // Every row here succeeds; missing or folder-named includes leave the text empty but do
        // not fail the scan.
        QVERIFY(text);
        QCOMPARE(*text, expected);
    }

    // An include this user may not read fails the scan; for a user who reads any file, the
    // stand-in refuses it as the system refuses others.
    void unreadableIncludeFails()
    {
        Write("locked.bas", "x");
        const QString locked = dir.filePath("locked.bas");
        // Clearing every permission bit keeps an ordinary user from opening the file.
        QVERIFY(QFile::setPermissions(locked, QFileDevice::Permissions()));
        // The refusal compares absolute paths, so it catches the file however the scan spells the
        // path.
        SetOpenRefusal([&](const QString& path, FileAccess) { return QFileInfo(path).absoluteFilePath() == locked; });
        const bool gathered = bool(GatherIncludes("'include locked.bas\r\n", dir.path() + '/', dir.filePath("main.bas")));
        // Reset before verifying: a failed QVERIFY returns at once and would leave the refusal in
        // force for later tests.
        SetOpenRefusal({});
        QVERIFY(!gathered);
    }

    void includeThatIsNoFileToReadIsNamed_data()
    {
        QTest::addColumn<QByteArray>("include");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("why");
        // The program asks for "big.bas", but the file is Big.bas, so it is reached through the
        // case search and the message must name it as found.
        QTest::newRow("larger than an include may be") << QByteArray("big.bas") << dir.filePath("Big.bas")
                                                       << "larger than";
        QTest::newRow("a pipe with no writer") << QByteArray("pipe.bas") << dir.filePath("pipe.bas")
                                               << "not a regular file";
        // Found through the search in another letter case, which lists devices too; named as found.
        const QString zero = QDir(dir.path()).relativeFilePath("/dev/ZERO");
        // The expected path joins the same relative steps onto the folder and changes only the
        // case of the last part.
        QTest::newRow("a device without end") << zero.toLatin1() << dir.filePath(QString(zero).replace("ZERO", "zero"))
                                              << "not a regular file";
    }
    void includeThatIsNoFileToReadIsNamed()
    {
        QFETCH(QByteArray, include);
        QFETCH(QString, refused);
        QFETCH(QString, why);
        // A sparse file: larger than an include may be, without taking the space.
        QFile big(dir.filePath("Big.bas"));
        QVERIFY(big.open(QIODevice::WriteOnly));
        // One byte over the limit is enough to be refused.
        QVERIFY(big.resize(MaxIncludeSize + 1));
        big.close();
        // mkfifo fails if the path exists, so a pipe left by an earlier row is removed first.
        QFile::remove(dir.filePath("pipe.bas"));
        // Opening this pipe to read would wait for a writer, so the row can only finish if the
        // pipe is refused as not a regular file.
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("pipe.bas")).constData(), 0600), 0);
        const QString program = dir.filePath("main.bas");
        // lib.bas comes first and is found, so the row shows that one unreadable include fails the
        // whole scan rather than being skipped.
        const auto gathered = GatherIncludes("'include lib.bas\n'include " + include + '\n', dir.path() + '/', program);
        QVERIFY(!gathered);
        const QString reason = gathered.error();
        QVERIFY2(reason.startsWith("The include file " + QDir::toNativeSeparators(refused) + " of " +
                                   QDir::toNativeSeparators(program) + " could not be read. "),
                 qPrintable(reason));
        QVERIFY2(reason.contains(why), qPrintable(reason));
        // Each row removes both files so that the next row can create them afresh.
        QVERIFY(QFile::remove(dir.filePath("Big.bas")));
        QVERIFY(QFile::remove(dir.filePath("pipe.bas")));
    }
};

QM_TEST_MAIN(tst_Includes)
#include "tst_Includes.moc"
