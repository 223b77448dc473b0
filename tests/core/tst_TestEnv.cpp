// The test set-up itself: a message box that no test scripted fails that test at once, with its
// text, instead of waiting for an answer. Checked on a copy of this program started with "--box".
#include "TestEnv.h"

#include <QProcess>

using namespace qm;

class tst_TestEnv : public QObject {
    Q_OBJECT
private slots:
    void unscriptedMessageBoxFailsTheTestAtOnce()
    {
        if (QCoreApplication::arguments().contains("--box")) {
            MsgBox("Nobody expects this box.", vbYesNo);
            return;
        }
        // A copy that only lists its tests shows how long a copy takes to start and end on this
        // machine (much longer with the sanitizers, and twice as long from one start to the next
        // on a busy one); the box may add little to that.
        QElapsedTimer clock;
        clock.start();
        QProcess plain;
        plain.start(QCoreApplication::applicationFilePath(), {"-functions"});
        QVERIFY(plain.waitForFinished(10000));
        const qint64 startAndEnd = clock.restart();
        QProcess copy;
        copy.start(QCoreApplication::applicationFilePath(),
                   {"unscriptedMessageBoxFailsTheTestAtOnce", "--box"});
        QVERIFY(copy.waitForFinished(10000));
        QVERIFY(clock.elapsed() < 2 * startAndEnd + 1000);
        QVERIFY(copy.exitCode() != 0);
        QVERIFY(copy.readAllStandardOutput().contains("Unscripted message box: Nobody expects this box."));
    }
};

int main(int argc, char** argv)
{
    // "--box" is this test's own; Qt Test is given the rest.
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    qm::test::IsolateHome();
    QApplication app(argc, argv);
    qm::test::FailUnscriptedDialogs();
    tst_TestEnv tc;
    QStringList testArgs = args;
    testArgs.removeAll("--box");
    return QTest::qExec(&tc, testArgs);
}
#include "tst_TestEnv.moc"
