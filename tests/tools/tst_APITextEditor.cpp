// The API text-editor program: its exact text, and the new code window it is written into.
#include "editor/CodeWindowSupport.h"

#include "core/RecentFiles.h"
#include "editor/CodeWindows.h"
#include "tools/APITextEditor.h"

#include <QAction>
#include <QFile>

using namespace qm;
using namespace qm::test;

namespace {
QByteArray Fixture()
{
    QFile in(QStringLiteral(QM_FIXTURES "/APITextEditor.bas"));
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

void WriteComments(const QByteArray* bytes)
{
    const QString path = DataFolder + "/comments.txt";
    QFile::remove(path);
    if (bytes) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(*bytes);
    }
}
} // namespace

class tst_APITextEditor : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        StartProgram();
        QVERIFY(!Fixture().isEmpty());
    }
    void cleanup()
    {
        AddComments = false;
        WriteComments(nullptr);
        CloseAllWindows();
    }

    void program_isTheFixture() { QCOMPARE(APITextEditorProgram(), Fixture()); }

    void command_writesProgramIntoNewWindow_data()
    {
        QTest::addColumn<bool>("addComments");
        QTest::addColumn<QByteArray>("commentsFile");  // null: no file
        QTest::addColumn<QByteArray>("expectedHead");
        QTest::newRow("comments off") << false << QByteArray("' mine\r\n") << QByteArray();
        QTest::newRow("comments on, no file") << true << QByteArray()
                                              << QByteArray("'no programmer's comments on file\r\n\r\n");
        QTest::newRow("comments on, empty file") << true << QByteArray("")
                                                 << QByteArray("'no programmer's comments on file\r\n\r\n");
        QTest::newRow("comments on, file") << true << QByteArray("' by me\r\n' 2026\r\n")
                                           << QByteArray("' by me\r\n' 2026\r\n\r\n");
    }
    void command_writesProgramIntoNewWindow()
    {
        QFETCH(bool, addComments);
        QFETCH(QByteArray, commentsFile);
        QFETCH(QByteArray, expectedHead);
        AddComments = addComments;
        WriteComments(commentsFile.isNull() ? nullptr : &commentsFile);
        frmDocument* before = NewCodeWindow("keep me");

        MainForm->Action("mnuToolTE")->trigger();

        frmDocument* doc = MainForm->ActiveDocument();
        QVERIFY(doc && doc != before);
        QCOMPARE(doc->Caption(), QStringLiteral("untitled.bas"));
        QCOMPARE(doc->Text(), expectedHead + Fixture());
        QCOMPARE(Send(doc->sci, Sci::SCI_GETCURRENTPOS), 0L);
        QCOMPARE(before->Text(), QByteArray("keep me"));
        QVERIFY(before->Caption() != QStringLiteral("untitled.bas"));
    }

    // A second program goes into a window of its own; the first, edited meanwhile, keeps its text.
    void command_again_leavesEarlierWindow()
    {
        MakeAPITextEditor(*MainForm->codeWindows);
        frmDocument* first = MainForm->ActiveDocument();
        QVERIFY(first);
        Send(first->sci, Sci::SCI_DOCUMENTEND);
        first->sci->SendScintilla(Sci::SCI_ADDTEXT, 3UL, "' x");

        MakeAPITextEditor(*MainForm->codeWindows);

        frmDocument* second = MainForm->ActiveDocument();
        QVERIFY(second && second != first);
        QCOMPARE(second->Text(), Fixture());
        QCOMPARE(first->Text(), Fixture() + "' x");
    }
};

QM_TEST_MAIN(tst_APITextEditor)
#include "tst_APITextEditor.moc"
