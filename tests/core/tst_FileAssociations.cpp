// The "Associate" command: the registry classes, the user's own choice, the desktop's entries,
// and what a refused key does.
#include "TestEnv.h"
#include "core/OptionsTestSupport.h"

#include "core/FileAssociations.h"
#include "core/ProgramIcon.h"
#include "mainwindow/frmOptions.h"
#include "platform/Registry.h"

#include <QFile>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabBar>

using namespace qm;
using namespace qm::test;

namespace {
// This is the per-user override for .bas that the command clears, so the class set under
// HKEY_CLASSES_ROOT is what takes effect.
const QString kUserChoice = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.bas";
const QString kConfirm = "Associate files with extensions *.EVF and *.BAS with Quillmere?";
const QString kSuccess = "Files with extensions *.EVF and *.BAS will now open with Quillmere when they are "
                         "double-clicked in Windows Explorer or My Computer.";
const QString kFailed = "The operation to associate file types with Quillmere failed.";

// A string value as the registry holds it, or "<none>".
QString Value(RegistryRoot root, const QString& key, const QString& name = QString())
{
    RegKey k;
    quint32 type = 0, size = 0;
    QByteArray data;
    if (RegOpenKeyEx(root, key, KEY_READ, &k) != ERROR_SUCCESS)
        return "<none>";
    // At most 4096 bytes are read.
    const long read = RegQueryValueEx(k, name, &type, &data, 4096, &size);
    RegCloseKey(&k);
    if (read != ERROR_SUCCESS || type != REG_SZ)
        return "<none>";
    // A REG_SZ value is stored with its terminating null, which is dropped before decoding.
    data.chop(1);
    return QString::fromUtf8(data);
}

} // namespace

class tst_FileAssociations : public QObject {
    Q_OBJECT
    QTemporaryDir data;

    // Presses "Associate" on the options dialog.
    void Associate()
    {
        // Each press builds its own frame and dialog on the stack, so both are gone when the press
        // returns and only what the command wrote carries over.
        frmMain frame;
        frmOptions dlg(frame);
        dlg.show();
        dlg.tbsOptions->setCurrentIndex(3);
        QTest::mouseClick(dlg.cmdAssoc, Qt::LeftButton);
    }

    // Answers Yes to the question and OK to the report, runs the command and checks the report.
    void AssociateExpecting(const QString& text, const QString& title, int icon)
    {
        // Answers are used in the order they are queued: Yes to the confirm question, then OK to
        // the report, which is why the report is shown[1].
        ScriptedMsgBox boxes;
        boxes.answer(vbYes);
        boxes.answer(vbOK);
        Associate();
        QCOMPARE(boxes.shown.size(), 2);
        QCOMPARE(boxes.shown[1].text, text);
        QCOMPARE(boxes.shown[1].title, title);
        QCOMPARE(boxes.shown[1].icon(), icon);
    }

private slots:
    // Each test starts with fresh options, every registry key writable, and no registry file,
    // desktop entry or MIME package left by an earlier test.
    void init()
    {
        ResetOptions(data.path());
        SetRegistryAccessCheck({});
        for (const QString& file : {RegistryFilePath(), DesktopEntryPath(), MimePackagePath()})
            QFile::remove(file);
    }
    // This drops a refusing rule so it cannot reach the next test.
    void cleanup() { SetRegistryAccessCheck({}); }

