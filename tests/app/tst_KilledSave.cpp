// A save through the real windows, File > Save of an open code window, in a copy of the program
// killed as it enters the rename that would put the new file in place: the start after it keeps
// the typed text and names it, and the file stays as it was.
#include "TestEnv.h"

#include "editor/CodeWindowSupport.h"
#include "platform/SaveKills.h"

#include "app/Startup.h"
#include "editor/CodeWindows.h"
#include "editor/frmDocument.h"
#include "mainwindow/frmMain.h"
#include "platform/MsgBox.h"
#include "platform/ProgramTitle.h"

#include <QAction>
#include <Qsci/qsciscintilla.h>

using namespace qm;

class tst_KilledSave : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::StartProgram(); }

    void theTypedTextOfASaveKilledAtItsRenameIsKept()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("prog.bas");
        QVERIFY(test::WriteFile(path, "a = 1\r\n"));
        const FileResult<frmDocument*> opened = MainForm->Windows().OpenFile(path, OpenOrigin::Menu);
        QVERIFY2(opened, qPrintable(opened.error()));
        const QByteArray typed = "b = 2\r\n";
        test::Probe(*opened).sci()->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, static_cast<unsigned long>(typed.size()),
                                                  typed.constData());
        QAction* save = MainForm->Action("mnuFileSave");
        QVERIFY(save && save->isEnabled());
        const test::CallKill kill = test::KillAtCall([](long call, int) { return test::Renames(call); }, [&] { save->trigger(); });
        QVERIFY(kill.killedAt >= 0);
        QCOMPARE(test::ReadFile(path), QByteArray("a = 1\r\n"));

        // What the next start does first: its box tells of the kept text, which stays told of
        // until the box is answered.
        const auto reports = [] { return test::Backups().entryList({"*.report"}, QDir::Files | QDir::Hidden); };
        QVector<MsgBoxCall> shown;
        QStringList reportsAtTheBox;
        SetMsgBoxResponder([&](const MsgBoxCall& call) {
            shown << call;
            reportsAtTheBox << reports();
            return int(vbOK);
        });
        RestoreInterruptedSaves();
        test::FailUnscriptedMsgBox();
        const QString kept = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                             "/recovered/prog (unsaved content).bas";
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].text.contains(QDir::toNativeSeparators(path) + ": kept in " + QDir::toNativeSeparators(kept)),
                 qPrintable(shown[0].text));
        QCOMPARE(shown[0].icon(), int(vbExclamation));
        QCOMPARE(shown[0].title, AppTitle);
        QCOMPARE(reportsAtTheBox.size(), 1);
        QCOMPARE(reports(), QStringList{});
        RestoreInterruptedSaves();  // told once: a second box fails the test
        QCOMPARE(test::ReadFile(path), QByteArray("a = 1\r\n"));
        save->trigger();  // the same save, not killed, writes what was kept
        QCOMPARE(test::ReadFile(kept), test::ReadFile(path));
        QVERIFY(test::ReadFile(kept).contains("b = 2"));
        test::CloseAllWindows();
    }
};

QM_TEST_MAIN(tst_KilledSave)
#include "tst_KilledSave.moc"
