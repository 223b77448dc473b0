// The document array: slot numbers, never reused, and the new window always active.
#include "TestEnv.h"

#include "core/DocWindows.h"
#include "core/Globals.h"
#include "core/Startup.h"
#include "editor/frmDocument.h"
#include "mainwindow/frmMain.h"

using namespace qm;

// Qt Test runs the private slots in declaration order and Main runs only once, so each test starts
// from the windows the one before it left open.
class tst_DocWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(Main({}));
        // A fresh store opens one empty window at load, in slot 2.
        QCOMPARE(DocWindows.size(), 3);
        QVERIFY(DocWindows[0].isNull() && DocWindows[1].isNull());
    }

    // Captions follow the slot index: with slots 0 to 2 taken, the next window lands in slot 3 as
    // "Document 3" and the one after in slot 4.
    void slotsAreNeverReused()
    {
        LoadNewDoc();
        QCOMPARE(MainForm->ActiveDocument()->Caption(), QString("Document 3"));
        frmDocument* second = nullptr;
        LoadNewDoc();
        second = MainForm->ActiveDocument();
        QCOMPARE(second->Caption(), QString("Document 4"));
        second->close();
        // Flushing the deferred deletes destroys the closed window now, so its entry reads null
        // before the next load.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(DocWindows[4].isNull());
        LoadNewDoc();
        QCOMPARE(MainForm->ActiveDocument()->Caption(), QString("Document 5"));
        // The new window takes slot 5 instead of the freed slot 4, which is why the array grows to
        // six entries.
        QCOMPARE(DocWindows.size(), 6);
    }

    void newWindowBecomesActive()
    {
        frmDocument* before = MainForm->ActiveDocument();
        LoadNewDoc();
        QVERIFY(MainForm->ActiveDocument() != before);
        // The newest window is always the last entry of the array.
        QCOMPARE(MainForm->ActiveDocument(), DocWindows.last().data());
    }
};

QM_TEST_MAIN(tst_DocWindows)
#include "tst_DocWindows.moc"
