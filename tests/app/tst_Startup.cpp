// End to end: start with files on the command line, edit one and save it back.
#include "TestEnv.h"
#include "platform/SaveKills.h"
#include "editor/CodeWindowProbe.h"

#include "designer/GuiFormFile.h"
#include "designer/frmGui.h"
#include "mainwindow/DesignerCommands.h"

#include "editor/CodeWindows.h"
#include "editor/DocumentFiles.h"
#include "core/Globals.h"
#include "core/Options.h"
#include "app/Startup.h"
#include "editor/DocumentPreload.h"
#include "editor/frmDocument.h"
#include "mainwindow/frmMain.h"
#include "platform/SettingsStore.h"

#include <QAction>
#include <QFile>
#include <QMdiArea>
#include <Qsci/qsciscintilla.h>

using namespace qm;

class tst_Startup : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString file;

private slots:
    void commandLineNames_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("none") << QStringList() << QStringList();
        QTest::newRow("two arguments") << QStringList{"a.bas", "b.bas"} << QStringList{"a.bas", "b.bas"};
        QTest::newRow("cr lf inside") << QStringList{"a.bas\r\nb.evf"} << QStringList{"a.bas", "b.evf"};
        QTest::newRow("blank in a name") << QStringList{"my file.bas"} << QStringList{"my file.bas"};
    }
    void commandLineNames()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, names);
        QCOMPARE(CommandLineNames(arguments), names);
    }

    void startsWithFilesOpenEditsAndSaves()
    {
        file = dir.filePath("hello.bas");
        QVERIFY(test::WriteFile(file, "' greeting\r\nprint \"caf\xe9\"\r\n[done]\r\nend\r\n"));
        // An existing interpreter path that no longer exists reads as unset.
        SaveSetting(AppTitle, "Settings", "EvPath", dir.filePath("gone.exe"));
        const QString second = dir.filePath("second.bas");
        QFile(second).open(QIODevice::WriteOnly);
        const QString form = dir.filePath("window.EVF");
        {
            GuiDesign design;
            design.Caption = "Designed";
            QVERIFY(test::WriteFile(form, GuiFormBytes(design).bytes));
        }
        // A save of hello.bas that an earlier run's end cut short left its temporary beside it; a
        // file of the same form that the program did not make stays.
        const QByteArray hello = test::ReadFile(file);
        QVERIFY(test::CutShort(1000, [&] { static_cast<void>(WriteFileAtomically(file, QByteArray(3000, 'x'))); }));
        QCOMPARE(test::ReadFile(file), hello);
        const QString notOurs = dir.filePath(".hello.bas.k3x9.tmp");
        QVERIFY(test::WriteFile(notOurs, "another program's"));
        const auto temporaries = [&] {
            return QDir(dir.path()).entryList({".hello.bas.*.tmp"}, QDir::Files | QDir::Hidden);
        };
        QCOMPARE(temporaries().size(), 2);
        test::ScriptedMsgBox boxes;
        // As the program's entry does, the files are read ahead before the start-up runs, which
        // begins with the lock and the saves put right.
        const QStringList names{dir.filePath("missing.bas"), second, dir.path(), form, file};
        InstanceGuard instance;
        QVERIFY(BeginStart(instance, names));
        QVERIFY(Main(names, std::make_unique<DocumentPreload>(names)));
        QVERIFY(boxes.shown.isEmpty());
        QCOMPARE(MainForm->windowTitle(), QString("Quillmere  v4.9.5"));
        QCOMPARE(CurrentOptions.EvPath, QString("no path"));
        QVERIFY(MainForm->isVisible());
        QCOMPARE(temporaries(), QStringList{".hello.bas.k3x9.tmp"});

        // The load's own empty window, then each command-line file in a window of its own, in
        // order: the form file in the design surface.
        QCOMPARE(MainForm->WindowArea().subWindowList().size(), 4);
        QVERIFY(MainForm->findChild<DesignerCommands*>()->Surface());
        QCOMPARE(MainForm->findChild<DesignerCommands*>()->Surface()->Design().Caption, QString("Designed"));
        QCOMPARE(qobject_cast<frmDocument*>(MainForm->WindowArea().subWindowList()[1])->windowTitle(), second);
        QCOMPARE(MainForm->Windows().Documents().Recent().At(1), second);
        frmDocument* doc = MainForm->ActiveDocument();
        QVERIFY(doc);
        QCOMPARE(doc->windowTitle(), QFileInfo(file).absoluteFilePath());
        QCOMPARE(MainForm->Windows().Documents().Recent().At(0), QFileInfo(file).absoluteFilePath());
        QVERIFY(MainForm->PanelText(1).startsWith("hello.bas  Size:  1 KB   Last Modified: "));
        QVERIFY(MainForm->Action("mnuFileSave")->isEnabled());
        // The read-ahead's document is the one the window's document holds and both views show.
        for (QsciScintilla* view : {test::Probe(doc).sci(), test::Probe(doc).sciSplit()})
            QCOMPARE(reinterpret_cast<void*>(view->SendScintilla(QsciScintillaBase::SCI_GETDOCPOINTER)),
                     doc->Document().Handle());

        // Coloured: the comment, the keyword and the branch label.
        test::Probe(doc).sci()->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
        QCOMPARE(test::Probe(doc).sci()->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, 0UL), 1L);
        QCOMPARE(test::Probe(doc).sci()->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, 12UL), 3L);
        QCOMPARE(test::Probe(doc).sci()->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, 27UL), 8L);

        // Edit at the end and save through the menu.
        test::Probe(doc).sci()->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        test::Probe(doc).sci()->setFocus();
        QTest::keyClick(test::Probe(doc).sci(), Qt::Key_Return);
        QTest::keyClicks(test::Probe(doc).sci(), "wait");
        QVERIFY(doc->IsModified());
        MainForm->Action("mnuFileSave")->trigger();
        QVERIFY(!doc->IsModified());
        QCOMPARE(test::ReadFile(file), QByteArray("' greeting\r\nprint \"caf\xe9\"\r\n[done]\r\nend\r\nwait\r\n"));
        QVERIFY(MainForm->PanelText(1).startsWith("File saved as "));
    }

    void exitSavesSettingsAndPlacement()
    {
        MainForm->close();
        QVERIFY(ReloadSettings());
        QCOMPARE(GetSetting(AppTitle, "Settings", "MRU1", ""), QFileInfo(file).absoluteFilePath());
        QVERIFY(!GetSetting(AppTitle, "Settings", "MainWidth", "").isEmpty());
        QCOMPARE(GetSetting(AppTitle, "Settings", "EvPath", ""), QString("no path"));
    }
};

QM_TEST_MAIN(tst_Startup)
#include "tst_Startup.moc"
