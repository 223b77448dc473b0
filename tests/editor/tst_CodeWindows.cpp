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
        QCOMPARE(MainForm->Windows().Slots().size(), 3);
        QVERIFY(MainForm->Windows().Slots()[0].isNull() && MainForm->Windows().Slots()[1].isNull());
    }

    void slotsAreNeverReused()
    {
        MainForm->Windows().Open();
        QCOMPARE(MainForm->ActiveDocument()->Caption(), QString("Document 3"));
        frmDocument* second = nullptr;
        MainForm->Windows().Open();
        second = MainForm->ActiveDocument();
        QCOMPARE(second->Caption(), QString("Document 4"));
        second->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(MainForm->Windows().Slots()[4].isNull());
        MainForm->Windows().Open();
        QCOMPARE(MainForm->ActiveDocument()->Caption(), QString("Document 5"));
        QCOMPARE(MainForm->Windows().Slots().size(), 6);
    }

    void newWindowBecomesActive()
    {
        frmDocument* before = MainForm->ActiveDocument();
        MainForm->Windows().Open();
        QVERIFY(MainForm->ActiveDocument() != before);
        QCOMPARE(MainForm->ActiveDocument(), MainForm->Windows().Slots().last().data());
    }

    void generatedTextGoesIntoItsOwnWindow()
    {
        frmDocument* other = MainForm->ActiveDocument();
        frmDocument* made = MainForm->Windows().Open("untitled.bas", "print 1\r\n[x]\r\nend");
        QVERIFY(made != other);
        QCOMPARE(made->Caption(), QString("untitled.bas"));
        QCOMPARE(made->Text(), QByteArray("print 1\r\n[x]\r\nend"));
        QCOMPARE(other->Text(), QByteArray());
        QVERIFY(MainForm->Windows().All().contains(made));
    }
};

QM_TEST_MAIN(tst_CodeWindows)
#include "tst_CodeWindows.moc"
