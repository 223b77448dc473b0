// Code files: the file form, byte-exact round trips through a code window, failed writes, and
// the data folder's comments and snippet files.
#include "DiskLimits.h"
#include "TestEnv.h"

#include "core/CodeFiles.h"
#include "editor/CodeWindowSupport.h"
#include "editor/CodeDocument.h"
#include "editor/CodeDocuments.h"
#include "editor/CodeWindows.h"
#include "editor/DocumentFiles.h"
#include "editor/DocumentPreload.h"
#include "editor/VuvarLexer.h"
#include "core/Globals.h"
#include "core/RecentFiles.h"
#include "app/Startup.h"
#include "editor/frmDocument.h"
#include "mainwindow/FileCommands.h"
#include "mainwindow/frmMain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <sys/stat.h>
#include <QMdiArea>
#include <QSignalSpy>
#include <Qsci/qsciscintilla.h>

using namespace qm;

namespace {
// The editing component lays a line out whole before it can show any of it; for a 10 MB line that
// alone takes it seconds, so the bound covers that layout on a loaded two-core machine.
constexpr qint64 kTenMegabyteLineMs = 60000;
// Another program's write: new bytes and a later modification time.
void ChangeOnDisk(const QString& path, const QByteArray& bytes)
{
    // The file is rewritten, then its modification time is set ten seconds ahead. The change then
    // shows even when it lands in the same second as the load.
    QVERIFY(test::WriteFile(path, bytes));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(10), QFileDevice::FileModificationTime));
}

} // namespace

class tst_CodeFiles : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    frmDocument* NewWindow()
    {
        // Open() makes the new window the active one, so ActiveDocument returns it.
        MainForm->Windows().Open();
        return MainForm->ActiveDocument();
    }
    // Writes the window's text to `path` as Save All does, the window keeping its file.
    static bool SaveCopy(frmDocument* doc, const QString& path)
    {
        // Goes through the documents' own save path, so its checks, questions and messages apply
        // just as they would for a real save.
        return MainForm->Windows().Documents().SaveCopy(doc->Document(), path);
    }

