// A code window's document without a window: it loads, changes, saves and loads again with no view
// of its own, and a window made afterwards shows what it holds.
#include "TestEnv.h"
#include "editor/CodeWindowStage.h"

#include "editor/CodeDocument.h"
#include "editor/CodeDocuments.h"
#include "editor/DocumentPreload.h"

#include <QTemporaryDir>
#include <Qsci/qsciscintilla.h>
#include <memory>

using namespace qm;

namespace {
// A document loads its file as read on loading, or from the start-up's read-ahead.
void ReadAheadRows()
{
    QTest::addColumn<bool>("readAhead");
    QTest::newRow("read on loading") << false;
    QTest::newRow("read ahead") << true;
}

// A read-ahead of `path`, when `readAhead` asks for one.
std::unique_ptr<DocumentPreload> ReadAheadIf(bool readAhead, const QString& path)
{
    return readAhead ? std::make_unique<DocumentPreload>(QStringList{path}) : nullptr;
}
} // namespace

class tst_CodeDocument : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    void loadsChangesSavesAndReloadsWithoutAView_data() { ReadAheadRows(); }
    void loadsChangesSavesAndReloadsWithoutAView()
    {
        QFETCH(bool, readAhead);
        const QString path = dir.filePath("prog.bas");
        QVERIFY(test::WriteFile(path, "'include lib.bas\r\nprint 1\r\n"));
        const std::unique_ptr<DocumentPreload> preload = ReadAheadIf(readAhead, path);
        // Another document between: each keeps its own text whichever the component last reached.
        CodeDocument document;
        CodeDocument other;
        document.SetFilePath(path);
        other.SetFilePath(path);
        QVERIFY(!document.IsModified());
        QCOMPARE(document.Text(), QByteArray());
        QVERIFY(document.Load(path, preload.get()));
        QVERIFY(other.Load(path));
        QCOMPARE(document.Text(), QByteArray("'include lib.bas\r\nprint 1"));
        QVERIFY(!document.IsModified());

        document.AddUpdateComment("1/2/03", "fixed");
        const QByteArray changed = "'include lib.bas\r\n\r\n'Last Update: 1/2/03\r\n' fixed\r\n\r\nprint 1";
        QCOMPARE(document.Text(), changed);
        QVERIFY(document.IsModified());
        QCOMPARE(other.Text(), QByteArray("'include lib.bas\r\nprint 1"));
        QVERIFY(!other.IsModified());

        CodeDocuments files;  // `other` is none of its open documents
        QVERIFY(files.SaveCopy(document, path));
        QVERIFY(!document.IsModified());
        QCOMPARE(test::ReadFile(path), changed + "\r\n");
        QVERIFY(!document.UnseenChange());
        QVERIFY(other.UnseenChange());  // another document of the file sees the save as a change

        QVERIFY(test::WriteFile(path, "print 2\r\n"));
        QVERIFY(document.Load(path));
        QCOMPARE(document.Text(), QByteArray("print 2"));
        QVERIFY(!document.IsModified());
        QVERIFY(!document.HasUpdateComment());  // the comment went with the text it was in
        const FileResult<> missing = document.Load(dir.filePath("missing.bas"));
        QVERIFY(!missing);
        QCOMPARE(document.Text(), QByteArray("print 2"));
    }

    // A load over a typed text: the first Undo takes the loaded text out, and nothing of the text
    // it replaced comes back after it.
    void undoAfterALoadStopsAtAnEmptyDocument_data() { ReadAheadRows(); }
    void undoAfterALoadStopsAtAnEmptyDocument()
    {
        using Sci = QsciScintillaBase;
        QFETCH(bool, readAhead);
        const QString path = dir.filePath("reloaded.bas");
        QVERIFY(test::WriteFile(path, "print 2\r\n"));
        const std::unique_ptr<DocumentPreload> preload = ReadAheadIf(readAhead, path);
        CodeDocument document;
        const std::unique_ptr<QsciScintilla> view(document.NewView(nullptr));
        document.AddText("print 1");
        QVERIFY(document.Load(path, preload.get()));
        auto undo = [&] {
            view->SendScintilla(Sci::SCI_UNDO);
            QCoreApplication::processEvents();
            return document.Text();
        };
        QCOMPARE(undo(), QByteArray());
        QVERIFY(!view->SendScintilla(Sci::SCI_CANUNDO));
        QCOMPARE(undo(), QByteArray());
    }

    // The edit commands' changes are the document's own, made with no view: a replacement that
    // tells where it ends, read-only or not, and Clear All.
    void replacesAndClearsWithoutAView_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("writable") << false;
        QTest::newRow("read-only") << true;
    }
    void replacesAndClearsWithoutAView()
    {
        QFETCH(bool, readOnly);
        CodeDocument document;
        document.LoadText("print 1\r\nprint 2");
        document.MarkSaved();
        document.SetReadOnly(readOnly);
        QCOMPARE(document.Replace(0, 7, "'print 1"), readOnly ? 0L : 8L);
        QCOMPARE(document.Text(), readOnly ? QByteArray("print 1\r\nprint 2") : QByteArray("'print 1\r\nprint 2"));
        document.ClearAll();
        QCOMPARE(document.Text().isEmpty(), !readOnly);
        QCOMPARE(document.IsModified(), !readOnly);
    }

    void windowShowsTheDocumentItIsGiven()
    {
        test::CodeWindowStage stage;
        const QString path = dir.filePath("shown.bas");
        QVERIFY(test::WriteFile(path, "print 1\r\n"));
        const FileResult<frmDocument*> opened = stage.Windows().OpenFile(path, OpenOrigin::Library);
        QVERIFY(opened);
        CodeDocument& document = (*opened)->Document();
        for (QsciScintilla* view : {test::Probe(*opened).sci(), test::Probe(*opened).sciSplit()})
            QCOMPARE(view->SendScintillaPtrResult(QsciScintillaBase::SCI_GETDOCPOINTER), document.Handle());
        // A change typed in a view is the document's.
        test::Probe(*opened).sci()->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, 1UL, "x");
        QCOMPARE(document.Text(), QByteArray("xprint 1"));
        QVERIFY(document.IsModified());
        stage.CloseAllWindows();
    }
};

QM_TEST_MAIN(tst_CodeDocument)
#include "tst_CodeDocument.moc"
