// The editor hook on the active code window's main view: which view it watches, and the
// bookmark-margin click and scroll behaviours it adds.
#include "editor/CodeWindowStage.h"

#include "core/Options.h"
#include "editor/EditorHook.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

using namespace qm;
using namespace qm::test;

// Each test starts from a fresh, only code window holding "print" and 300 numbered lines in a 500
// by 300 frame, so the main view always has text to scroll and a first line to show a tip for.
class tst_EditorHook : public QObject {
    Q_OBJECT
    CodeWindowStage stage;
    // Set by init; stays the active window unless a test opens a second one.
    frmDocument* doc = nullptr;

    // Adds 2 pixels to the top of the line's first position so a click lands inside that line
    // rather than on its border with the line above.
    int LineY(int line) const
    {
        return int(Send(Probe(doc).sci(), Sci::SCI_POINTYFROMPOSITION, 0, Send(Probe(doc).sci(), Sci::SCI_POSITIONFROMLINE, line))) + 2;
    }
    // Coordinates are relative to the view's viewport, where the margins start at x 0.
    void RightClick(int x, int y)
    {
        QTest::mousePress(Probe(doc).sci()->viewport(), Qt::RightButton, {}, QPoint(x, y));
        QTest::mouseRelease(Probe(doc).sci()->viewport(), Qt::RightButton, {}, QPoint(x, y));
    }
    void ShowTip()
    {
        Send(Probe(doc).sci(), Sci::SCI_GOTOPOS, Send(Probe(doc).sci(), Sci::SCI_GETLINEENDPOSITION, 0));
        doc->ShowSyntax();
        QVERIFY(Send(Probe(doc).sci(), Sci::SCI_CALLTIPACTIVE));
    }
    bool TipActive() const { return Send(Probe(doc).sci(), Sci::SCI_CALLTIPACTIVE) != 0; }

private slots:
    // LineNums is set before SetSciColors because, as rightClickInTheBookmarkMarginTogglesThatLine
    // checks, that call gives margin 0 a width only when line numbers are on.
    void init()
    {
        CurrentOptions.LineNums = true;
        stage.CloseAllWindows();
        doc = stage.NewCodeWindow("print\r\n" + NumberedLines(300));
        doc->resize(500, 300);
        doc->SetSciColors(Probe(doc).sci());
    }
    void cleanup() { stage.CloseAllWindows(); }

    void hookFollowsTheActiveCodeWindow()
    {
        QVERIFY(Probe(doc).hook()->IsHooked());
        frmDocument* second = stage.NewCodeWindow();
        QVERIFY(Probe(second).hook()->IsHooked());
        QVERIFY(!Probe(doc).hook()->IsHooked());
        Probe(doc).hook()->Hook(false);  // not the hooked view: nothing changes
        QVERIFY(Probe(second).hook()->IsHooked());
        second->close();
        QCOMPARE(stage.Windows().Active(), doc);
        QVERIFY(Probe(doc).hook()->IsHooked());
    }

    // Each offset is added to the width of margin 0, so it counts from where the bookmark margin
    // begins; offsets 0 through 10 all toggle, so both edges belong to it.
    void rightClickInTheBookmarkMarginTogglesThatLine_data()
    {
        QTest::addColumn<bool>("lineNumbers");
        QTest::addColumn<int>("offset");  // from the margin's left edge, in pixels; the margin is 10 wide
        QTest::addColumn<bool>("toggles");
        QTest::newRow("left edge") << true << 0 << true;
        QTest::newRow("middle") << true << 5 << true;
        QTest::newRow("right edge") << true << 10 << true;
        // With line numbers off, margin 0 has no width, so there is no row for an offset of -1.
        QTest::newRow("in the line numbers") << true << -1 << false;
        QTest::newRow("in the text") << true << 11 << false;
        QTest::newRow("no line numbers, left edge") << false << 0 << true;
        QTest::newRow("no line numbers, right edge") << false << 10 << true;
        QTest::newRow("no line numbers, in the text") << false << 11 << false;
    }
    void rightClickInTheBookmarkMarginTogglesThatLine()
    {
        QFETCH(bool, lineNumbers);
        QFETCH(int, offset);
        QFETCH(bool, toggles);
        CurrentOptions.LineNums = lineNumbers;
        doc->SetSciColors(Probe(doc).sci());
        const int w0 = int(Send(Probe(doc).sci(), Sci::SCI_GETMARGINWIDTHN, 0));
        QCOMPARE(w0 > 0, lineNumbers);
        PutCaretOnLine(doc, 0);
        RightClick(w0 + offset, LineY(4));
        QCOMPARE(BookmarkedLines(doc), toggles ? QList<int>{4} : QList<int>{});
        QCOMPARE(CaretLine(doc), toggles ? 4 : 0);
        if (toggles) {
            RightClick(w0 + offset, LineY(4));
            QVERIFY(BookmarkedLines(doc).isEmpty());
        }
    }