private slots:
    // Main starts the program with no arguments, which leaves MainForm and DataFolder set for
    // every test.
    void initTestCase() { QVERIFY(Main({})); }

    void fileForm_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("plain") << QByteArray("print 1") << QByteArray("print 1\r\n");
        // Trailing line ends are dropped, however many there are and of whatever kind, and one
        // CRLF is added. For example, "a" plus three CRLFs is saved as "a" plus a single CRLF.
        QTest::newRow("three blank lines") << QByteArray("a\r\n\r\n\r\n") << QByteArray("a\r\n");
        QTest::newRow("mixed line ends") << QByteArray("a\n\r\r\n") << QByteArray("a\r\n");
        // Even an empty text is saved as one CRLF.
        QTest::newRow("empty") << QByteArray() << QByteArray("\r\n");
        // Line ends inside the text are kept as they are. Only the end is normalised.
        QTest::newRow("inner line ends kept") << QByteArray("a\nb\rc") << QByteArray("a\nb\rc\r\n");
    }
    void fileForm()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, file);
        QCOMPARE(CodeFileBytes(text), file);
    }

    void everyByteSurvivesLoadAndSave()
    {
        QByteArray bytes;
        // Every byte value from 0 to 255 appears once. The window must keep them raw, with no
        // conversion on either load or save.
        for (int i = 0; i < 256; ++i)
            bytes.append(char(i));
        bytes += "\r\nlast line\r\n";
        const QString in = dir.filePath("all.bas");
        const QString out = dir.filePath("all-out.bas");
        QVERIFY(test::WriteFile(in, bytes));
        frmDocument* doc = NewWindow();
        QVERIFY(LoadAFile(in, MainForm->ActiveDocument()->Document()));
        // The load drops the file's final CRLF. Saving adds it back, so the copy matches the input
        // exactly.
        QCOMPARE(doc->Text(), bytes.left(bytes.size() - 2));
        QVERIFY(!doc->IsModified());
        QVERIFY(SaveCopy(doc, out));
        QCOMPARE(test::ReadFile(out), bytes);
    }

    // The document's own load and save tell their failures by their result and show nothing; the
    // window shows the document's path, and both views show the document the document holds.
    void documentLoadsAndSavesItsFileWithoutAWord()
    {
        const QString path = dir.filePath("own.bas");
        QVERIFY(test::WriteFile(path, "print 1\r\n"));
        frmDocument* doc = NewWindow();
        CodeDocument& document = doc->Document();
        QCOMPARE(doc->windowTitle(), document.Caption());
        document.SetFilePath(path);
        QCOMPARE(doc->windowTitle(), path);
        test::ScriptedMsgBox boxes;
        // Load reports success through its result. The scripted message boxes must stay empty all
        // through these failures.
        QVERIFY(document.Load(path));
        QCOMPARE(document.Text(), QByteArray("print 1"));
        QVERIFY(!document.IsModified());
        const FileResult<> missing = document.Load(dir.filePath("missing.bas"));
        QVERIFY(!missing);
        QVERIFY(missing.error().contains("missing.bas"));
        // A failed load leaves the earlier text in place.
        QCOMPARE(document.Text(), QByteArray("print 1"));
        const FileResult<QByteArray> unwritable = document.Write(dir.filePath("no-folder/own.bas"));
        QVERIFY(!unwritable);
        QVERIFY(!unwritable.error().isEmpty());
        QVERIFY(boxes.shown.isEmpty());
        // Both the main view and the split view must hold the very document object behind
        // CodeDocument, not copies of it.
        for (QsciScintilla* view : {test::Probe(doc).sci(), test::Probe(doc).sciSplit()})
            QCOMPARE(reinterpret_cast<void*>(view->SendScintilla(QsciScintillaBase::SCI_GETDOCPOINTER)),
                     document.Handle());
        test::CloseAllWindows();
    }

    void fileWithoutFinalLineEndLoadsWhole()
    {
        const QString in = dir.filePath("noend.bas");
        QVERIFY(test::WriteFile(in, "line one\nline two\rthree"));
        frmDocument* doc = NewWindow();
        QVERIFY(LoadAFile(in, MainForm->ActiveDocument()->Document()));
        QCOMPARE(doc->Text(), QByteArray("line one\nline two\rthree"));
    }

    void loadedTextUndoesToEmptyAndSaveTwiceIsStable_data()
    {
        QTest::addColumn<bool>("readAhead");
        QTest::newRow("read on opening") << false;
        QTest::newRow("read ahead at start-up") << true;
    }

    void loadedTextUndoesToEmptyAndSaveTwiceIsStable()
    {
        QFETCH(bool, readAhead);
        using Sci = QsciScintillaBase;
        const QString in = dir.filePath("twice.bas");
        QVERIFY(test::WriteFile(in, "print a\r\nb\r\n"));
        frmDocument* doc = NewWindow();
        std::optional<DocumentPreload> preload;
        // The preload reads the file ahead, as start-up does. Load then takes the text from it,
        // and the preload is dropped as soon as the load is done.
        if (readAhead)
            preload.emplace(QStringList{in});
        QVERIFY(doc->Document().Load(in, preload ? &*preload : nullptr));
        preload.reset();
        QVERIFY(SaveCopy(doc, dir.filePath("t1.bas")));
        QVERIFY(SaveCopy(doc, dir.filePath("t2.bas")));
        // A second save of unchanged text gives the same bytes as the first. Saving does not keep
        // adding line ends.
        QCOMPARE(test::ReadFile(dir.filePath("t1.bas")), test::ReadFile(dir.filePath("t2.bas")));
        QCOMPARE(doc->Text(), QByteArray("print a\r\nb"));

        // Both views show the text, with the window's own document settings and colours.
        test::Probe(doc).sciSplit()->SendScintilla(Sci::SCI_COLOURISE, 0UL, -1L);
        // Ten bytes: "print a", CRLF and "b". This is the loaded text without its final line end.
        QCOMPARE(test::Probe(doc).sciSplit()->SendScintilla(Sci::SCI_GETLENGTH), 10L);
        QCOMPARE(test::Probe(doc).sciSplit()->SendScintilla(Sci::SCI_GETSTYLEAT, 0UL), long(VuvarStyle::Keyword));
        QCOMPARE(test::Probe(doc).sci()->SendScintilla(Sci::SCI_GETEOLMODE), long(Sci::SC_EOL_CRLF));
        QCOMPARE(test::Probe(doc).sci()->SendScintilla(Sci::SCI_GETCODEPAGE), 0L);
        QCOMPARE(test::Probe(doc).sci()->SendScintilla(Sci::SCI_GETUSETABS), 0L);

        // Undo goes back through an edit to an empty window, and Redo forward again.
        test::Probe(doc).sci()->SendScintilla(Sci::SCI_DOCUMENTEND);
        test::Probe(doc).sci()->SendScintilla(Sci::SCI_NEWLINE);
        auto step = [doc](unsigned int message) {
            test::Probe(doc).sci()->SendScintilla(message);
            QCoreApplication::processEvents();
            return doc->Text();
        };
        // The first undo removes the new line and lands on the save point, which is the loaded
        // text, so the window is unmodified.
        QCOMPARE(step(Sci::SCI_UNDO), QByteArray("print a\r\nb"));
        QVERIFY(!doc->IsModified());
        // The load is a single undo step, so the next undo empties the window. That differs from
        // the save point and so counts as modified.
        QCOMPARE(step(Sci::SCI_UNDO), QByteArray());
        QVERIFY(doc->IsModified());
        QVERIFY(!test::Probe(doc).sci()->SendScintilla(Sci::SCI_CANUNDO));
        QCOMPARE(step(Sci::SCI_REDO), QByteArray("print a\r\nb"));
        QVERIFY(!doc->IsModified());
        // Redo returns first to the loaded text and then to the added line end, in that order.
        QCOMPARE(step(Sci::SCI_REDO), QByteArray("print a\r\nb\r\n"));
        QCOMPARE(step(Sci::SCI_UNDO), QByteArray("print a\r\nb"));
        QCOMPARE(step(Sci::SCI_UNDO), QByteArray());
        // Typing into the emptied window starts afresh: nothing is left to redo.
        test::Probe(doc).sci()->SendScintilla(Sci::SCI_ADDTEXT, 1UL, "z");
        QCOMPARE(step(Sci::SCI_REDO), QByteArray("z"));
    }

    void lineNumberMarginFitsTheFile()
    {
        QByteArray lines;
        // 149 lines here plus one more below make 150. Three digits are then needed for the line
        // numbers.
        for (int i = 0; i < 149; ++i)
            lines += "x\r\n";
        QVERIFY(test::WriteFile(dir.filePath("150.bas"), lines + "x\r\n"));
        frmDocument* doc = NewWindow();
        QVERIFY(LoadAFile(dir.filePath("150.bas"), MainForm->ActiveDocument()->Document()));
        // Style 33 is Scintilla's line-number style. The margin must be exactly as wide as "_999"
        // drawn in that style, which fits three digits and some room, in both views.
        const long expected = test::Probe(doc).sci()->SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH, 33UL, "_999");
        QCOMPARE(test::Probe(doc).sci()->SendScintilla(QsciScintillaBase::SCI_GETMARGINWIDTHN, 0UL), expected);
        QCOMPARE(test::Probe(doc).sciSplit()->SendScintilla(QsciScintillaBase::SCI_GETMARGINWIDTHN, 0UL), expected);
    }

    void failedWriteKeepsOldFileAndModifiedWindow()
    {
        const QString target = dir.filePath("keep.bas");
        QVERIFY(test::WriteFile(target, "old\r\n"));
        frmDocument* doc = NewWindow();
        // Adding text marks the window modified. The failed save must leave it so.
        test::Probe(doc).sci()->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, 3UL, "new");
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        QVERIFY(!SaveCopy(doc, dir.filePath("missing-folder/keep.bas")));
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].title, QString("Error Saving File"));
        // The message is the native path followed by the system's reason, with no words of its
        // own.
        QCOMPARE(boxes.shown[0].text, QDir::toNativeSeparators(dir.filePath("missing-folder/keep.bas")) +
                                          ": No such file or directory");  // the reason alone
        QCOMPARE(boxes.shown[0].icon(), int(vbCritical));
        QVERIFY(doc->IsModified());
        QCOMPARE(test::ReadFile(target), QByteArray("old\r\n"));
    }

    void writeStoppingShortKeepsOldFileAndModifiedWindow_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("room");
        QTest::addColumn<bool>("throughSaveCommand");
        QTest::newRow("20,008 bytes, 8 KB room") << 20008 << 8192 << false;
        QTest::newRow("1,050,005 bytes, 600 KB room") << 1050005 << 614400 << false;
        QTest::newRow("File > Save") << 20008 << 8192 << true;
    }
    void writeStoppingShortKeepsOldFileAndModifiedWindow()
    {
        QFETCH(int, size);
        QFETCH(int, room);
        QFETCH(bool, throughSaveCommand);
        QTemporaryDir folder;
        const QString target = folder.filePath("prog.bas");
        QVERIFY(test::WriteFile(target, "old\r\n"));
        QVERIFY(LoadAFile(target, NewWindow()->Document()));
        frmDocument* doc = MainForm->ActiveDocument();
        doc->Document().SetFilePath(target);
        // Two bytes less than the size, because the save adds CRLF. The file would then be exactly
        // `size` bytes, which is more than `room`.
        const QByteArray text(size - 2, 'x');
        test::Probe(doc).sci()->SendScintilla(QsciScintillaBase::SCI_SETTEXT, 0UL, text.constData());
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        MainForm->SetStatusText(QString());
        {
            // The size limit holds only inside this block. Once the block ends, the same save has
            // room again.
            test::FileSizeLimit limit(room);
            if (throughSaveCommand)
                MainForm->findChild<FileCommands*>()->mnuFileSave_Click();
            else
                QVERIFY(!SaveCopy(doc, target));
        }
        // The old file stays whole, and no temporary file is left beside it, so the write goes
        // somewhere else first.
        QCOMPARE(test::ReadFile(target), QByteArray("old\r\n"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"prog.bas"});  // no temporary left
        QVERIFY(doc->IsModified());
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].title, QString("Error Saving File"));
        // Writing past the limit fails with EFBIG, and the message shows just that reason.
        QCOMPARE(boxes.shown[0].text, QString::fromLocal8Bit(std::strerror(EFBIG)));  // the reason alone
        // Status panel 1 must not report the save as done.
        QVERIFY(!MainForm->PanelText(1).startsWith("File saved as"));
        // With room again the same save goes through whole.
        QVERIFY(SaveCopy(doc, target));
        QCOMPARE(test::ReadFile(target), text + "\r\n");
    }

    void fileChangedByAnotherProgramIsNotOverwrittenUnasked()
    {
        const QString path = dir.filePath("shared.bas");
        QVERIFY(test::WriteFile(path, "mine\r\n"));
        frmDocument* doc = NewWindow();
        QVERIFY(LoadAFile(path, doc->Document()));
        doc->Document().SetFilePath(path);
        test::Probe(doc).sci()->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, 5UL, "edit ");
        ChangeOnDisk(path, "theirs\r\n");
        test::ScriptedMsgBox boxes;
        // The first save finds the file changed on disk and asks Yes or No. No leaves the other
        // program's bytes on disk and the window still modified.
        boxes.answer(vbNo);
        QVERIFY(!SaveCopy(doc, path));
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].buttons(), int(vbYesNo));
        QCOMPARE(test::ReadFile(path), QByteArray("theirs\r\n"));
        QVERIFY(doc->IsModified());
        boxes.answer(vbYes);
        // Yes overwrites the file with the window's text.
        QVERIFY(SaveCopy(doc, path));
        QCOMPARE(test::ReadFile(path), QByteArray("edit mine\r\n"));
        // Our own save is not another program's change.
        QVERIFY(SaveCopy(doc, path));
        QCOMPARE(boxes.shown.size(), 2);
    }

    // Makes `doc` the active child again, from another window, as the user's click does.
    void Activate(frmDocument* doc)
    {
        // Opening another window takes activation away. Setting `doc` active again then runs the
        // check that happens on activation.
        QMdiSubWindow* other = MainForm->Windows().Open();
        MainForm->WindowArea().setActiveSubWindow(doc);
        QCOMPARE(MainForm->ActiveDocument(), doc);
        other->close();
    }

    void activationOffersToReloadAChangedFile()
    {
        const QString path = dir.filePath("reload.bas");
        QVERIFY(test::WriteFile(path, "one\r\n"));
        frmDocument* doc = NewWindow();
        QVERIFY(LoadAFile(path, doc->Document()));
        doc->Document().SetFilePath(path);
        test::ScriptedMsgBox boxes;
        Activate(doc);
        // The file is unchanged since the load, so activation asks nothing.
        QVERIFY(boxes.shown.isEmpty());  // unchanged: nothing to ask

        test::Probe(doc).sci()->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, 5UL, "edit ");
        ChangeOnDisk(path, "two\r\n");
        boxes.answer(vbNo);
        Activate(doc);
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].text, "The file\r\n" + QDir::toNativeSeparators(path) +
                                          "\r\nhas been changed by another program.\r\n\r\n"
                                          "Reload it and lose the changes made in this window?");
        QCOMPARE(boxes.shown[0].title, QString("File Changed on Disk"));
        QCOMPARE(boxes.shown[0].buttons(), int(vbYesNo));
        QCOMPARE(doc->Text(), QByteArray("edit one"));
        // The version that was declined is remembered, so activating the window again does not ask
        // about it a second time.
        Activate(doc);  // the declined version is not offered again
        QCOMPARE(boxes.shown.size(), 1);

        ChangeOnDisk(path, "three\r\n");
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Twenty seconds ahead, which is later than the declined version's time. This counts as a
        // new change and is asked about again.
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(20), QFileDevice::FileModificationTime));
        f.close();
        boxes.answer(vbYes);
        Activate(doc);
        QCOMPARE(boxes.shown.size(), 2);
        QCOMPARE(doc->Text(), QByteArray("three"));
        QVERIFY(!doc->IsModified());
        test::CloseAllWindows();
    }

    // A window that keeps its text through a change of its file holds text that is not the file's:
    // its close asks to save it, however unchanged the text is since the load.
    void declinedReloadLeavesTheWindowChanged()
    {
        const QString path = dir.filePath("declined.bas");
        QVERIFY(test::WriteFile(path, "one\r\n"));
        frmDocument* doc = NewWindow();
        QVERIFY(LoadAFile(path, doc->Document()));
        doc->Document().SetFilePath(path);
        ChangeOnDisk(path, "two\r\n");
        // QuitQuery makes closing a modified window ask to save. It is turned off again at the end
        // because CurrentOptions is shared by every later test.
        CurrentOptions.QuitQuery = true;
        CurrentOptions.UpdateSave = false;
        test::ScriptedMsgBox boxes;
        boxes.answer(vbNo);
        Activate(doc);
        QCOMPARE(boxes.shown.size(), 1);
        QVERIFY(doc->IsModified());
        boxes.answer(vbNo);
        // The close asks about saving, and No lets it go on. The file keeps the other program's
        // text.
        QVERIFY(doc->close());
        QCOMPARE(boxes.shown.size(), 2);
        QCOMPARE(boxes.shown[1].text, "Save " + path + " before closing?");
        QCOMPARE(test::ReadFile(path), QByteArray("two\r\n"));
        CurrentOptions.QuitQuery = false;
    }

    // Every changed file of the untouched windows is in one question, each file once however many
    // windows show it, and the answer goes for all of them.
    void oneQuestionCoversEveryChangedFile()
    {
        const QString a = dir.filePath("a.bas"), b = dir.filePath("b.bas"), same = dir.filePath("same.bas");
        QList<frmDocument*> windows;
        for (const QString& path : {a, b, same})
            QVERIFY(test::WriteFile(path, "old\r\n"));
        // File a is opened twice, so two windows show it. The "same" window's file is never
        // changed on disk.
        for (const QString& path : {a, b, same, a}) {
            windows.append(NewWindow());
            QVERIFY(LoadAFile(path, windows.last()->Document()));
            windows.last()->Document().SetFilePath(path);
        }
        ChangeOnDisk(a, "new a\r\n");
        ChangeOnDisk(b, "new b\r\n");
        test::ScriptedMsgBox boxes;
        boxes.answer(vbYes);
        // Activating an unchanged window raises one question for the changed files of all
        // untouched windows. Each file is named once, even though a is shown twice.
        Activate(windows[2]);
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].text, "The files\r\n" + QDir::toNativeSeparators(a) + "\r\n" +
                                          QDir::toNativeSeparators(b) +
                                          "\r\nhave been changed by another program.\r\n\r\nReload them?");
        QCOMPARE(windows[0]->Text(), QByteArray("new a"));
        QCOMPARE(windows[1]->Text(), QByteArray("new b"));
        // The file behind this window was not changed, so it keeps its text.
        QCOMPARE(windows[2]->Text(), QByteArray("old"));
        // The second window on a is reloaded by the same answer.
        QCOMPARE(windows[3]->Text(), QByteArray("new a"));

        // A window with changes of its own is asked about them alone, as it becomes active; the
        // untouched windows' question leaves it as it is. No keeps each window as it was.
        test::Probe(windows[1]).sci()->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, 5UL, "edit ");
        QFile f(a);
        QVERIFY(test::WriteFile(a, "newer a\r\n") && f.open(QIODevice::ReadWrite));
        // Thirty seconds ahead, later than the version already reloaded. This makes a new change
        // for both files.
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(30), QFileDevice::FileModificationTime));
        f.close();
        QFile g(b);
        QVERIFY(test::WriteFile(b, "newer b\r\n") && g.open(QIODevice::ReadWrite));
        QVERIFY(g.setFileTime(QDateTime::currentDateTime().addSecs(30), QFileDevice::FileModificationTime));
        g.close();
        boxes.answer(vbNo);
        Activate(windows[0]);
        // Only file a is asked about, because its windows are untouched. The window on b has edits
        // of its own, so it is left for its own question.
        QCOMPARE(boxes.shown.size(), 2);
        QCOMPARE(boxes.shown[1].text, "The file\r\n" + QDir::toNativeSeparators(a) +
                                          "\r\nhas been changed by another program.\r\n\r\nReload it?");
        QCOMPARE(windows[0]->Text(), QByteArray("new a"));
        QCOMPARE(windows[1]->Text(), QByteArray("edit new b"));
        boxes.answer(vbNo);
        Activate(windows[1]);
        QCOMPARE(boxes.shown.size(), 3);
        // The window with its own edits is asked on its own activation, with the wording about
        // losing those changes.
        QCOMPARE(boxes.shown[2].text, "The file\r\n" + QDir::toNativeSeparators(b) +
                                          "\r\nhas been changed by another program.\r\n\r\n"
                                          "Reload it and lose the changes made in this window?");
        QCOMPARE(windows[1]->Text(), QByteArray("edit new b"));
        // Both No answers are remembered for every window of those files, so activating them again
        // asks nothing.
        Activate(windows[0]);  // declined, for every window of those files
        Activate(windows[1]);
        QCOMPARE(boxes.shown.size(), 3);
        test::CloseAllWindows();
    }

    void unreadableFileIsReported_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("a folder") << QString();
        QTest::newRow("a pipe, which would wait for a writer") << QStringLiteral("pipe.bas");
    }

    void unreadableFileIsReported()
    {
        QFETCH(QString, name);
        // An empty name makes the temporary folder itself the file to load. Otherwise a FIFO is
        // made, which a plain read would block on, waiting for a writer.
        const QString path = name.isEmpty() ? dir.path() : dir.filePath(name);
        if (!name.isEmpty())
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        NewWindow();
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        QVERIFY(!LoadAFile(path, MainForm->ActiveDocument()->Document()));
        // The failure is reported in a message box whose text starts with the routine's name.
        QVERIFY(boxes.lastText().startsWith("Error in Sub LoadAFile.  "));
    }

    // The size alone decides, before any byte is read: a sparse file just past the limit is
    // refused at once, with no memory spent on it.
    void tooLargeFileIsRefusedBeforeReading()
    {
        const QString path = dir.filePath("huge.bas");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // resize makes a sparse file of exactly MaxCodeFileSize bytes, which still passes the size
        // check.
        QVERIFY(f.resize(MaxCodeFileSize));
        f.close();
        QVERIFY(CheckOpenSize(path));
        // One byte more is enough to refuse the file. The load must be refused within two seconds,
        // with no text read into the window.
        QVERIFY(f.resize(MaxCodeFileSize + 1));
        frmDocument* doc = NewWindow();
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!LoadAFile(path, doc->Document()));
        QVERIFY(clock.elapsed() < 2000);
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].title, QString("File Too Large"));
        // The sizes in the message are in whole MB. The window stays empty.
        QCOMPARE(boxes.shown[0].text, "Cannot load file " + path + ".  It is 257 MB; Quillmere opens files of up to 256 MB.");
        QCOMPARE(doc->Text(), QByteArray());
        QFile::remove(path);
    }

    // What the program saves, it opens again: a text that would pass the size a code window opens
    // is refused before anything is written, reported, and the window keeps it, still changed.
    void saveTooLargeToOpenAgainIsRefused()
    {
        const QString path = dir.filePath("grown.bas");
        QVERIFY(test::WriteFile(path, "old\r\n"));
        QByteArray text(MaxCodeFileSize - 2, 'a');
        // A CRLF is put at every 82nd byte, which makes lines of 80 characters plus the line end.
        for (qsizetype at = 80; at < text.size(); at += 82)
            text[at - 1] = '\r', text[at] = '\n';
        CodeDocument document;
        // Loaded as text without the final CRLF. The save adds those two bytes, so the file ends
        // up exactly MaxCodeFileSize bytes long.
        document.LoadText(text);  // the file it makes is exactly the largest that opens
        document.SetFilePath(path);
        CodeDocuments files;
        test::ScriptedMsgBox boxes;
        QVERIFY(files.Save(document));
        QCOMPARE(QFileInfo(path).size(), MaxCodeFileSize);
        QVERIFY(CheckOpenSize(path));
        // The local copy is freed, since the document holds its own copy of the text.
        text.clear();
        document.AddText("\r\nprint 1");
        boxes.answer(vbOK);
        // The grown text would make a file too large to open again. It is refused before writing:
        // the old file keeps its size and the document stays modified.
        QVERIFY(!files.Save(document));
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].title, QString("Error Saving File"));
        QCOMPARE(boxes.shown[0].text, "Cannot save file " + path + ".  It would be 257 MB; Quillmere opens files of up to 256 MB.");
        QCOMPARE(QFileInfo(path).size(), MaxCodeFileSize);
        QVERIFY(document.IsModified());
        QFile::remove(path);
    }

    // A 10 MB file of one line: it opens, shows and goes idle within a bound that a loaded
    // two-core machine keeps, and comes back from the window byte for byte.
    void tenMegabyteLineOpens()
    {
        QByteArray line;
        line.reserve(10 << 20);
        // Statements are repeated until the line reaches at least 10 << 20 bytes (10,485,760). It
        // is then cut to exactly that length, with no line end at all.
        for (int i = 0; line.size() < (10 << 20); ++i)
            line += "print \"item " + QByteArray::number(i) + "\"; x = x + " + QByteArray::number(i % 97) + " : ";
        line.truncate(10 << 20);
        const QString path = dir.filePath("oneline.bas");
        QVERIFY(test::WriteFile(path, line));
        QElapsedTimer clock;
        clock.start();
        frmDocument* doc = NewWindow();
        QVERIFY(LoadAFile(path, doc->Document()));
        // Processing events lets the window lay out and draw the line, so that time is part of the
        // measured bound.
        QCoreApplication::processEvents();
        qInfo("10 MB line shown in %lld ms", clock.elapsed());
        QVERIFY(clock.elapsed() < kTenMegabyteLineMs);
        QCOMPARE(doc->Text(), line);
        // Marking the text saved lets close() go through without a save question.
        test::Probe(doc).sci()->SendScintilla(QsciScintillaBase::SCI_SETSAVEPOINT);
        doc->close();
    }

    void commentsFromDataFolder()
    {
        QFile::remove(DataFolder + "/comments.txt");
        // With no file present, this fixed comment is returned instead.
        QCOMPARE(GetComments(), QString("'no programmer's comments on file"));
        QVERIFY(test::WriteFile(DataFolder + "/comments.txt", "'by me\r\n'2026\r\n"));
        // The file's final CRLF is dropped from the comments.
        QCOMPARE(GetComments(), QString("'by me\r\n'2026"));
        // A FIFO in the file's place is no comments file: the start does not wait on it.
        QVERIFY(QFile::remove(DataFolder + "/comments.txt"));
        QCOMPARE(::mkfifo(QFile::encodeName(DataFolder + "/comments.txt").constData(), 0600), 0);
        QCOMPARE(GetComments(), QString("'no programmer's comments on file"));
        QVERIFY(QFile::remove(DataFolder + "/comments.txt"));
    }

    void snippetLibraryCreatedOnce()
    {
        QFile::remove(DataFolder + "/snippets.bas");
        // Makes the snippet library only when no library file is there yet. The file made holds
        // the default content checked by size, first line and last line.
        CheckSnippetFiles();
        const QByteArray made = test::ReadFile(DataFolder + "/snippets.bas");
        QCOMPARE(made.size(), 282);
        QVERIFY(made.startsWith("[Add your snippets!]\r\n"));
        QVERIFY(made.endsWith("RETURN\r\n"));
        // A user's library under another letter case stays as it is.
        QFile::remove(DataFolder + "/snippets.bas");
        QVERIFY(test::WriteFile(DataFolder + "/Snippets.bas", "mine\r\n"));
        CheckSnippetFiles();
        // A library under another letter case counts as present. No second file is made, and the
        // user's file is left untouched.
        QVERIFY(!QFile::exists(DataFolder + "/snippets.bas"));
        QCOMPARE(test::ReadFile(DataFolder + "/Snippets.bas"), QByteArray("mine\r\n"));
    }
};

QM_TEST_MAIN(tst_CodeFiles)
#include "tst_CodeFiles.moc"