    void noWritesNothing()
    {
        ScriptedMsgBox boxes;
        ShellRecorder shell;
        boxes.answer(vbNo);
        Associate();
        // Answering No ends the command after the single question.
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].text, kConfirm);
        QCOMPARE(boxes.shown[0].title, QString("Confirm!"));
        QCOMPARE(boxes.shown[0].style, int(vbYesNo));
        QVERIFY(!QFile::exists(RegistryFilePath()));
        QVERIFY(!QFile::exists(DesktopEntryPath()));
        QVERIFY(shell.calls.isEmpty());
    }

    void yesRegistersBothFileTypes()
    {
        // The user's own choice for .bas, and a value beside it that stays.
        QDir().mkpath(QFileInfo(RegistryFilePath()).absolutePath());
        // The registry file is seeded in its own text form with three values under the per-user
        // .bas key.
        QFile seed(RegistryFilePath());
        QVERIFY(seed.open(QIODevice::WriteOnly));
        seed.write("[HKEY_CURRENT_USER\\" + kUserChoice.toUtf8() +
                   "]\n\"Application\"=\"other.exe\"\n\"Progid\"=\"Other.File\"\n\"OpenWithList\"=\"keep\"\n");
        seed.close();

        ShellRecorder shell;
        AssociateExpecting(kSuccess, "Success!", vbExclamation);

        const QString program = QCoreApplication::applicationFilePath();
        QCOMPARE(Value(HKEY_CLASSES_ROOT, "Quillmere"), QString("BAS"));
        QCOMPARE(Value(HKEY_CLASSES_ROOT, "Quillmere\\shell\\open\\command"), '"' + program + "\" \"%1\"");
        // The lowercase name still finds the class key written as "Quillmere", so key names
        // compare without regard to case.
        QCOMPARE(Value(HKEY_CLASSES_ROOT, "quillmere\\DefaultIcon"), program);
        QCOMPARE(Value(HKEY_CLASSES_ROOT, ".bas"), QString("Quillmere"));
        QCOMPARE(Value(HKEY_CLASSES_ROOT, ".evf"), QString("Quillmere"));
        // Application and Progid are removed so the earlier choice no longer overrides the class,
        // while the unrelated OpenWithList value survives.
        QCOMPARE(Value(HKEY_CURRENT_USER, kUserChoice, "Application"), QString("<none>"));
        QCOMPARE(Value(HKEY_CURRENT_USER, kUserChoice, "Progid"), QString("<none>"));
        QCOMPARE(Value(HKEY_CURRENT_USER, kUserChoice, "OpenWithList"), QString("keep"));

        const QByteArray entry = test::ReadFile(DesktopEntryPath());
        QVERIFY(entry.startsWith("[Desktop Entry]\n"));
        QVERIFY(entry.contains("\nExec=" + DesktopExec(program).toUtf8() + '\n'));
        QVERIFY(entry.contains("\nMimeType=text/x-vuvar;application/x-quillmere-form;\n"));
        QVERIFY(entry.contains("\nIcon=quillmere\n"));
        // Exactly one Exec line means the entry is written whole, not appended to.
        QCOMPARE(entry.count("\nExec="), 1);
        const QByteArray mime = test::ReadFile(MimePackagePath());
        QVERIFY(mime.contains("<mime-type type=\"text/x-vuvar\">"));
        QVERIFY(mime.contains("<glob pattern=\"*.bas\""));
        QVERIFY(mime.contains("<glob pattern=\"*.evf\""));
        // The icon is named once under each of the two MIME types.
        QCOMPARE(mime.count("<icon name=\"quillmere\"/>"), 2);
        // The icon the entries name is in the user's own icon theme, at every size.
        const QString icons = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/icons/hicolor/";
        // For each size that ProgramIconSizes returns, the PNG written into the user's hicolor
        // theme must match its resource byte for byte, and so must the scalable SVG.
        for (const int size : ProgramIconSizes())
            QCOMPARE(test::ReadFile(icons + QStringLiteral("%1x%1/apps/quillmere.png").arg(size)),
                     DesktopResource(QStringLiteral(":/icons/quillmere-%1.png").arg(size)));
        QCOMPARE(test::ReadFile(icons + "scalable/apps/quillmere.svg"), DesktopResource(":/icons/quillmere.svg"));

        // The desktop's caches are rebuilt for the user's own folders, never by a shell line.
        const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        // The two cache tools get their folders as separate arguments, not inside a shell command
        // string.
        QCOMPARE(shell.calls.size(), 2);
        QCOMPARE(shell.calls[0].program, QString("update-mime-database"));
        QCOMPARE(shell.calls[0].arguments, QStringList{dataHome + "/mime"});
        QCOMPARE(shell.calls[1].program, QString("update-desktop-database"));
        QCOMPARE(shell.calls[1].arguments, QStringList{dataHome + "/applications"});
    }

    void runningTwiceGivesTheSameContents()
    {
        ScriptedMsgBox boxes;
        ShellRecorder shell;
        // Both runs' answers are queued up front, so the second press finds its Yes and OK
        // waiting.
        for (int run = 0; run < 2; ++run) {
            boxes.answer(vbYes);
            boxes.answer(vbOK);
        }
        Associate();
        const QByteArray first = test::ReadFile(RegistryFilePath());
        Associate();
        // Identical bytes after the second run show that the command rewrites its values instead
        // of adding duplicates.
        QCOMPARE(test::ReadFile(RegistryFilePath()), first);
        QCOMPARE(boxes.shown.size(), 4);
        QCOMPARE(boxes.shown[3].text, kSuccess);
    }

    void refusedKey_data()
    {
        QTest::addColumn<QString>("refused");  // a key under HKEY_CLASSES_ROOT that may not be written
        QTest::addColumn<QString>("bas");      // what .bas holds afterwards
        // Refusing any key up to and including .bas leaves .bas unset, while a refused .evf comes
        // after .bas was already set and leaves it in place.
        QTest::newRow("class") << "Quillmere" << "<none>";
        QTest::newRow("open command") << "Quillmere\\shell\\open\\command" << "<none>";
        QTest::newRow("icon") << "Quillmere\\DefaultIcon" << "<none>";
        QTest::newRow(".bas") << ".bas" << "<none>";
        QTest::newRow(".evf: .bas stays associated") << ".evf" << "Quillmere";
    }
    void refusedKey()
    {
        QFETCH(QString, refused);
        // The check refuses only the one HKEY_CLASSES_ROOT path, compared without case, and
        // ignores the access it is given.
        SetRegistryAccessCheck([refused](RegistryRoot root, const QString& path, quint32) {
            return root != HKEY_CLASSES_ROOT || path.compare(refused, Qt::CaseInsensitive) != 0;
        });
        ShellRecorder shell;
        AssociateExpecting(kFailed, "Error!", vbCritical);
        QTEST(Value(HKEY_CLASSES_ROOT, ".bas"), "bas");
        // A registry failure stops the command before the desktop entry or the cache tools are
        // reached.
        QVERIFY(!QFile::exists(DesktopEntryPath()));
        QVERIFY(shell.calls.isEmpty());
        // The failure names the key that was refused.
        const FileResult<> again = AssociateFileTypes(QCoreApplication::applicationFilePath());
        QVERIFY(!again);
        QVERIFY2(again.error().contains("HKEY_CLASSES_ROOT\\" + refused + ' ', Qt::CaseInsensitive),
                 qPrintable(again.error()));
    }

    void userChoiceOutOfReachIsPassedOver()
    {
        // Every HKEY_CURRENT_USER key is refused, so the per-user choice cannot be cleared, yet
        // the command still reports success.
        SetRegistryAccessCheck([](RegistryRoot root, const QString&, quint32) { return root != HKEY_CURRENT_USER; });
        ShellRecorder shell;
        AssociateExpecting(kSuccess, "Success!", vbExclamation);
        QCOMPARE(Value(HKEY_CLASSES_ROOT, ".evf"), QString("Quillmere"));
    }

    void desktopExecQuoting_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("exec");  // as the entry file holds it
        QTest::newRow("plain") << "/opt/quillmere/quillmere" << "\"/opt/quillmere/quillmere\" %F";
        QTest::newRow("blank") << "/opt/my tools/quillmere" << "\"/opt/my tools/quillmere\" %F";
        QTest::newRow("dollar and quote") << "/opt/a$b\"c/q" << "\"/opt/a\\\\$b\\\\\"c/q\" %F";
        QTest::newRow("backslash") << "/opt/a\\b/q" << "\"/opt/a\\\\\\\\b/q\" %F";
        QTest::newRow("percent") << "/opt/100%/q" << "\"/opt/100%%/q\" %F";
    }
    void desktopExecQuoting()
    {
        QFETCH(QString, program);
        QTEST(DesktopExec(program), "exec");
        // OpenCommand only wraps the program and %1 in quotes, with no escaping.
        QCOMPARE(OpenCommand(program), '"' + program + "\" \"%1\"");
    }
};

QM_TEST_MAIN(tst_FileAssociations)
#include "tst_FileAssociations.moc"