    // Line numbers are off here, so x 3 falls inside the bookmark margin and x 200 falls in the
    // text.
    void rightClickInTheMarginOpensNoMenu_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<bool>("menu");
        QTest::newRow("bookmark margin") << 3 << false;
        QTest::newRow("text") << 200 << true;
    }
    void rightClickInTheMarginOpensNoMenu()
    {
        QFETCH(int, x);
        QFETCH(bool, menu);
        CurrentOptions.LineNums = false;
        doc->SetSciColors(Probe(doc).sci());
        bool shown = false;
        // The zero-delay timer fires inside the menu's own event loop when a menu opens, closing
        // it so the test cannot hang; otherwise it fires during processEvents below and finds no
        // popup.
        QTimer::singleShot(0, [&] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                shown = true;
                popup->close();
            }
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(x, LineY(2)),
                                Probe(doc).sci()->viewport()->mapToGlobal(QPoint(x, LineY(2))));
        QApplication::sendEvent(Probe(doc).sci()->viewport(), &event);
        QCoreApplication::processEvents();
        QCOMPARE(shown, menu);
    }

    void scrollBarsCloseTheTipButTheWheelDoesNot_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("closes");
        QTest::newRow("dragging the slider") << "drag" << true;
        QTest::newRow("arrow") << "step" << true;
        QTest::newRow("track") << "page" << true;
        QTest::newRow("wheel") << "wheel" << false;
    }
    // Every way of scrolling must move the bar down (checked below), so the only difference
    // between rows is how the scroll happened, not whether it did.
    void scrollBarsCloseTheTipButTheWheelDoesNot()
    {
        QFETCH(QString, how);
        QFETCH(bool, closes);
        ShowTip();
        QScrollBar* bar = Probe(doc).sci()->verticalScrollBar();
        const int before = bar->value();
        if (how == "drag") {
            // Moving the slider while it is held down is what makes this count as a drag rather
            // than a plain change of value.
            bar->setSliderDown(true);
            bar->setSliderPosition(before + 20);
            bar->setSliderDown(false);
        } else if (how == "step") {
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        } else if (how == "page") {
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        } else {
            const QPoint at(100, 100);
            // An angle delta of -120 is one wheel notch toward the end of the text.
            QWheelEvent wheel(at, Probe(doc).sci()->viewport()->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(Probe(doc).sci()->viewport(), &wheel);
        }
        QVERIFY(bar->value() > before);
        QCOMPARE(!TipActive(), closes);
    }

    // With a second window active, the first view gets no bookmark from a margin click, and Enter
    // after "if a then" adds only a bare line end, with no indentation and no closing line.
    void inactiveWindowsViewIsNotWatched()
    {
        frmDocument* second = stage.NewCodeWindow();
        QCOMPARE(stage.Windows().Active(), second);
        CurrentOptions.LineNums = false;
        doc->SetSciColors(Probe(doc).sci());
        RightClick(3, LineY(4));
        QVERIFY(BookmarkedLines(doc).isEmpty());
        Probe(doc).sci()->SendScintilla(Sci::SCI_SETTEXT, 0UL, "if a then");
        Send(Probe(doc).sci(), Sci::SCI_DOCUMENTEND);
        QTest::keyClick(Probe(doc).sci(), Qt::Key_Return);
        QCOMPARE(doc->Text(), QByteArray("if a then\r\n"));
    }
};

QM_TEST_MAIN(tst_EditorHook)
#include "tst_EditorHook.moc"
