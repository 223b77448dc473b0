// The menu maker: branch labels, the statement and the window's Add and Copy with the item
// counter that runs on across menus.
#include "TestEnv.h"

#include "tools/MenuCode.h"
#include "tools/frmMenuMaker.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace qm;

// Tests the menu maker at two levels: the string builders directly, and the frmMenuMaker window
// through typing, Enter, clicks and Escape. The global MenuItemCounter numbers the default item
// names and labels and is shared by every window. So init resets it to zero, and counterContinues
// checks that it carries from one window to the next. CopyAndExit answers the single confirmation
// box and returns the clipboard text, or a marker string when the box or the window's closing went
// wrong.
class tst_MenuMaker : public QObject {
    Q_OBJECT

    // Types the item and label (replacing the boxes' texts) and presses Enter.
    static void Add(frmMenuMaker& w, const QString& item, const QString& label = QString())
    {
        // Both boxes are cleared because keyClicks appends to what is already there.
        w.Text2->clear();
        w.Text3->clear();
        QTest::keyClicks(w.Text2, item);
        QTest::keyClicks(w.Text3, label);
        QTest::keyClick(w.Text2, Qt::Key_Return);  // Enter presses "Add Item"
    }

    static QString CopyAndExit(frmMenuMaker& w)
    {
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        QTest::mouseClick(w.cmdCopy, Qt::LeftButton);
        // Any other number of boxes, style or text returns a marker string, so the caller's
        // compare shows what failed.
        if (boxes.shown.size() != 1 || boxes.shown[0].style != vbOKOnly
            || boxes.shown[0].text != "Menu information has been copied to the clipboard.  Please paste it into your code.")
            return "unexpected message";
        // The window must have closed after copying.
        return w.isVisible() ? "still open" : QGuiApplication::clipboard()->text();
    }

private slots:
    // The counter is global and outlives each window, so every test starts it from zero.
    void init() { MenuItemCounter = 0; }

