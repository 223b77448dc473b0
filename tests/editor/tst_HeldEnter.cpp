// Enter in a code window's main view on a display of the test's own (Xvfb), typed through the X
// server: the server's own auto-repeat of a held key and the times it stamps on each key event,
// which the offscreen platform can't give.
#include "DesktopDisplay.h"
#include "editor/CodeWindowStage.h"

using namespace qm;
using namespace qm::test;

namespace {
constexpr unsigned int kReturn = 0xff0d;  // the key symbol of Return

// Sends a press or release of Return to the server, `delay` ms after the one before.
void Key(uint8_t type, uint32_t delay)
{
    xcb_connection_t* c = test::Display();
    xcb_test_fake_input(c, type, KeyCodeFor(c, kReturn).first, delay, XCB_WINDOW_NONE, 0, 0, 0);
    xcb_flush(c);
}
} // namespace

class tst_HeldEnter : public QObject {
    Q_OBJECT
    std::unique_ptr<CodeWindowStage> stage;
    frmDocument* doc = nullptr;

    // Waits until the server has delivered what it was sent and the last release has counted.
    static void Settle() { QTest::qWait(500); }

private slots:
    void initTestCase()
    {
        if (!DesktopDisplay::Absent().isEmpty())
            QSKIP(qPrintable("No desktop to test on: " + DesktopDisplay::Absent()));
        QVERIFY2(DesktopDisplay::Failure().isEmpty(), qPrintable(DesktopDisplay::Failure()));
        QVERIFY(KeyCodeFor(test::Display(), kReturn).first);
        stage = std::make_unique<CodeWindowStage>();
        QVERIFY(QTest::qWaitForWindowActive(&stage->Area()));
    }
    void init()
    {
        doc = stage->NewCodeWindow("  for j = 1 to 2");
        QVERIFY(doc);
        Send(Probe(doc).sci(), Sci::SCI_DOCUMENTEND);
        QTRY_COMPARE(QApplication::focusWidget(), Probe(doc).sci());
    }
    void cleanup() { stage->CloseAllWindows(); }

    // Two presses of the key 30 ms apart are two Enters: each indents the new line and closes the
    // block the line above opens.
    void quickPressesEachCount()
    {
        Key(XCB_KEY_PRESS, 0);
        Key(XCB_KEY_RELEASE, 20);
        Key(XCB_KEY_PRESS, 30);
        Key(XCB_KEY_RELEASE, 20);
        Settle();
        QCOMPARE(doc->Text(), QByteArray("  for j = 1 to 2\r\n      \r\n      \r\n  next  "));
    }

    // The key held down repeats; only its last release counts, for the last new line, which
    // follows an empty line: no indentation and no closer.
    void heldKeyCountsOnce()
    {
        Key(XCB_KEY_PRESS, 0);
        Key(XCB_KEY_RELEASE, 1500);
        Settle();
        const QByteArray text = doc->Text();
        QVERIFY2(text.count("\r\n") >= 3, text.constData());  // the server repeated the key
        QCOMPARE(text, "  for j = 1 to 2" + QByteArray("\r\n").repeated(text.count("\r\n")));
    }
};

int main(int argc, char** argv)
{
    IsolateHome();
    const DesktopDisplay desktop;
    QApplication app(argc, argv);
    QuietStartup();
    FailUnscriptedDialogs();
    tst_HeldEnter tc;
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_HeldEnter.moc"
