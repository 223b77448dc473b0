// The code windows: slot numbers, never reused, the new window always active, and generated
// text going into the window made for it.
#include "TestEnv.h"

#include "editor/CodeWindows.h"
#include "editor/DocumentFiles.h"
#include "core/Globals.h"
#include "app/Startup.h"
#include "editor/frmDocument.h"
#include "mainwindow/frmMain.h"

using namespace qm;

class tst_CodeWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(Main({}));
        // A fresh store opens one empty window at load, in slot 2.
        QCOMPARE(MainForm->codeWindows->Slots().size(), 3);
        QVERIFY(MainForm->codeWindows->Slots()[0].isNull() && MainForm->codeWindows->Slots()[1].isNull());
    }

    void slotsAreNeverReused()
    {
        MainForm->codeWindows->Open();
        QCOMPARE(MainForm->ActiveDocument()->Caption(), QString("Document 3"));
        frmDocument* second = nullptr;
        MainForm->codeWindows->Open();
        second = MainForm->ActiveDocument();
        QCOMPARE(second->Caption(), QString("Document 4"));
        second->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(MainForm->codeWindows->Slots()[4].isNull());
        MainForm->codeWindows->Open();
        QCOMPARE(MainForm->ActiveDocument()->Caption(), QString("Document 5"));
        QCOMPARE(MainForm->codeWindows->Slots().size(), 6);
    }

    void newWindowBecomesActive()
    {
        frmDocument* before = MainForm->ActiveDocument();
        MainForm->codeWindows->Open();
        QVERIFY(MainForm->ActiveDocument() != before);
        QCOMPARE(MainForm->ActiveDocument(), MainForm->codeWindows->Slots().last().data());
    }

    void generatedTextGoesIntoItsOwnWindow()
    {
        frmDocument* other = MainForm->ActiveDocument();
        frmDocument* made = MainForm->codeWindows->Open("untitled.bas", "print 1\r\n[x]\r\nend");
        QVERIFY(made != other);
        QCOMPARE(made->Caption(), QString("untitled.bas"));
        QCOMPARE(made->Text(), QByteArray("print 1\r\n[x]\r\nend"));
        QCOMPARE(other->Text(), QByteArray());
        QVERIFY(MainForm->codeWindows->All().contains(made));
    }
};

QM_TEST_MAIN(tst_CodeWindows)
#include "tst_CodeWindows.moc"
