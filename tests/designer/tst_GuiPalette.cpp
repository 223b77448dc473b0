// The GUI builder's palette: its buttons report their index, the grid and lock buttons set the
// designer's switches, and the close button asks the host to hide the palette.
#include "TestEnv.h"

#include "designer/GuiPalette.h"

#include <QSignalSpy>
#include <QToolButton>

using namespace qm;

class tst_GuiPalette : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::IsolateHome(); }

    void buttonsReportTheirIndex()
    {
        GuiPalette palette;
        palette.show();
        QSignalSpy clicked(&palette, &GuiPalette::toolClicked);
        for (int i = 0; i < 22; ++i) {
            auto* button = palette.findChild<QToolButton*>(QString("cmdTools(%1)").arg(i));
            QVERIFY(button);
            QVERIFY(!button->icon().isNull());
            QTest::mouseClick(button, Qt::LeftButton);
        }
        QCOMPARE(clicked.size(), 22);
        for (int i = 0; i < 22; ++i)
            QCOMPARE(clicked[i][0].toInt(), i);
        QCOMPARE(palette.cmdTools[15]->toolTip(), QString("Window Defaults"));
        QCOMPARE(palette.cmdTools[16]->toolTip(), QString("Open Menu Editor"));
        // Two columns of buttons, from "New Gui Form" at the top to the grid and lock buttons.
        QCOMPARE(palette.cmdTools[0]->y(), palette.cmdTools[15]->y());
        QVERIFY(palette.cmdTools[0]->x() < palette.cmdTools[15]->x());
        QVERIFY(palette.chkLock->y() > palette.cmdTools[17]->y());
    }

    void gridLockAndClose()
    {
        GuiPalette palette;
        QVERIFY(palette.GridOn());
        QVERIFY(!palette.ControlsLocked());
        palette.show();
        QSignalSpy grid(&palette, &GuiPalette::gridChanged);
        QSignalSpy lock(&palette, &GuiPalette::lockChanged);
        QTest::mouseClick(palette.chkGrid, Qt::LeftButton);
        QVERIFY(!palette.GridOn());
        QTest::mouseClick(palette.chkGrid, Qt::LeftButton);
        QVERIFY(palette.GridOn());
        QCOMPARE(grid.size(), 2);
        QCOMPARE(grid[0][0].toBool(), false);
        QTest::mouseClick(palette.chkLock, Qt::LeftButton);
        QVERIFY(palette.ControlsLocked());
        QCOMPARE(lock.last()[0].toBool(), true);
        QTest::mouseClick(palette.chkLock, Qt::LeftButton);
        QVERIFY(!palette.ControlsLocked());

        // The host hides the palette: the palette keeps no shown-or-hidden state of its own.
        QSignalSpy closed(&palette, &GuiPalette::closed);
        QTest::mouseClick(palette.cmdGuiX, Qt::LeftButton);
        QCOMPARE(closed.size(), 1);
        QVERIFY(palette.isVisible());
    }
};

QM_TEST_MAIN(tst_GuiPalette)
#include "tst_GuiPalette.moc"
