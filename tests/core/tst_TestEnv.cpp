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
        QProcess copy;
        QElapsedTimer clock;
        clock.start();
        copy.start(QCoreApplication::applicationFilePath(),
                   {"unscriptedMessageBoxFailsTheTestAtOnce", "--box"});
        QVERIFY(copy.waitForFinished(10000));
        QVERIFY(clock.elapsed() < 1000);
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
