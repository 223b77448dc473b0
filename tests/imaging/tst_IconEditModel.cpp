// The icon editor's model: transforms, painting on the magnified view, colour picking and the
// undo that toggles between the states before and after the last change.
#include "imaging/IconEditModel.h"

#include <QTest>

using namespace qm;

namespace {

// A pixel of the 32-by-32 icon and the colour set there, so that a data row can give a whole
// expected icon as a short list.
struct Dot {
    int x, y;
    QRgb colour;
};
using Dots = QVector<Dot>;

// Labels for the swatches the tests choose. ChooseSwatch(12) must give Red and ChooseSwatch(9)
// must give Blue, as pressesOnGridLinesDoNothing and changeAll check.
const QRgb Red = IconPalette[12], Green = IconPalette[10], Blue = IconPalette[9];

// Starts from a default IconImage and sets only the listed pixels. The tests compare an untouched
// icon with IconImage(), so every other pixel stays as a new icon has it. A later dot at the same
// place overwrites an earlier one.
IconImage IconWith(const Dots& dots)
{
    IconImage icon;
    for (const Dot& d : dots)
        icon.SetPixel(d.x, d.y, d.colour);
    return icon;
}

// Three marked pixels in the top-left corner.
IconImage Corner()
{
    // Asymmetric on purpose: each transform and each shift sends red, green and blue to different
    // places, so a wrong mapping shows.
    return IconWith({{0, 0, Red}, {1, 0, Green}, {0, 1, Blue}});
}

// A view point inside cell (x, y).
QPoint Cell(int x, int y)
{
    // The view draws each icon pixel as a 10-pixel cell, with grid lines at multiples of 10.
    // Adding 5 lands in the middle of the cell: for example, Cell(2, 3) is (25, 35).
    return {10 * x + 5, 10 * y + 5};
}

void Press(IconEditModel& m, Qt::MouseButton button, QPoint at)
{
    m.PressView(button, at.x(), at.y());
}

// Press and release together make one finished change, which Undo then reverses as a whole.
void Click(IconEditModel& m, QPoint at)
{
    Press(m, Qt::LeftButton, at);
    m.ReleaseView(Qt::LeftButton);
}

} // namespace

// QTest data columns can only carry types registered as metatypes.
Q_DECLARE_METATYPE(Dots)
Q_DECLARE_METATYPE(IconEditModel::Transform)

class tst_IconEditModel : public QObject {
    Q_OBJECT

private slots:
    // Positions are in the 32-by-32 icon. Mirror sends x to 31 − x. Rotate sends (x, y) to (31 −
    // y, x), so blue at (0, 1) goes to (30, 0). Shifts wrap round, so red at x = 0 shifted left
    // reappears at x = 31.
    void transforms_data()
    {
        using T = IconEditModel::Transform;
        QTest::addColumn<T>("transform");
        QTest::addColumn<Dots>("expected");
        QTest::newRow("mirror") << T::Mirror << Dots{{31, 0, Red}, {30, 0, Green}, {31, 1, Blue}};
        QTest::newRow("flip") << T::Flip << Dots{{0, 31, Red}, {1, 31, Green}, {0, 30, Blue}};
        QTest::newRow("rotate clockwise") << T::Rotate << Dots{{31, 0, Red}, {31, 1, Green}, {30, 0, Blue}};
        QTest::newRow("shift left") << T::ShiftLeft << Dots{{31, 0, Red}, {0, 0, Green}, {31, 1, Blue}};
        QTest::newRow("shift right") << T::ShiftRight << Dots{{1, 0, Red}, {2, 0, Green}, {1, 1, Blue}};
        QTest::newRow("shift up") << T::ShiftUp << Dots{{0, 31, Red}, {1, 31, Green}, {0, 0, Blue}};
        QTest::newRow("shift down") << T::ShiftDown << Dots{{0, 1, Red}, {1, 1, Green}, {0, 2, Blue}};
    }
    void transforms()
    {
        QFETCH(IconEditModel::Transform, transform);
        QFETCH(Dots, expected);
        IconEditModel m;
        m.Icon = Corner();
        m.Apply(transform);
        QCOMPARE(m.Icon, IconWith(expected));
        // Every change marks the icon and can be undone.
        QVERIFY(m.IconModified);
        m.Undo();
        QCOMPARE(m.Icon, Corner());
    }

    // Each block starts from Corner again only because the block before it came back to Corner.
    // Mirror then flip must equal two quarter turns.
    void transformsThatComeBack()
    {
        using T = IconEditModel::Transform;
        IconEditModel m;
        m.Icon = Corner();
        for (int i = 0; i < 4; ++i)
            m.Apply(T::Rotate);
        QCOMPARE(m.Icon, Corner());
        for (int i = 0; i < 32; ++i)
            m.Apply(T::ShiftLeft);
        QCOMPARE(m.Icon, Corner());
        for (T t : {T::Mirror, T::Flip}) {
            m.Apply(t);
            m.Apply(t);
            QCOMPARE(m.Icon, Corner());
        }
        m.Apply(T::Mirror);
        m.Apply(T::Flip);
        IconImage twice = Corner();
        twice.Rotate();
        twice.Rotate();
        QCOMPARE(m.Icon, twice);
    }

