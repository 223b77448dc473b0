// The test set-up itself: a message box that no test scripted, or a failed check inside a
// scripted dialog, fails that test at once instead of leaving a window waiting for an answer
// (checked on copies of this program started with "--box" or "--dialog"); a look for a scripted
// dialog ends with the test that started it.
#include "TestEnv.h"

#include <QDialog>
#include <QProcess>

using namespace qm;

namespace {
const QStringList CopyFlags = {"--box", "--dialog"};

struct CopyRun {
    bool endedSoon = false;  // within twice the time a copy takes to start and end, and a second
    int exitCode = 0;
    QByteArray output;
};

// Runs the test `function` in a copy of this program given `flag`.
CopyRun RunCopy(const QString& function, const QString& flag)
{
    // A copy that only lists its tests shows how long a copy takes to start and end on this
    // machine (much longer with the sanitizers, and twice as long from one start to the next
    // on a busy one); what the copy does may add little to that.
    QElapsedTimer clock;
    clock.start();
    QProcess plain;
    plain.start(QCoreApplication::applicationFilePath(), {"-functions"});
    if (!plain.waitForFinished(10000))
        return {};
    const qint64 startAndEnd = clock.restart();
    QProcess copy;
    copy.start(QCoreApplication::applicationFilePath(), {function, flag});
    const bool finished = copy.waitForFinished(10000);
    CopyRun run{finished && clock.elapsed() < 2 * startAndEnd + 1000, copy.exitCode(), copy.readAllStandardOutput()};
    if (!finished)
        copy.kill();
    return run;
}
} // namespace

class tst_TestEnv : public QObject {
    Q_OBJECT
private slots:
    void unscriptedMessageBoxFailsTheTestAtOnce()
    {
        if (QCoreApplication::arguments().contains("--box")) {
            MsgBox("Nobody expects this box.", vbYesNo);
            return;
        }
        const CopyRun run = RunCopy("unscriptedMessageBoxFailsTheTestAtOnce", "--box");
        QVERIFY(run.endedSoon);
        QVERIFY(run.exitCode != 0);
        QVERIFY(run.output.contains("Unscripted message box: Nobody expects this box."));
    }

    void failedCheckInAScriptedDialogFailsTheTestAtOnce()
    {
        if (QCoreApplication::arguments().contains("--dialog")) {
            QDialog dialog;
            dialog.setWindowTitle("Shown");
            test::OnModal<QDialog>([](QDialog* shown) {
                QCOMPARE(shown->windowTitle(), QString("Expected"));
                shown->accept();
            });
            dialog.exec();
            return;
        }
        const CopyRun run = RunCopy("failedCheckInAScriptedDialogFailsTheTestAtOnce", "--dialog");
        QVERIFY(run.endedSoon);
        QVERIFY(run.exitCode != 0);
        QVERIFY(run.output.contains("Compared values are not the same"));
    }

    // A look for a dialog ends with the test that started it: the dialog a later test shows is
    // not given to it.
    void aLookForADialogEndsWithItsTest_data()
    {
        QTest::addColumn<bool>("shows");
        QTest::newRow("looks") << false;
        QTest::newRow("shows") << true;
    }
    void aLookForADialogEndsWithItsTest()
    {
        QFETCH(bool, shows);
        if (!shows) {
            test::OnModal<QDialog>([this](QDialog*) { earlierLookActed = true; });
            return;
        }
        QDialog dialog;
        QTimer::singleShot(100, &dialog, &QDialog::reject);
        dialog.exec();
        QVERIFY(!earlierLookActed);
    }

private:
    bool earlierLookActed = false;
};

int main(int argc, char** argv)
{
    // "--box" and "--dialog" are this test's own; Qt Test is given the rest.
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    qm::test::IsolateHome();
    QApplication app(argc, argv);
    qm::test::FailUnscriptedDialogs();
    tst_TestEnv tc;
    QStringList testArgs = args;
    for (const QString& flag : CopyFlags)
        testArgs.removeAll(flag);
    return QTest::qExec(&tc, testArgs);
}
#include "tst_TestEnv.moc"
