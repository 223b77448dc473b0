// The code windows: slot numbers, never reused, the new window always active, generated text
// going into the window made for it, and a code file opened from each place the user opens one.
#include "TestEnv.h"

#include "editor/CodeWindowSupport.h"
#include "editor/CodeWindows.h"
#include "editor/DocumentFiles.h"
#include "editor/DocumentPreload.h"
#include "core/CodeFiles.h"
#include "core/Globals.h"
#include "core/Options.h"
#include "app/Startup.h"
#include "editor/frmDocument.h"
#include "mainwindow/frmMain.h"
#include "platform/safewrite/OpenRefusal.h"

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <sys/stat.h>

using namespace qm;

Q_DECLARE_METATYPE(OpenOrigin)

class tst_CodeWindows : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    static void AddOrigins()
    {
        QTest::addColumn<OpenOrigin>("origin");
        const QList<QPair<const char*, OpenOrigin>> origins = {
            {"menu", OpenOrigin::Menu},         {"recent list", OpenOrigin::RecentList},
            {"command line", OpenOrigin::CommandLine}, {"second start", OpenOrigin::HandOver},
            {"drop", OpenOrigin::Drop},         {"code explorer", OpenOrigin::Explorer},
            {"start-up", OpenOrigin::StartUp},  {"snippet library", OpenOrigin::Library}};
        for (const auto& [name, origin] : origins)
            QTest::newRow(name) << origin;
    }

    qsizetype WindowCount() const { return MainForm->WindowArea().subWindowList().size(); }

