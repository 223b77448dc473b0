// The RGB colour previewer and the colour-names chart, opened from the main window's commands.
#include "editor/CodeWindowSupport.h"
#include "editortools/EditorToolsSupport.h"

#include "core/ColorTable.h"
#include "tools/frmColor.h"
#include "tools/frmColorNames.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <cstdlib>

using namespace qm;
using namespace qm::test;

namespace {
// Returns null unless exactly one previewer is open, so a second window opened by the command
// fails the caller's QVERIFY.
frmColor* OpenPreviewer()
{
    MainForm->Action("mnuToolRGB")->trigger();
    const QList<frmColor*> open = OpenWindows<frmColor>();
    return open.size() == 1 ? open.first() : nullptr;
}
} // namespace

class tst_ColorTools : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { StartProgram(); }
    void cleanup()
    {
        // Closed windows are deleted later, so posted deletions are flushed to keep them out of
        // the next test's OpenWindows.
        for (frmColor* w : OpenWindows<frmColor>())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Enter presses "OK!": the status line gets the three parts and the colour number, and the
    // window closes.
    void ok_writesStatusLine_data()
    {
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("blue");
        QTest::addColumn<QString>("status");
        // A value of -1 leaves the slider as opened, at 128; the colour number is R + G*256 +
        // B*65536, here 128 + 32768 + 8388608 = 8421504.
        QTest::newRow("as opened") << -1 << -1 << -1 << "R- 128     G- 128     B- 128     Long-8421504";
        QTest::newRow("red") << 255 << 0 << 0 << "R- 255     G- 0     B- 0     Long-255";
        QTest::newRow("blue") << 0 << 0 << 255 << "R- 0     G- 0     B- 255     Long-16711680";
        QTest::newRow("black") << 0 << 0 << 0 << "R- 0     G- 0     B- 0     Long-0";
        // 1 + 2*256 + 3*65536 = 1 + 512 + 196608 = 197121.
        QTest::newRow("mixed") << 1 << 2 << 3 << "R- 1     G- 2     B- 3     Long-197121";
    }
    void ok_writesStatusLine()
    {
        QFETCH(int, red);
        QFETCH(int, green);
        QFETCH(int, blue);
        QFETCH(QString, status);
        MainForm->SetStatusText("before");
        frmColor* w = OpenPreviewer();
        QVERIFY(w);
        // Owned by the main window and not modal, so the main window stays usable.
        QCOMPARE(w->parentWidget(), static_cast<QWidget*>(MainForm));
        QVERIFY(!w->isModal());
        const int values[] = {red, green, blue};
        for (int i = 0; i < 3; ++i)
            if (values[i] >= 0)
                w->findChild<QSlider*>(QStringLiteral("Slider1(%1)").arg(i))->setValue(values[i]);

        QTest::keyClick(w, Qt::Key_Return);

        QCOMPARE(MainForm->PanelText(1), status);
        QVERIFY(OpenWindows<frmColor>().isEmpty());
    }

    // Each slider drives its label and its part of the preview colour, from the keyboard too.
    void slider_refreshesLabelAndBox_data()
    {
        QTest::addColumn<int>("slider");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("color");
        // Home goes to 0, Right adds 1, PageUp adds 5 and End goes to 255; only the moved slider's
        // part of the colour changes.
        QTest::newRow("red to 0") << 0 << int(Qt::Key_Home) << "Label1" << "Red - 0" << QColor(0, 128, 128);
        QTest::newRow("green up 1") << 1 << int(Qt::Key_Right) << "Label2" << "Green - 129" << QColor(128, 129, 128);
        QTest::newRow("blue page up 5") << 2 << int(Qt::Key_PageUp) << "Label3" << "Blue - 133" << QColor(128, 128, 133);
        QTest::newRow("blue to 255") << 2 << int(Qt::Key_End) << "Label3" << "Blue - 255" << QColor(128, 128, 255);
    }
    void slider_refreshesLabelAndBox()
    {
        QFETCH(int, slider);
        QFETCH(int, key);
        QFETCH(QString, label);
        QFETCH(QString, text);
        QFETCH(QColor, color);
        frmColor* w = OpenPreviewer();
        QVERIFY(w);
        // All three parts start at 128, in the box and in the labels.
        QCOMPARE(w->Colbox->palette().color(QPalette::Window), QColor(128, 128, 128));
        for (const char* name : {"Label1", "Label2", "Label3"})
            QVERIFY(w->findChild<QLabel*>(name)->text().endsWith(" - 128"));

        QTest::keyClick(w->findChild<QSlider*>(QStringLiteral("Slider1(%1)").arg(slider)), Qt::Key(key));

        QCOMPARE(w->findChild<QLabel*>(label)->text(), text);
        QCOMPARE(w->Colbox->palette().color(QPalette::Window), color);
    }

    void close_leavesStatusLine()
    {
        MainForm->SetStatusText("before");
        frmColor* w = OpenPreviewer();
        QVERIFY(w);
        w->Slider1[0]->setValue(7);
        w->close();
        // Closing without OK leaves the status line as it was, even after a slider has moved.
        QCOMPARE(MainForm->PanelText(1), QStringLiteral("before"));
    }

    // The previewer has no cancel button: Esc leaves it open.
    void escape_leavesPreviewerOpen()
    {
        frmColor* w = OpenPreviewer();
        QVERIFY(w);
        // The key goes to a slider, the widget that has focus; posted deletions are flushed so
        // that a window closed by Escape would already be gone from the count.
        QTest::keyClick(w->Slider1[0], Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(OpenWindows<frmColor>().size(), 1);
        QVERIFY(w->isVisible());
    }

    // The command again brings the open previewer forward; a new one starts at 128 again.
    void command_whileOpen_keepsOneWindow()
    {
        frmColor* first = OpenPreviewer();
        QVERIFY(first);
        first->Slider1[1]->setValue(10);
        // The command again returns the same window, with the slider value it already had.
        QCOMPARE(OpenPreviewer(), first);
        QCOMPARE(first->Slider1[1]->value(), 10);
        first->close();
        // The closed window must be deleted before the command, so that the command makes a new
        // one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmColor* again = OpenPreviewer();
        QVERIFY(again);
        QCOMPARE(again->Slider1[1]->value(), 128);
    }

    // The names chart is modal without owner; Enter leaves it open, Esc closes it.
    void names_escCloses_enterDoesNot()
    {
        bool shown = false, ownerless = false, openAfterEnter = false, closedByEsc = false;
        // The callback runs while the dialog is shown modally, and the trigger returns only once
        // it closes; results go into flags, checked afterwards, so the callback always ends the
        // dialog, through done(0) if Esc did not.
        OnModal<frmColorNames>([&](frmColorNames* d) {
            shown = true;
            ownerless = d->parentWidget() == nullptr;
            QTest::keyClick(d, Qt::Key_Return);
            openAfterEnter = d->isVisible();
            QTest::keyClick(d, Qt::Key_Escape);
            closedByEsc = !d->isVisible();
            if (!closedByEsc)
                d->done(0);
        });
        MainForm->Action("mnuColorNames")->trigger();
        QVERIFY(shown);
        QVERIFY(ownerless);
        QVERIFY(openAfterEnter);
        QVERIFY(closedByEsc);
    }

    // Each cell is filled with its colour (read at a corner, clear of the name) and its name is
    // written in white on the dark columns and in black on the light ones.
    void chart_cells_data()
    {
        QTest::addColumn<QPoint>("topLeft");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<QColor>("ink");
        const QColor white(255, 255, 255), black(0, 0, 0);
        // The chart is 303 by 101: columns start at x = 2, 77, 152 and 227, 73 pixels wide; rows
        // start at y = 1, 25, 51 and 75, with heights 22, 24, 22 and 23.
        QTest::newRow("darkred") << QPoint(2, 1) << QSize(73, 22) << QColor(128, 0, 0) << white;
        QTest::newRow("pink") << QPoint(227, 1) << QSize(73, 22) << QColor(255, 0, 255) << black;
        QTest::newRow("blue") << QPoint(77, 25) << QSize(73, 24) << QColor(0, 0, 255) << black;
        QTest::newRow("darkcyan") << QPoint(152, 25) << QSize(73, 24) << QColor(0, 128, 128) << white;
        QTest::newRow("brown") << QPoint(152, 51) << QSize(73, 22) << QColor(128, 128, 0) << white;
        QTest::newRow("green") << QPoint(77, 51) << QSize(73, 22) << QColor(0, 255, 0) << black;
        QTest::newRow("lightgray") << QPoint(77, 75) << QSize(73, 23) << QColor(192, 192, 192) << black;
        QTest::newRow("black") << QPoint(152, 75) << QSize(73, 23) << QColor(0, 0, 0) << white;
        QTest::newRow("white") << QPoint(227, 75) << QSize(73, 23) << QColor(255, 255, 255) << black;
    }
    void chart_cells()
    {
        QFETCH(QPoint, topLeft);
        QFETCH(QSize, size);
        QFETCH(QColor, fill);
        QFETCH(QColor, ink);
        const QImage chart = frmColorNames::ChartPicture();
        QCOMPARE(chart.size(), QSize(303, 101));
        const QRect cell(topLeft, size);
        // Both corners are checked because the name is drawn in the middle, away from them.
        QCOMPARE(chart.pixelColor(cell.topLeft()), fill);
        QCOMPARE(chart.pixelColor(cell.bottomRight()), fill);
        // The pixel just outside each corner must be the black grid, which fixes the cell's exact
        // bounds.
        QCOMPARE(chart.pixelColor(cell.topLeft() - QPoint(1, 1)), QColor(0, 0, 0));  // the black grid
        QCOMPARE(chart.pixelColor(cell.bottomRight() + QPoint(1, 1)), QColor(0, 0, 0));
        // Letters are smoothed at their edges: count the pixels nearer the ink than the fill.
        const auto distance = [](const QColor& a, const QColor& b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
        };
        int inked = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                inked += distance(chart.pixelColor(x, y), ink) < distance(chart.pixelColor(x, y), fill);
        // More than ten such pixels show the name is drawn in that ink rather than in the other
        // one.
        QVERIFY2(inked > 10, "the name is written in the expected colour");
    }
};

QM_TEST_MAIN(tst_ColorTools)
#include "tst_ColorTools.moc"
