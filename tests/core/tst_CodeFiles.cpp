// Code files: the file form, byte-exact round trips through a code window, failed writes, and
// the data folder's comments and snippet files.
#include "TestEnv.h"

#include "core/CodeFiles.h"
#include "core/DocWindows.h"
#include "core/Globals.h"
#include "core/Startup.h"
#include "editor/frmDocument.h"
#include "mainwindow/frmMain.h"

#include <QFile>
#include <QMdiArea>
#include <Qsci/qsciscintilla.h>

using namespace qm;

namespace {
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

class tst_CodeFiles : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    frmDocument* NewWindow()
    {
        LoadNewDoc();
        return MainForm->ActiveDocument();
    }

private slots:
    void initTestCase() { QVERIFY(Main({})); }

    void fileForm_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("plain") << QByteArray("print 1") << QByteArray("print 1\r\n");
        QTest::newRow("three blank lines") << QByteArray("a\r\n\r\n\r\n") << QByteArray("a\r\n");
        QTest::newRow("mixed line ends") << QByteArray("a\n\r\r\n") << QByteArray("a\r\n");
        QTest::newRow("empty") << QByteArray() << QByteArray("\r\n");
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
        for (int i = 0; i < 256; ++i)
            bytes.append(char(i));
        bytes += "\r\nlast line\r\n";
        const QString in = dir.filePath("all.bas");
        const QString out = dir.filePath("all-out.bas");
        WriteAll(in, bytes);
        frmDocument* doc = NewWindow();
        QVERIFY(LoadAFile(in));
        QCOMPARE(doc->Text(), bytes.left(bytes.size() - 2));
        QVERIFY(!doc->IsModified());
        QVERIFY(SaveAFile(out, true, doc));
        QCOMPARE(ReadAll(out), bytes);
    }

    void fileWithoutFinalLineEndLoadsWhole()
    {
        const QString in = dir.filePath("noend.bas");
        WriteAll(in, "line one\nline two\rthree");
        frmDocument* doc = NewWindow();
        QVERIFY(LoadAFile(in));
        QCOMPARE(doc->Text(), QByteArray("line one\nline two\rthree"));
    }

    void loadedTextUndoesToEmptyAndSaveTwiceIsStable()
    {
        const QString in = dir.filePath("twice.bas");
        WriteAll(in, "a\r\nb\r\n");
        frmDocument* doc = NewWindow();
        QVERIFY(LoadAFile(in));
        QVERIFY(SaveAFile(dir.filePath("t1.bas"), true, doc));
        QVERIFY(SaveAFile(dir.filePath("t2.bas"), true, doc));
        QCOMPARE(ReadAll(dir.filePath("t1.bas")), ReadAll(dir.filePath("t2.bas")));
        QCOMPARE(doc->Text(), QByteArray("a\r\nb"));
        doc->sci->SendScintilla(QsciScintillaBase::SCI_UNDO);
        QCOMPARE(doc->Text(), QByteArray());
    }

    void lineNumberMarginFitsTheFile()
    {
        QByteArray lines;
        for (int i = 0; i < 149; ++i)
            lines += "x\r\n";
        WriteAll(dir.filePath("150.bas"), lines + "x\r\n");
        frmDocument* doc = NewWindow();
        QVERIFY(LoadAFile(dir.filePath("150.bas")));
        const long expected = doc->sci->SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH, 33UL, "_999");
        QCOMPARE(doc->sci->SendScintilla(QsciScintillaBase::SCI_GETMARGINWIDTHN, 0UL), expected);
        QCOMPARE(doc->sciSplit->SendScintilla(QsciScintillaBase::SCI_GETMARGINWIDTHN, 0UL), expected);
    }

    void failedWriteKeepsOldFileAndModifiedWindow()
    {
        const QString target = dir.filePath("keep.bas");
        WriteAll(target, "old\r\n");
        frmDocument* doc = NewWindow();
        doc->sci->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, 3UL, "new");
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        QVERIFY(!SaveAFile(dir.filePath("missing-folder/keep.bas"), true, doc));
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].title, QString("Error Saving File"));
        QCOMPARE(boxes.shown[0].icon(), int(vbCritical));
        QVERIFY(doc->IsModified());
        QCOMPARE(ReadAll(target), QByteArray("old\r\n"));
    }

    void unreadableFileIsReported()
    {
        NewWindow();
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        QVERIFY(!LoadAFile(dir.path()));  // a folder
        QVERIFY(boxes.lastText().startsWith("Error in Sub LoadAFile.  "));
    }

    void appendAddsTextAndLineEnd()
    {
        const QString path = dir.filePath("append.txt");
        QVERIFY(AppendToFile(path, "one"));
        QVERIFY(AppendToFile(path, "two"));
        QCOMPARE(ReadAll(path), QByteArray("one\r\ntwo\r\n"));
    }

    void commentsFromDataFolder()
    {
        QFile::remove(DataFolder + "/comments.txt");
        QCOMPARE(GetComments(), QString("'no programmer's comments on file"));
        WriteAll(DataFolder + "/comments.txt", "'by me\r\n'2026\r\n");
        QCOMPARE(GetComments(), QString("'by me\r\n'2026"));
    }

    void snippetLibraryCreatedOnce()
    {
        QFile::remove(DataFolder + "/snippets.bas");
        CheckSnippetFiles();
        const QByteArray made = ReadAll(DataFolder + "/snippets.bas");
        QCOMPARE(made.size(), 282);
        QVERIFY(made.startsWith("[Add your snippets!]\r\n"));
        QVERIFY(made.endsWith("RETURN\r\n"));
        // A user's library under another letter case stays as it is.
        QFile::remove(DataFolder + "/snippets.bas");
        WriteAll(DataFolder + "/Snippets.bas", "mine\r\n");
        CheckSnippetFiles();
        QVERIFY(!QFile::exists(DataFolder + "/snippets.bas"));
        QCOMPARE(ReadAll(DataFolder + "/Snippets.bas"), QByteArray("mine\r\n"));
    }
};

QM_TEST_MAIN(tst_CodeFiles)
#include "tst_CodeFiles.moc"
