// The variables viewer's line scan: which names count as assigned on a line of program text.
#include "TestEnv.h"

#include "editortools/VariableScan.h"

using namespace qm;

using Names = QList<QByteArray>;

// Each row added by namesOfALine_data feeds one run of namesOfALine, and QFETCH reads that row's
// cells by the column names given here.
class tst_VariableScan : public QObject {
    Q_OBJECT
private slots:
    void namesOfALine_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<Names>("names");
        QTest::newRow("blanks around the sign") << QByteArray("x = 5") << Names{"x"};
        // A single letter written right against the sign is expected to give no name, while two
        // letters or more do; these rows pin the length at which a glued name starts to count.
        QTest::newRow("one letter without blanks") << QByteArray("x=5") << Names{};
        QTest::newRow("two letters without blanks") << QByteArray("xy=5") << Names{"xy"};
        QTest::newRow("longer name without blanks") << QByteArray("total=5") << Names{"total"};
        QTest::newRow("statement word dropped") << QByteArray("let x = 10") << Names{"x"};
        QTest::newRow("for loop") << QByteArray("for i = 1 to 10") << Names{"i"};
        // Only the text up to the first blank is dropped as the statement word, so everything
        // between that blank and the sign, "a <> b then c", is expected as one name.
        QTest::newRow("only up to the first blank dropped")
            << QByteArray("if a <> b then c = 1") << Names{"a <> b then c"};
        // A >= or <= is expected to stop the scan: the name before it is kept, and b in the then
        // part is never reported.
        QTest::newRow(">= ends the line") << QByteArray("if a >= 5 then b = 3") << Names{"a"};
        QTest::newRow("<= ends the line") << QByteArray("if a <= 5 then b = 3") << Names{"a"};
        QTest::newRow(">= right after a short name") << QByteArray("a>=5") << Names{"a"};
        QTest::newRow("statements split by a colon") << QByteArray("x = 1 : y = 2") << Names{"x", "y"};
        QTest::newRow("colon without blanks") << QByteArray("x = 1 :yy = 2") << Names{"x", "yy"};
        // Each sign names the text before it back to the previous sign, so "a = b = c" gives a,
        // then b.
        QTest::newRow("chain") << QByteArray("a = b = c") << Names{"a", "b"};
        QTest::newRow("array element skipped") << QByteArray("a(5) = 3") << Names{};
        QTest::newRow("sign inside a quoted string") << QByteArray("print \"a = b\"") << Names{};
        // The leading quote is dropped like a statement word, so the comment's text still gives
        // "set x".
        QTest::newRow("comment line") << QByteArray("' set x = 1") << Names{"set x"};
        // Blanks around a name are trimmed but a tab is not, so the tab stays in the name.
        QTest::newRow("tab indentation kept") << QByteArray("\tcount = 0") << Names{"\tcount"};
        QTest::newRow("blank indentation and trailing blanks") << QByteArray("    y = 2    ") << Names{"y"};
        // A colon just before the sign leaves an empty name in the list, whereas a line that
        // begins with the sign gives no name at all.
        QTest::newRow("empty name") << QByteArray("x: = 5") << Names{""};
        QTest::newRow("bytes above 127") << QByteArray("caf\xe9 = 1") << Names{"caf\xe9"};
        QTest::newRow("no sign") << QByteArray("print total") << Names{};
        QTest::newRow("empty line") << QByteArray() << Names{};
        QTest::newRow("sign first") << QByteArray("= 5") << Names{};
    }
    void namesOfALine()
    {
        QFETCH(QByteArray, line);
        QFETCH(Names, names);
        // QCOMPARE on the lists checks the order of the names as well as their count.
        QCOMPARE(ScanAssignments(line), names);
    }
};

QM_TEST_MAIN(tst_VariableScan)
#include "tst_VariableScan.moc"