    void fixBranchLabel_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("fixed");
        // Blanks become dots, and brackets are added around a label that has none.
        QTest::newRow("default") << "BranchLabel 1" << "[BranchLabel.1]";
        QTest::newRow("blanks become dots") << "open file" << "[open.file]";
        // A bracket at one end only gets its partner at the other end.
        QTest::newRow("closing only") << "save]" << "[save]";
        QTest::newRow("opening only") << "[save" << "[save]";
        QTest::newRow("bracketed") << "[save]" << "[save]";
        // A label with brackets inside but neither end bracketed is left as it is.
        QTest::newRow("brackets anywhere") << "a]b[c" << "a]b[c";
        // Inner blanks become dots even in a bracketed label.
        QTest::newRow("bracketed with blank") << "[a b]" << "[a.b]";
    }
    void fixBranchLabel()
    {
        QFETCH(QString, label);
        QFETCH(QString, fixed);
        QCOMPARE(FixBranchLabel(label), fixed);
    }

    void statement_data()
    {
        QTest::addColumn<bool>("popup");
        QTest::addColumn<QString>("handle");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("statement");
        // Each item is appended with a leading comma, and the separator " | " is written as given,
        // with no label.
        const QString items = ", \"Open\", [open], | , \"Exit\", [quit]";
        QTest::newRow("regular") << false << "#main" << "Menu Name" << "Menu #main, \"Menu Name\"" + items;
        // A popup uses neither the handle nor the name and drops the first comma of the items,
        // which leaves two blanks after Popupmenu.
        QTest::newRow("popup") << true << "ignored" << "ignored" << "Popupmenu  \"Open\", [open], | , \"Exit\", [quit]";
        // The handle is trimmed, its inner blanks become underscores and # is put in front; the
        // name keeps its ampersand.
        QTest::newRow("handle blanks") << false << " my win " << "&File" << "Menu #my_win, \"&File\"" + items;
        // Blank or empty boxes fall back to #main and Menu Name.
        QTest::newRow("empty boxes") << false << "  " << "" << "Menu #main, \"Menu Name\"" + items;
    }
    void statement()
    {
        QFETCH(bool, popup);
        QFETCH(QString, handle);
        QFETCH(QString, name);
        QFETCH(QString, statement);
        QString items;
        AddMenuItem(items, "Open", "open", 1);
        AddMenuItem(items, " | ", "", 2);
        AddMenuItem(items, "Exit", "quit", 3);
        QCOMPARE(MenuStatement(popup, handle, name, items), statement);
    }

    void defaultsAndSeparators_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("added");
        // A tab counts as text, so the item keeps it instead of taking a default name.
        QTest::newRow("a tab is text, not a blank") << 26 << "\t" << ", \"\t\", [BranchLabel.26]";
        // The count is not limited to 32767.
        QTest::newRow("past 32767") << 40000 << "" << ", \"MenuItem  40000\", [BranchLabel.40000]";
        // A number that is not negative is written with a leading blank: "MenuItem " plus " 1"
        // gives two blanks, and the blank in "BranchLabel 1" becomes a dot.
        QTest::newRow("default names") << 1 << "" << ", \"MenuItem  1\", [BranchLabel.1]";
        // For -2 the minus sign takes the blank's place, so the label gets no dot.
        QTest::newRow("negative count") << -2 << "" << ", \"MenuItem -2\", [BranchLabel-2]";
        // Only a single bar makes a separator, as in addItemsInWindow; "||" is an ordinary item.
        QTest::newRow("double bar is an item") << 1 << "||" << ", \"||\", [BranchLabel.1]";
        // Quotes in the item text are not escaped.
        QTest::newRow("quote kept") << 1 << "a\"b" << ", \"a\"b\", [BranchLabel.1]";
    }
    void defaultsAndSeparators()
    {
        QFETCH(int, n);
        QFETCH(QString, item);
        QFETCH(QString, added);
        QString items;
        // The label "  " is blank, so the default label with the number n is used.
        AddMenuItem(items, item, "  ", n);
        QCOMPARE(items, added);
    }

    // In a fresh run: the initial texts are used as typed, then default names follow the counter,
    // which separators use up too.
    void addItemsInWindow()
    {
        frmMenuMaker w;
        w.show();
        // The first Enter adds the initial texts Item Name and BranchLabel as they stand, then
        // clears both boxes.
        QTest::keyClick(w.Text2, Qt::Key_Return);
        QVERIFY(w.Text2->text().isEmpty());
        QVERIFY(w.Text3->text().isEmpty());
        // With empty boxes the default name takes the counter, here 2, because the first item took
        // 1.
        QTest::keyClick(w.Text2, Qt::Key_Return);
        // The separator takes number 3, so the final default item is number 4.
        Add(w, "|");
        Add(w, "");
        QCOMPARE(CopyAndExit(w), "Menu #main, \"Menu Name\", \"Item Name\", [BranchLabel], \"MenuItem  2\", "
                                 "[BranchLabel.2], | , \"MenuItem  4\", [BranchLabel.4]");
    }

    // The counter runs on into the next menu.
    void counterContinues()
    {
        {
            frmMenuMaker first;
            first.show();
            Add(first, "");
            Add(first, "");
            // Cancel closes the first window with nothing copied, but its two items have already
            // raised the counter to 2.
            QTest::mouseClick(first.cmdCancel, Qt::LeftButton);
        }
        frmMenuMaker second;
        second.show();
        // A new window starts with the initial texts again.
        QCOMPARE(second.Text2->text(), "Item Name");
        Add(second, "");
        // optType[1] chooses a popup, so the third item appears in a Popupmenu statement.
        QTest::mouseClick(second.optType[1], Qt::LeftButton);
        QCOMPARE(CopyAndExit(second), "Popupmenu  \"MenuItem  3\", [BranchLabel.3]");
    }

    void popupDisablesNameAndHandle()
    {
        frmMenuMaker w;
        w.show();
        QTest::mouseClick(w.optType[1], Qt::LeftButton);
        // Choosing the popup type disables Text1 and Text4; choosing the regular type enables them
        // again.
        QVERIFY(!w.Text1->isEnabled());
        QVERIFY(!w.Text4->isEnabled());
        QTest::mouseClick(w.optType[0], Qt::LeftButton);
        QVERIFY(w.Text1->isEnabled());
        QVERIFY(w.Text4->isEnabled());
    }

    void noItems_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("statement");
        QTest::newRow("regular") << 0 << "Menu #main, \"Menu Name\"";
        // With no items the regular statement is only its header, and the popup statement keeps
        // its trailing blank.
        QTest::newRow("popup") << 1 << "Popupmenu ";
    }
    void noItems()
    {
        QFETCH(int, type);
        QFETCH(QString, statement);
        frmMenuMaker w;
        w.show();
        QTest::mouseClick(w.optType[type], Qt::LeftButton);
        QCOMPARE(CopyAndExit(w), statement);
    }

    void cancelCopiesNothing()
    {
        test::ScriptedMsgBox boxes;
        QGuiApplication::clipboard()->setText("before");
        frmMenuMaker w;
        w.show();
        Add(w, "x");
        // Escape closes the window like Cancel: no message is shown and the clipboard is
        // untouched.
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        QCOMPARE(QGuiApplication::clipboard()->text(), "before");
        QVERIFY(boxes.shown.isEmpty());
    }
};

QM_TEST_MAIN(tst_MenuMaker)
#include "tst_MenuMaker.moc"