private slots:
    void initTestCase()
    {
        QVERIFY(Main({}));
        // A fresh store opens one empty window at load, in slot 2 (so the next is "Document 3").
        QCOMPARE(MainForm->Windows().All().size(), 1);
    }

    void slotsAreNeverReused()
    {
        MainForm->Windows().Open();
        QCOMPARE(MainForm->ActiveDocument()->windowTitle(), QString("Document 3"));
        frmDocument* second = nullptr;
        MainForm->Windows().Open();
        second = MainForm->ActiveDocument();
        QCOMPARE(second->windowTitle(), QString("Document 4"));
        second->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainForm->Windows().Open();
        QCOMPARE(MainForm->ActiveDocument()->windowTitle(), QString("Document 5"));
    }

    void newWindowBecomesActive()
    {
        frmDocument* before = MainForm->ActiveDocument();
        MainForm->Windows().Open();
        QVERIFY(MainForm->ActiveDocument() != before);
        QCOMPARE(MainForm->ActiveDocument(), MainForm->Windows().All().last());
    }

    void generatedTextGoesIntoItsOwnWindow()
    {
        frmDocument* other = MainForm->ActiveDocument();
        frmDocument* made = MainForm->Windows().Open(QString(), "print 1\r\n[x]\r\nend");
        QVERIFY(made != other);
        QCOMPARE(made->windowTitle(), QString("untitled.bas"));
        QCOMPARE(made->Text(), QByteArray("print 1\r\n[x]\r\nend"));
        QCOMPARE(other->Text(), QByteArray());
        QVERIFY(MainForm->Windows().All().contains(made));
    }

    // One file, opened by every origin from the program's folder by a name relative to it: what
    // follows the load differs only where the origin asks for it.
    void everyOriginOpensTheFileWithItsOwnSteps_data()
    {
        AddOrigins();
    }
    void everyOriginOpensTheFileWithItsOwnSteps()
    {
        QFETCH(OpenOrigin, origin);
        using enum OpenOrigin;
        QVERIFY(QDir(dir.path()).mkpath("sub"));
        const QString file = dir.filePath("sub/prog.bas");
        QVERIFY(test::WriteFile(file, "print 1\r\n"));
        QDir::setCurrent(dir.path());
        MainForm->SetCurrentFolder(dir.path());
        MainForm->Windows().Documents().SetLastFolder("before");
        MainForm->Windows().Documents().Recent().Add(dir.filePath("other.bas"));
        MainForm->SetStatusText("before");
        const qsizetype windows = WindowCount();

        const FileResult<frmDocument*> opened = MainForm->Windows().OpenFile("sub/prog.bas", origin);
        QVERIFY(opened);
        frmDocument* doc = *opened;
        QCOMPARE(MainForm->ActiveDocument(), doc);
        QCOMPARE(WindowCount(), windows + 1);
        QCOMPARE(doc->Text(), QByteArray("print 1"));
        QVERIFY(!doc->IsModified());
        const bool fullCaption = origin == CommandLine || origin == HandOver;
        const QString caption = fullCaption ? file : QStringLiteral("sub/prog.bas");
        QCOMPARE(doc->windowTitle(), caption);
        QCOMPARE(MainForm->CurrentFolder(), origin == Menu ? dir.filePath("sub") : dir.path());
        QCOMPARE(QDir::currentPath(), dir.path());  // the process's folder stays
        QCOMPARE(MainForm->Windows().Documents().LastFolder(), origin == Menu || origin == Explorer ? dir.filePath("sub/") : QStringLiteral("before"));
        QCOMPARE(MainForm->Windows().Documents().Recent().At(0), origin == StartUp || origin == Library ? dir.filePath("other.bas") : caption);
        QCOMPARE(MainForm->PanelText(1), origin == Library ? QStringLiteral("before") : FileOpenedText(caption));

        // The same file again: a second window of its own.
        const FileResult<frmDocument*> again = MainForm->Windows().OpenFile("sub/prog.bas", origin);
        QVERIFY(again && *again != doc);
        QCOMPARE((*again)->windowTitle(), caption);
        test::CloseAllWindows();
    }

    // While the manager holds the start-up's read-ahead, an open takes the document it read.
    void opensTakeTheReadAheadsDocument()
    {
        const QString file = dir.filePath("ahead.bas");
        QVERIFY(test::WriteFile(file, "print 2\r\n"));
        auto files = std::make_unique<DocumentPreload>(QStringList{file});
        DocumentPreload* const ahead = files.get();
        MainForm->Windows().SetReadAhead(std::move(files));
        const FileResult<frmDocument*> opened = MainForm->Windows().OpenFile(file, OpenOrigin::CommandLine);
        const bool handedOut = !ahead->Take(file);
        MainForm->Windows().SetReadAhead(nullptr);
        QVERIFY(opened);
        QVERIFY(handedOut);
        QCOMPARE((*opened)->Text(), QByteArray("print 2"));
        QVERIFY(!(*opened)->IsModified());
        test::CloseAllWindows();
    }

    // A file that cannot be read is reported, the drop in its own words, and makes no window, not
    // even for a moment, nor a change to the recent list; one too large is refused by its size alone.
    void everyOriginReportsAFileItCannotOpen_data()
    {
        AddOrigins();
    }
    void everyOriginReportsAFileItCannotOpen()
    {
        QFETCH(OpenOrigin, origin);
        const QString pipe = dir.filePath("pipe.bas");
        if (!QFileInfo::exists(pipe))
            QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const QString huge = dir.filePath("huge.bas");
        QFile f(huge);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(MaxCodeFileSize + 1));
        f.close();
        MainForm->Windows().Documents().Recent().Add(dir.filePath("other.bas"));
        const qsizetype windows = WindowCount();
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        boxes.answer(vbOK);
        const QSignalSpy activated(&MainForm->Windows(), &CodeWindows::activeChanged);

        QVERIFY(!MainForm->Windows().OpenFile(pipe, origin));
        QVERIFY(!MainForm->Windows().OpenFile(huge, origin));
        QCOMPARE(activated.count(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(boxes.shown.size(), 2);
        if (origin == OpenOrigin::Drop)
            QCOMPARE(boxes.shown[0].text,
                     "Cannot load file " + pipe + ".  It doesn't appear to be a source code or text file.");
        else
            QVERIFY2(boxes.shown[0].text.startsWith("Error in Sub LoadAFile.  "), qPrintable(boxes.shown[0].text));
        QCOMPARE(boxes.shown[1].text, CheckOpenSize(huge).error());
        QCOMPARE(boxes.shown[1].title, QString("File Too Large"));
        QCOMPARE(WindowCount(), windows);
        QCOMPARE(MainForm->Windows().Documents().Recent().At(0), dir.filePath("other.bas"));
    }

    // A file the user may not read, opened from the menu or as one of the data folder's libraries,
    // with and without the update comment asked at a close: the load error is the only box, no
    // window stays, and nothing is written into the current folder.
    void fileThatFailsToOpenLeavesNothingBehind_data()
    {
        QTest::addColumn<QString>("command");  // empty: the open of a code file
        QTest::addColumn<QString>("file");     // the file refused, in the data folder for a library
        QTest::addColumn<bool>("updateSave");
        for (const bool updateSave : {false, true}) {
            const char* const comments = updateSave ? ", update comments" : "";
            QTest::addRow("code file%s", comments) << QString() << "locked.bas" << updateSave;
            QTest::addRow("API wrapper library%s", comments) << "mnuWrapper" << "wrapper32.bas" << updateSave;
            QTest::addRow("printer library%s", comments) << "mnuToolPrinter" << "printer32.bas" << updateSave;
        }
    }
    void fileThatFailsToOpenLeavesNothingBehind()
    {
        QFETCH(QString, command);
        QFETCH(QString, file);
        QFETCH(bool, updateSave);
        const QTemporaryDir current;
        QDir::setCurrent(current.path());
        const QString path = command.isEmpty() ? dir.filePath(file) : DataFolder + '/' + file;
        if (command.isEmpty())
            QVERIFY(test::WriteFile(path, "print 1\r\n"));
        const Options before = CurrentOptions;
        CurrentOptions.QuitQuery = true;
        CurrentOptions.UpdateSave = updateSave;
        SetOpenRefusal([path](const QString& opened, FileAccess) { return QFileInfo(opened).absoluteFilePath() == path; });
        const qsizetype windows = WindowCount();
        test::ScriptedMsgBox boxes;
        boxes.answer(vbYes);  // the first box would have a save question write

        const bool opened = command.isEmpty() ? bool(MainForm->Windows().OpenFile(path, OpenOrigin::Menu))
                                              : (MainForm->Action(command)->trigger(), false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetOpenRefusal({});
        CurrentOptions = before;
        QDir::setCurrent(dir.path());

        QVERIFY(!opened);
        QCOMPARE(QDir(current.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        QCOMPARE(WindowCount(), windows);
        QCOMPARE(boxes.shown.size(), 1);
        QVERIFY2(boxes.shown[0].text.startsWith("Error in Sub LoadAFile.  "), qPrintable(boxes.shown[0].text));
    }
};

QM_TEST_MAIN(tst_CodeWindows)
#include "tst_CodeWindows.moc"
