// The API text-editor program: its text from the resources, and the new code window it is written into.
#include "editor/CodeWindowSupport.h"

#include "editor/CodeWindows.h"
#include "tools/APITextEditor.h"

#include <QAction>
#include <QFile>

#include <algorithm>

using namespace qm;
using namespace qm::test;

namespace {
// The program text, kept once in the program's resources.
QByteArray Program()
{
    // Every comparison in this file is made against this resource text.
    return test::ReadFile(QStringLiteral(":/programs/APITextEditor.bas"));
}

// A null pointer removes the comments file altogether; any other pointer writes it, even with no
// bytes, so "no file" and "empty file" can be tested apart.
void WriteComments(const QByteArray* bytes)
{
    const QString path = DataFolder + "/comments.txt";
    // Removed first so a file from an earlier row never stays behind.
    QFile::remove(path);
    if (bytes)
        QVERIFY(test::WriteFile(path, *bytes));
}
} // namespace

class tst_APITextEditor : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        StartProgram();
        QVERIFY(!Program().isEmpty());
    }
    void cleanup()
    {
        // Resets the option, the comments file and the windows, so each test starts with none of
        // them.
        CurrentOptions.AddComments = false;
        WriteComments(nullptr);
        CloseAllWindows();
    }

    void program_isTheProgram() { QCOMPARE(APITextEditorProgram(), Program()); }

    void command_writesProgramIntoNewWindow_data()
    {
        QTest::addColumn<bool>("addComments");
        QTest::addColumn<QByteArray>("commentsFile");  // null: no file
        QTest::addColumn<QByteArray>("expectedHead");
        // With comments off, a comments file on disk is ignored and nothing is put before the
        // program.
        QTest::newRow("comments off") << false << QByteArray("' mine\r\n") << QByteArray();
        // A missing file and an empty file both give the same default line followed by a blank
        // line.
        QTest::newRow("comments on, no file") << true << QByteArray()
                                              << QByteArray("'no programmer's comments on file\r\n\r\n");
        QTest::newRow("comments on, empty file") << true << QByteArray("")
                                                 << QByteArray("'no programmer's comments on file\r\n\r\n");
        // The file's text is copied and followed by one extra line end.
        QTest::newRow("comments on, file") << true << QByteArray("' by me\r\n' 2026\r\n")
                                           << QByteArray("' by me\r\n' 2026\r\n\r\n");
    }
    void command_writesProgramIntoNewWindow()
    {
        QFETCH(bool, addComments);
        QFETCH(QByteArray, commentsFile);
        QFETCH(QByteArray, expectedHead);
        CurrentOptions.AddComments = addComments;
        WriteComments(commentsFile.isNull() ? nullptr : &commentsFile);
        // An open window with its own text shows that the command opens a new window instead of
        // writing into the active one.
        frmDocument* before = NewCodeWindow("keep me");

        MainForm->Action("mnuToolTE")->trigger();

        frmDocument* doc = MainForm->ActiveDocument();
        QVERIFY(doc && doc != before);
        QCOMPARE(doc->windowTitle(), QStringLiteral("untitled.bas"));
        QCOMPARE(doc->Text(), expectedHead + Program());
        // The caret is left at the start of the text.
        QCOMPARE(Send(Probe(doc).sci(), Sci::SCI_GETCURRENTPOS), 0L);
        QCOMPARE(before->Text(), QByteArray("keep me"));
        QVERIFY(before->windowTitle() != QStringLiteral("untitled.bas"));
    }

    // A second program goes into a window of its own; the first, edited meanwhile, keeps its text.
    void command_again_leavesEarlierWindow()
    {
        // Called directly with the window list rather than through the menu command.
        MakeAPITextEditor(MainForm->Windows());
        frmDocument* first = MainForm->ActiveDocument();
        QVERIFY(first);
        // Moves the caret to the end so the three bytes added next append to the program.
        Send(Probe(first).sci(), Sci::SCI_DOCUMENTEND);
        Probe(first).sci()->SendScintilla(Sci::SCI_ADDTEXT, 3UL, "' x");

        MakeAPITextEditor(MainForm->Windows());

        frmDocument* second = MainForm->ActiveDocument();
        QVERIFY(second && second != first);
        QCOMPARE(second->Text(), Program());
        QCOMPARE(first->Text(), Program() + "' x");
    }
};

QM_TEST_MAIN(tst_APITextEditor)
#include "tst_APITextEditor.moc"
