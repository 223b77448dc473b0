// The variables viewer over a code window on the bare stage: its rows, sorting and the jump to a
// line. Its showing from the Tools menu is tested in tst_ExplorerCommands.
#include "editor/CodeWindowStage.h"
#include "editortools/ShowVarRows.h"

#include "editortools/dlgShowVar.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

using namespace qm;
using namespace qm::test;

namespace {
// Finds the row whose first column, the variable name, matches exactly. It returns null when no
// row matches. When a name is assigned on several lines, it returns the first row with that name
// in the list's current order.
QTreeWidgetItem* RowOf(const dlgShowVar& dialog, const QString& name)
{
    const QList<QTreeWidgetItem*> found = dialog.lvVar->findItems(name, Qt::MatchExactly, 0);
    return found.isEmpty() ? nullptr : found.first();
}

// Clicks the middle of a header section, measured in the header's viewport. The click then lands
// inside that column's section whatever the column widths are.
void ClickHeader(dlgShowVar& dialog, int column)
{
    QHeaderView* header = dialog.lvVar->header();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

// A double click as the user makes it: a click, then the second press that makes it double.
void DoubleClick(QTreeWidget* list, QTreeWidgetItem* row)
{
    // Both presses go to the center of the row's rectangle, so the item under the mouse is the row
    // being chosen.
    const QPoint at = list->visualItemRect(row).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// Returns the display line at the top of the editor, not a document line. With wrapping on, the
// two differ, so callers compare it with SCI_VISIBLEFROMDOCLINE.
long FirstVisibleLine(frmDocument* doc)
{
    return Send(Probe(doc).sci(), Sci::SCI_GETFIRSTVISIBLELINE);
}

// `count` numbered lines, with `assignments` put on the lines (counted from 1) they name.
QByteArray Program(int count, const QHash<int, QByteArray>& assignments, const QByteArray& filler = "' line")
{
    QByteArray text;
    // Lines are joined with CR LF and the last line gets none. Any line not named in assignments
    // takes the filler. For example, Program(3, {{2, "x = 1"}}) gives "' line\r\nx = 1\r\n' line".
    for (int line = 1; line <= count; ++line)
        text += (line > 1 ? "\r\n" : "") + assignments.value(line, filler);
    return text;
}
} // namespace

class tst_ShowVar : public QObject {
    Q_OBJECT
    CodeWindowStage stage;

private slots:
    void cleanup() { stage.CloseAllWindows(); }

    void rowsFollowTheScan_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("lines, left to right, duplicates kept")
            << QByteArray("x = 1 : y = 2\r\nprint x\r\n\r\nx = 3\r\nfor i = 1 to 10")
            << QStringList{"x@1", "y@1", "x@4", "i@5"};
        QTest::newRow("last line without a line end") << QByteArray("' start\r\ntotal=5") << QStringList{"total@2"};
        QTest::newRow("lines ending in LF only") << QByteArray("a = 1\nb = 2\n") << QStringList{"a@1", "b@2"};
        // The leading tab stays part of the name, and the single code page byte comes out as one
        // character.
        QTest::newRow("tabs and code page bytes") << QByteArray("\tn = 0\r\ncaf\xe9 = 1")
                                                  << QStringList{"\tn@1", QStringLiteral("caf\u00e9@2")};
        QTest::newRow("no assignments") << QByteArray("print 1\r\nx=5\r\nend") << QStringList{};
        QTest::newRow("empty program") << QByteArray() << QStringList{};
    }
    void rowsFollowTheScan()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, rows);
        stage.NewCodeWindow(text);
        // The rows are checked without showing the dialog, so constructing it over the active
        // window is enough to fill the list.
        dlgShowVar dialog(stage.Windows().Active(), &stage.Area());
        QCOMPARE(Rows(dialog), rows);
        QCOMPARE(dialog.lvVar->headerItem()->text(0), QString("Variable Name"));
        QCOMPARE(dialog.lvVar->headerItem()->text(1), QString("Line #"));
    }

    // Both the line number 33000 and the 40000-space indent are above 32767, the largest signed
    // 16-bit value. The rows "wide@33000" and "last@40000" therefore show that neither value wraps
    // around.
    void linesBeyondSixteenBits()
    {
        // Line numbers past 32,767 and a line longer than 32,767 characters.
        const QByteArray longLine = QByteArray(40000, ' ') + "wide = 2";
        stage.NewCodeWindow(Program(40000, {{33000, longLine}, {40000, "last = 1"}}));
        dlgShowVar dialog(stage.Windows().Active(), &stage.Area());
        QCOMPARE(Rows(dialog), (QStringList{"wide@33000", "last@40000"}));
    }

    void headerClicksSort_data()
    {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("as scanned") << QList<int>{} << QStringList{"mid", "zed", "alpha"};
        // The Line # column sorts as text. The lines are mid 2, zed 9 and alpha 10, and as text
        // "10" < "2" < "9", so ascending gives alpha, mid, zed.
        QTest::newRow("lines ascend as text") << QList<int>{1} << QStringList{"alpha", "mid", "zed"};
        QTest::newRow("again reverses") << QList<int>{1, 1} << QStringList{"zed", "mid", "alpha"};
        QTest::newRow("names ascend") << QList<int>{0} << QStringList{"alpha", "mid", "zed"};
        // The name click sorts ascending, and the click on the other column then reverses. The
        // result is line text descending: 9, 2, 10, which is zed, mid, alpha.
        QTest::newRow("direction carries to the other column") << QList<int>{0, 1} << QStringList{"zed", "mid", "alpha"};
        QTest::newRow("third click ascends again") << QList<int>{0, 0, 0} << QStringList{"alpha", "mid", "zed"};
    }
    void headerClicksSort()
    {
        QFETCH(QList<int>, clicks);
        QFETCH(QStringList, order);
        stage.NewCodeWindow(Program(12, {{2, "mid = 0"}, {9, "zed = 1"}, {10, "alpha = 2"}}));
        dlgShowVar dialog(stage.Windows().Active(), &stage.Area());
        dialog.show();
        // The dialog must be shown and exposed so the header has geometry for the clicks to hit.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        for (int column : clicks)
            ClickHeader(dialog, column);
        QStringList names;
        for (int i = 0; i < dialog.lvVar->topLevelItemCount(); ++i)
            names << dialog.lvVar->topLevelItem(i)->text(0);
        QCOMPARE(names, order);
    }

    void goToLineMakesItTheTopLine_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("wrap");
        QTest::newRow("button") << "button" << false;
        QTest::newRow("double click") << "double click" << false;
        QTest::newRow("button, wrapped lines above") << "button" << true;
    }
    void goToLineMakesItTheTopLine()
    {
        QFETCH(QString, how);
        QFETCH(bool, wrap);
        // Each filler line is about 600 characters long, so with wrapping on every line above the
        // target takes several display lines.
        const QByteArray filler = "' " + QByteArray("word ").repeated(120);
        frmDocument* doc = stage.NewCodeWindow(Program(300, {{3, "first = 1"}, {120, "target = 2"}}, filler));
        if (wrap) {
            Probe(doc).chkWrap()->click();
            // Confirms the checkbox click really turned wrapping on in the editor, so the wrapped
            // row tests what it names.
            QVERIFY(Send(Probe(doc).sci(), Sci::SCI_GETWRAPMODE) != 0);
        }
        QCoreApplication::processEvents();
        dlgShowVar dialog(stage.Windows().Active(), &stage.Area());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTreeWidgetItem* row = RowOf(dialog, "target");
        QVERIFY(row);
        dialog.lvVar->setCurrentItem(row);
        if (how == "button")
            QTest::mouseClick(dialog.cmdGoto, Qt::LeftButton);
        else
            DoubleClick(dialog.lvVar, row);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(CaretLine(doc), 119);
        QCOMPARE(Send(Probe(doc).sci(), Sci::SCI_GETCURRENTPOS), Send(Probe(doc).sci(), Sci::SCI_POSITIONFROMLINE, 119));
        const long top = Send(Probe(doc).sci(), Sci::SCI_VISIBLEFROMDOCLINE, 119);
        QCOMPARE(FirstVisibleLine(doc), top);
        QVERIFY(!wrap || top > 119);
    }

    void goToLineNearTheEndScrollsAsFarAsItCan()
    {
        frmDocument* doc = stage.NewCodeWindow(Program(300, {{299, "omega = 1"}}));
        dlgShowVar dialog(stage.Windows().Active(), &stage.Area());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClick(dialog.lvVar, Qt::Key_Return);  // the first row is chosen at load
        QVERIFY(!dialog.isVisible());
        QCOMPARE(CaretLine(doc), 298);
        const long first = FirstVisibleLine(doc);
        QVERIFY(first < 298);
        // The target line lies within the lines on screen, counting down from the first visible
        // one.
        QVERIFY(first + Send(Probe(doc).sci(), Sci::SCI_LINESONSCREEN) > 298);
        // Scrolling one more line down leaves the first visible line unchanged, which shows the
        // view was already at its limit.
        Send(Probe(doc).sci(), Sci::SCI_LINESCROLL, 0, 1);
        QCOMPARE(FirstVisibleLine(doc), first);
    }

    void goToLineWithoutARowComplains()
    {
        // "print 1" gives no rows, so Goto has nothing to jump to.
        stage.NewCodeWindow("print 1");
        dlgShowVar dialog(stage.Windows().Active(), &stage.Area());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        ScriptedMsgBox box;
        box.answer(vbOK);
        QTest::mouseClick(dialog.cmdGoto, Qt::LeftButton);
        QCOMPARE(box.shown.size(), 1);
        QCOMPARE(box.lastText(), QString("No variable is selected."));
        QCOMPARE(box.shown.first().title, QString("Error"));
        QCOMPARE(box.shown.first().icon(), int(vbCritical));
        // After the error box is dismissed, the viewer stays open.
        QVERIFY(dialog.isVisible());
        // Close is no cancel button, so Esc leaves the viewer open.
        QTest::keyClick(dialog.lvVar, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
    }
};

QM_TEST_MAIN(tst_ShowVar)
#include "tst_ShowVar.moc"