    // Undo swaps two snapshots, before and after the last change, instead of walking back through
    // a history. UndoShowsBefore tells which of the two is shown.
    void undoToggles()
    {
        using T = IconEditModel::Transform;
        IconEditModel m;
        m.Icon = Corner();
        m.Apply(T::Mirror);
        IconImage mirrored = m.Icon;
        m.Undo();
        QCOMPARE(m.Icon, Corner());
        QVERIFY(m.UndoShowsBefore);
        m.Undo();  // two Undos: back to the state after the change
        QCOMPARE(m.Icon, mirrored);
        QVERIFY(!m.UndoShowsBefore);

        // This third Undo shows Corner again. The Flip applied there replaces both snapshots, so
        // the next Undo returns to Corner rather than to the mirrored icon.
        m.Undo();
        m.Apply(T::Flip);  // undo, a transform, and undo again: before that transform
        m.Undo();
        QCOMPARE(m.Icon, Corner());
    }

    // Clearing leaves the icon unmarked but can still be undone, and undoing the clear marks the
    // icon.
    void undoMarksTheIcon()
    {
        IconEditModel m;
        m.Icon = Corner();
        m.ClearIcon();
        QVERIFY(!m.IconModified);
        QVERIFY(m.UndoEnabled);
        QVERIFY(!m.RuntimeEnabled);
        m.Undo();
        QCOMPARE(m.Icon, Corner());
        QVERIFY(m.IconModified);
    }

    // Each move with the button held paints the cell under it. The whole press-to-release stroke
    // is a single change for Undo.
    void paintingAStroke()
    {
        IconEditModel m;
        m.ChooseSwatch(12);
        Press(m, Qt::LeftButton, Cell(2, 3));
        QVERIFY(m.Painting);
        m.MoveView(Cell(3, 3).x(), Cell(3, 3).y());
        m.MoveView(40, 35);  // on a grid line: nothing
        m.MoveView(Cell(4, 4).x(), Cell(4, 4).y());
        m.ReleaseView(Qt::LeftButton);
        m.MoveView(Cell(5, 5).x(), Cell(5, 5).y());  // no longer painting
        QCOMPARE(m.Icon, IconWith({{2, 3, Red}, {3, 3, Red}, {4, 4, Red}}));
        QVERIFY(m.IconModified);
        QVERIFY(m.UndoEnabled && m.RuntimeEnabled);
        m.Undo();  // the whole stroke
        QCOMPARE(m.Icon, IconImage());
    }

    void pressesOnGridLinesDoNothing_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("button");
        QTest::newRow("column line, left") << QPoint(10, 15) << int(Qt::LeftButton);
        QTest::newRow("row line, right") << QPoint(15, 320) << int(Qt::RightButton);
        QTest::newRow("corner") << QPoint(0, 0) << int(Qt::LeftButton);
    }
    // A press on a grid line does nothing at all: it starts no stroke, enables no undo, and a
    // right press there picks no colour, so the swatch's Red stays current.
    void pressesOnGridLinesDoNothing()
    {
        QFETCH(QPoint, at);
        QFETCH(int, button);
        IconEditModel m;
        m.ChooseSwatch(12);
        Press(m, Qt::MouseButton(button), at);
        QVERIFY(!m.Painting);
        QVERIFY(!m.IconModified);
        QVERIFY(!m.UndoEnabled);
        QCOMPARE(m.CurrentColor, Red);
        QCOMPARE(m.Icon, IconImage());
    }

    // ChangeAll repaints every pixel that has the clicked pixel's colour. Both reds, although not
    // adjacent, become blue, while green is left as it is.
    void changeAll()
    {
        IconEditModel m;
        m.Icon = IconWith({{0, 0, Red}, {5, 9, Red}, {6, 9, Green}});
        m.CurrentTool = IconEditModel::Tool::ChangeAll;
        m.ChooseSwatch(9);
        Click(m, Cell(5, 9));
        QCOMPARE(m.Icon, IconWith({{0, 0, Blue}, {5, 9, Blue}, {6, 9, Green}}));
        m.Undo();
        QCOMPARE(m.Icon, IconWith({{0, 0, Red}, {5, 9, Red}, {6, 9, Green}}));

        // A click on the current colour changes nothing yet marks the icon.
        IconEditModel same;
        same.CurrentTool = IconEditModel::Tool::ChangeAll;
        same.ChooseTransparent();
        Click(same, Cell(1, 1));
        QCOMPARE(same.Icon, IconImage());
        QVERIFY(same.IconModified);
        // Both snapshots exist and are equal, which is what Undo toggles between in this case.
        QCOMPARE(*same.BeforeSnapshot, *same.AfterSnapshot);
    }

    // A right press picks the pixel's colour. ShownColor follows only icon colours and
    // transparent, while CurrentColor takes any colour.
    void eyedropper()
    {
        IconEditModel m;
        m.Icon = IconWith({{1, 1, Green}, {2, 2, qRgb(1, 2, 3)}});
        Press(m, Qt::RightButton, Cell(1, 1));
        QCOMPARE(m.CurrentColor, Green);
        QCOMPARE(m.ShownColor, Green);
        Press(m, Qt::RightButton, Cell(2, 2));  // not an icon colour: current, not shown
        QCOMPARE(m.CurrentColor, qRgb(1, 2, 3));
        QCOMPARE(m.ShownColor, Green);
        Press(m, Qt::RightButton, Cell(0, 0));  // transparent
        QCOMPARE(m.CurrentColor, TransparentColor);
        QCOMPARE(m.ShownColor, TransparentColor);
        QVERIFY(!m.IconModified);

        // Painting with the transparent colour makes pixels transparent.
        m.Icon = IconWith({{1, 1, Green}});
        // CurrentColor is still transparent from the last pick, so this click clears the green
        // pixel.
        Click(m, Cell(1, 1));
        QCOMPARE(m.Icon, IconImage());
    }
};

QTEST_MAIN(tst_IconEditModel)
#include "tst_IconEditModel.moc"
