// The menu editor, driven through its controls' names: adding, editing, removing and moving menus
// and items at the table's limits, the item rules, the refusals and the two ways out.
#include "TestEnv.h"

#include "designer/dlgMenu.h"

#include <QListWidget>
#include <QPushButton>

using namespace qm;

namespace {

// Collects every row's text in display order; an empty list gives an empty QStringList, so
// comparisons against an expected list also check the row count.
QStringList Rows(const QListWidget* list)
{
    QStringList rows;
    for (int r = 0; r < list->count(); ++r)
        rows << list->item(r)->text();
    return rows;
}

// A design with the given menus, each with `items` items "<title><n>  [b<n>]".
GuiDesign Menus(const QStringList& titles, int items = 0)
{
    // Fills menu slots from 0 upward, leaving later slots as a default GuiDesign has them;
    // Menus({"File"}, 2) gives the title "File" and the items "File0  [b0]" and "File1  [b1]",
    // because the index fills both %2 places.
    GuiDesign d;
    for (int m = 0; m < titles.size(); ++m) {
        d.guiMenuNames[std::size_t(m)] = titles[m];
        for (int i = 0; i < items; ++i)
            d.guiMenuItems[std::size_t(m)][std::size_t(i)] = QString("%1%2  [b%2]").arg(titles[m]).arg(i);
    }
    return d;
}

} // namespace

// Each test opens a dialog on the fixture's own design member and afterwards reads that member to
// see what the dialog changed; the two seams record what the dialog sends to its host.
class tst_dlgMenu : public QObject {
    Q_OBJECT

    GuiDesign design;
    // Replaced by each Open and destroyed in cleanup, so no dialog, or seam lambda holding this,
    // outlives its test function.
    std::unique_ptr<dlgMenu> dialog;
    // Holds the last text passed to the first seam; Open clears it, so an empty value means no
    // caption was sent since then.
    QString caption;
    // Holds each value passed to the second seam, in call order, so a test can check both how many
    // calls came and their values.
    QVector<bool> shown;

    // The design is copied in before the dialog is built, because the dialog works on this member
    // and not on the argument; the records are cleared first so they only hold what this dialog
    // sends.
    void Open(const GuiDesign& d)
    {
        design = d;
        caption.clear();
        shown.clear();
        dialog = std::make_unique<dlgMenu>(design, MenuEditorSeams{[this](const QString& c) { caption = c; },
                                                                   [this](bool on) { shown << on; }});
        dialog->show();
    }
    // Looks the list up by object name and gives null when no such child exists.
    QListWidget* List(const char* name) const { return dialog->findChild<QListWidget*>(name); }
    // A missing or disabled button records a failure naming it and returns before any click, so a
    // test cannot pass by clicking a button that the user could not press.
    void Click(const char* name) const
    {
        auto* button = dialog->findChild<QPushButton*>(name);
        QVERIFY2(button && button->isEnabled(), name);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The item lists show exactly menu `m` of the table.
    bool ListsMatch(int m) const
    {
        QStringList captions, branches;
        for (int i = 0; i < design.MenuItemCount(m); ++i) {
            captions << design.guiMenuItems[std::size_t(m)][std::size_t(i)].section("  [", 0, 0);
            branches << "[" + design.guiMenuItems[std::size_t(m)][std::size_t(i)].section("  [", 1);
        }
        return Rows(List("lstItems(0)")) == captions && Rows(List("lstItems(1)")) == branches;
    }

private slots:
    void initTestCase() { test::IsolateHome(); }
    // Runs after every test function and every data row, so each one starts with no dialog.
    void cleanup() { dialog.reset(); }

    // With no menus, the buttons that need a menu or an item are disabled, while adding a menu,
    // the moves and both exits stay available. With menus, the first title is selected and its
    // items are shown.
    void opensOnTheFirstMenu()
    {
        Open(GuiDesign());
        for (const char* name : {"cmdAddItem", "cmdEditMenu", "cmdRemoveMenu", "cmdEditItem", "cmdRemoveItem"})
            QVERIFY2(!dialog->findChild<QPushButton*>(name)->isEnabled(), name);
        for (const char* name : {"cmdAddMenu", "cmdNameUp", "cmdNameDown", "cmdItemUp", "cmdItemDown", "OKButton", "cmdNoMenu"})
            QVERIFY2(dialog->findChild<QPushButton*>(name)->isEnabled(), name);

        Open(Menus({"File", "Edit"}, 2));
        QCOMPARE(Rows(List("lstNames")), (QStringList{"File", "Edit"}));
        QCOMPARE(List("lstNames")->currentRow(), 0);
        QVERIFY(ListsMatch(0));
        QCOMPARE(List("lstItems(1)")->currentRow(), 0);
        QVERIFY(dialog->cmdEditItem->isEnabled());
        List("lstNames")->setCurrentRow(1);
        QVERIFY(ListsMatch(1));
        // The caption list and the branch list move their selection together.
        List("lstItems(0)")->setCurrentRow(1);
        QCOMPARE(List("lstItems(1)")->currentRow(), 1);
        // There is no cancel button, so Esc leaves the editor open.
        QTest::keyClick(List("lstNames"), Qt::Key_Escape);
        QVERIFY(dialog->isVisible());
        // The caption seam is only called on the way out, so it has not been called here.
        QVERIFY(caption.isEmpty());
    }

    // Each row gives the caption answer, the branch answer, the item expected in slot 0 and how
    // many item prompts appear. Branch text loses its spaces and brackets, and a caption is cut at
    // its first "[". Any "|" makes the item a separator with the branch [none] and no branch
    // prompt. An empty branch answer stores nothing.
    void addItem_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("prompts");
        QTest::newRow("plain") << "&Open" << "doOpen" << "&Open  [doOpen]" << 2;
        QTest::newRow("bracketed branch") << "&Open" << " [doOpen] " << "&Open  [doOpen]" << 2;
        QTest::newRow("half bracketed") << "Open" << "doOpen]" << "Open  [doOpen]" << 2;
        QTest::newRow("bracket cuts the caption") << "Open[x]" << "y" << "Open  [y]" << 2;
        QTest::newRow("empty caption") << "[x]" << "y" << "  [y]" << 2;
        QTest::newRow("bar anywhere") << "a|b" << "" << "--bar--  [none]" << 1;
        QTest::newRow("bar typed") << "--bar--" << "" << "--bar--  [none]" << 1;
        QTest::newRow("branch cancelled") << "Open" << "" << "" << 2;
    }
    // The answers are used in order: the menu title goes to Add Menu, and the rest go to Add Item.
    // That is why the number of prompts shown is one more than the item's own prompts. guiChanged
    // is set even in the cancelled row, because the menu was added.
    void addItem()
    {
        QFETCH(QString, typed);
        QFETCH(QString, branch);
        QFETCH(QString, item);
        QFETCH(int, prompts);
        Open(GuiDesign());
        test::ScriptedInputBox input;
        input.answers << "&File" << typed << branch;
        Click("cmdAddMenu");
        QCOMPARE(design.guiMenuNames[0], QString("&File"));
        Click("cmdAddItem");
        QCOMPARE(input.shown.size(), 1 + prompts);
        QCOMPARE(input.shown[1].prompt, QString("Please type a name for this item."));
        if (prompts == 2)
            QCOMPARE(input.shown[2].prompt, QString("Please type a name for this item's branch."));
        QCOMPARE(design.guiMenuItems[0][0], item);
        QVERIFY(ListsMatch(0));
        QVERIFY(design.guiChanged);
    }

    // The caption prompt names the old caption and offers it as the default text, and the branch
    // prompt shows the old branch in brackets; "Save[z]" is still stored as "Save".
    void editItemTakesTheCaptionAsTyped()
    {
        Open(Menus({"F"}, 2));
        test::ScriptedInputBox input;
        List("lstItems(0)")->setCurrentRow(1);
        input.answers << "Save[z]" << "doSave";
        Click("cmdEditItem");
        QCOMPARE(input.shown[0].prompt, QString("Please type a new name for F1"));
        QCOMPARE(input.shown[0].defaultText, QString("F1"));
        QCOMPARE(input.shown[1].prompt, QString("Please type a new name for branch [b1]"));
        QCOMPARE(design.guiMenuItems[0][1], QString("Save  [doSave]"));
        QVERIFY(ListsMatch(0));

        // No separator rule here: "|" and "--bar--" are captions, and the branch is asked for.
        input.answers << "a|b" << "x";
        Click("cmdEditItem");
        QCOMPARE(input.shown.size(), 4);
        QCOMPARE(design.guiMenuItems[0][1], QString("a|b  [x]"));
        // "[y]" loses its brackets and is stored inside new ones, so it does not become "[[y]]".
        input.answers << "--bar--" << "[y]";
        Click("cmdEditItem");
        QCOMPARE(input.shown.size(), 6);
        QCOMPARE(design.guiMenuItems[0][1], QString("--bar--  [y]"));
        QVERIFY(ListsMatch(0));

        // A cancelled branch keeps the old item in the table and the lists.
        input.answers << "Other" << "";
        Click("cmdEditItem");
        QCOMPARE(design.guiMenuItems[0][1], QString("--bar--  [y]"));
        QVERIFY(ListsMatch(0));
    }

    // Each menu slot is filled to the item limit, and then the last slot of menu 0 is emptied, so
    // menu 0 has room for exactly one more item.
    void tableLimitsHoldSilently()
    {
        QStringList titles;
        for (int m = 0; m < GuiMenuCount; ++m)
            titles << QString("M%1").arg(m);
        GuiDesign full = Menus(titles, GuiMenuItemCount);
        full.guiMenuItems[0][20].clear();
        Open(full);
        test::ScriptedMsgBox boxes;
        test::ScriptedInputBox input;
        // A 22nd menu is not stored, but it is the current menu from then on: no item is stored
        // while it is, not even in the first menu, which has room.
        input.answers << "Extra";
        Click("cmdAddMenu");
        QCOMPARE(input.shown.size(), 1);
        QCOMPARE(input.shown[0].prompt, QString("Please type a name for your menu."));
        // The item lists show the unstored menu, which is empty.
        QVERIFY(Rows(List("lstItems(0)")).isEmpty());
        input.answers << "More" << "more";
        // Both prompts still appear even though nothing is stored.
        Click("cmdAddItem");
        QCOMPARE(input.shown.size(), 3);
        QCOMPARE(input.shown[2].prompt, QString("Please type a name for this item's branch."));
        // Nor does a full menu take a 22nd item.
        List("lstNames")->setCurrentRow(1);
        input.answers << "More" << "more";
        Click("cmdAddItem");
        QCOMPARE(input.shown.size(), 5);
        QCOMPARE(design.guiMenuNames, full.guiMenuNames);
        QCOMPARE(design.guiMenuItems, full.guiMenuItems);
        // No message box reports the limits, and guiChanged stays false.
        QVERIFY(boxes.shown.isEmpty());
        QVERIFY(!design.guiChanged);

        // Removing an item of a full menu leaves 20 and an empty last slot; other menus stay.
        List("lstItems(0)")->setCurrentRow(3);
        boxes.answer(vbYes);
        Click("cmdRemoveItem");
        QCOMPARE(boxes.lastText(), QString("Remove menu item named M13 ?"));
        QCOMPARE(design.MenuItemCount(1), 20);
        QCOMPARE(design.guiMenuItems[1][3], QString("M14  [b4]"));
        QVERIFY(design.guiMenuItems[1][20].isEmpty());
        QCOMPARE(design.MenuItemCount(2), 21);
        QVERIFY(ListsMatch(1));
        // After a removal, both lists select their first row again.
        QCOMPARE(List("lstItems(0)")->currentRow(), 0);
        QVERIFY(boxes.unexpected.isEmpty());
    }

    // Answering No to the confirmation keeps the menu; answering Yes shifts the later menus'
    // titles and items down one slot and leaves the vacated last slot empty.
    void removeMenu()
    {
        const GuiDesign three = Menus({"A", "B", "C"}, 2);
        Open(three);
        test::ScriptedMsgBox boxes;
        List("lstNames")->setCurrentRow(1);
        boxes.answer(vbNo);
        Click("cmdRemoveMenu");
        QCOMPARE(boxes.lastText(), QString("Remove menu named B ?"));
        QCOMPARE(design.MenuCount(), 3);

        boxes.answer(vbYes);
        Click("cmdRemoveMenu");
        QCOMPARE(design.MenuCount(), 2);
        QCOMPARE(design.guiMenuNames[1], QString("C"));
        QCOMPARE(design.guiMenuItems[1], three.guiMenuItems[2]);
        QVERIFY(design.guiMenuItems[2][0].isEmpty());
        QCOMPARE(Rows(List("lstNames")), (QStringList{"A", "C"}));
        // Removal leaves no title selected, but the item lists still show slot 1, which now holds
        // C's items.
        QCOMPARE(List("lstNames")->currentRow(), -1);
        QVERIFY(ListsMatch(1));

        // With no title selected, Edit and Remove refuse.
        boxes.answer(vbOK);
        Click("cmdRemoveMenu");
        QCOMPARE(boxes.lastText(), QString("Cannot remove menu.  No menu is selected."));
        // These refusals use the critical icon.
        QCOMPARE(boxes.shown.last().icon(), int(vbCritical));
        boxes.answer(vbOK);
        Click("cmdEditMenu");
        QCOMPARE(boxes.lastText(), QString("Cannot edit menu.  No menu is selected."));

        // Removing every menu disables the name buttons.
        for (int k = 0; k < 2; ++k) {
            List("lstNames")->setCurrentRow(0);
            boxes.answer(vbYes);
            Click("cmdRemoveMenu");
        }
        QCOMPARE(design.MenuCount(), 0);
        QVERIFY(!dialog->cmdAddItem->isEnabled());
        QVERIFY(!dialog->cmdEditMenu->isEnabled());
        QVERIFY(!dialog->cmdRemoveMenu->isEnabled());
        QVERIFY(boxes.unexpected.isEmpty());
    }

    // After a removal no title is selected, so Add Item refuses before any prompt, and the vacated
    // slot 1 receives nothing.
    void itemsGoOnlyToATitledMenu()
    {
        Open(Menus({"A", "B"}, 1));
        test::ScriptedMsgBox boxes;
        test::ScriptedInputBox input;
        List("lstNames")->setCurrentRow(1);
        boxes.answer(vbYes);
        Click("cmdRemoveMenu");
        boxes.answer(vbOK);
        Click("cmdAddItem");
        QCOMPARE(boxes.lastText(), QString("Cannot add item.  No menu is selected."));
        QVERIFY(input.shown.isEmpty());
        QVERIFY(design.guiMenuItems[1][0].isEmpty());
    }

    // Moving the first title up or the last one down does nothing and leaves guiChanged false. A
    // move swaps titles and item arrays together, and the selection follows the moved title.
    void moves()
    {
        const GuiDesign two = Menus({"A", "B"}, 3);
        Open(two);
        Click("cmdNameUp");
        QVERIFY(!design.guiChanged);
        Click("cmdNameDown");
        QCOMPARE(design.guiMenuNames[0], QString("B"));
        QCOMPARE(design.guiMenuItems[0], two.guiMenuItems[1]);
        QCOMPARE(design.guiMenuItems[1], two.guiMenuItems[0]);
        QCOMPARE(List("lstNames")->currentRow(), 1);
        Click("cmdNameDown");
        QCOMPARE(design.guiMenuNames[1], QString("A"));

        QVERIFY(ListsMatch(1));
        List("lstItems(1)")->setCurrentRow(2);
        // Row 2 is the last item, so Down leaves it in place; Up then swaps slots 1 and 2, and
        // both lists follow it to row 1.
        Click("cmdItemDown");
        QCOMPARE(design.guiMenuItems[1][2], QString("A2  [b2]"));
        Click("cmdItemUp");
        QCOMPARE(design.guiMenuItems[1][1], QString("A2  [b2]"));
        QCOMPARE(design.guiMenuItems[1][2], QString("A1  [b1]"));
        QCOMPARE(List("lstItems(0)")->currentRow(), 1);
        QCOMPARE(List("lstItems(1)")->currentRow(), 1);
        QVERIFY(ListsMatch(1));
    }

    // Each row names the button to click, the answers typed and the refusal text that is expected.
    // Edit Menu can be tested because the first title is selected on open.
    void refusesTextsAFormFileCannotHold_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("message");
        QTest::newRow("star in an item") << "cmdAddItem" << QStringList{"a*b"} << "A menu item cannot hold \"*\".";
        QTest::newRow("star in a branch") << "cmdAddItem" << QStringList{"a", "b*"} << "A branch cannot hold \"*\".";
        QTest::newRow("separator in a title") << "cmdAddMenu" << QStringList{"a\u00a0b"}
                                              << "A menu name cannot hold character 160.";
        QTest::newRow("line break in a title") << "cmdEditMenu" << QStringList{"a\nb"}
                                               << "A menu name cannot hold a line break.";
    }
    // A refused text leaves the table, the lists and guiChanged exactly as they were loaded.
    void refusesTextsAFormFileCannotHold()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, answers);
        QFETCH(QString, message);
        const GuiDesign before = Menus({"A"}, 1);
        Open(before);
        test::ScriptedMsgBox boxes;
        test::ScriptedInputBox input;
        input.answers << answers;
        boxes.answer(vbOK);
        Click(qPrintable(button));
        QCOMPARE(boxes.lastText(), message);
        QCOMPARE(design.guiMenuNames, before.guiMenuNames);
        QCOMPARE(design.guiMenuItems, before.guiMenuItems);
        QVERIFY(ListsMatch(0));
        QVERIFY(!design.guiChanged);
    }

    // Setting row -1 clears the item selection, so Edit Item and Remove Item refuse with a message
    // instead of acting on any item.
    void itemCommandsNeedASelection()
    {
        Open(Menus({"A"}, 1));
        test::ScriptedMsgBox boxes;
        List("lstItems(0)")->setCurrentRow(-1);
        boxes.answer(vbOK);
        Click("cmdEditItem");
        QCOMPARE(boxes.lastText(), QString("Cannot edit item.  No item is selected."));
        boxes.answer(vbOK);
        Click("cmdRemoveItem");
        QCOMPARE(boxes.lastText(), QString("Cannot remove item.  No item is selected."));
        // Removing the only item disables the item buttons.
        List("lstItems(0)")->setCurrentRow(0);
        boxes.answer(vbYes);
        Click("cmdRemoveItem");
        QVERIFY(design.guiMenuItems[0][0].isEmpty());
        QVERIFY(!dialog->cmdEditItem->isEnabled());
        QVERIFY(boxes.unexpected.isEmpty());
    }

    // Choosing another menu leaves the item buttons as they are: the load, Add and Remove set them.
    void itemButtonsStayAsTheyAreWhenAMenuIsChosen()
    {
        GuiDesign d = Menus({"A", "B"});
        d.guiMenuItems[0][0] = "x  [y]";
        Open(d);
        test::ScriptedMsgBox boxes;
        List("lstNames")->setCurrentRow(1);
        QVERIFY(ListsMatch(1));
        boxes.answer(vbOK);
        Click("cmdEditItem");
        QCOMPARE(boxes.lastText(), QString("Cannot edit item.  No item is selected."));

        std::swap(d.guiMenuItems[0], d.guiMenuItems[1]);
        Open(d);
        List("lstNames")->setCurrentRow(1);
        QVERIFY(ListsMatch(1));
        QVERIFY(!dialog->cmdEditItem->isEnabled());
        QVERIFY(!dialog->cmdRemoveItem->isEnabled());
        QVERIFY(boxes.unexpected.isEmpty());
    }

    // OK sends a placeholder caption when there are no menus, and otherwise each title followed by
    // four spaces; it sets guiHasMenu without setting guiChanged.
    void exitAndRemoveMenubar()
    {
        Open(GuiDesign());
        Click("OKButton");
        QCOMPARE(caption, QString("    Click here to edit or remove menus."));
        QVERIFY(!dialog->isVisible());

        Open(Menus({"&File", "&Help"}, 1));
        Click("OKButton");
        QCOMPARE(caption, QString("&File    &Help    "));
        QVERIFY(design.guiHasMenu);
        QVERIFY(!design.guiChanged);

        const GuiDesign before = Menus({"&File"}, 2);
        Open(before);
        // Removing the menu bar sends false once to the second seam, sends no caption, sets
        // guiChanged and keeps the stored items.
        Click("cmdNoMenu");
        QCOMPARE(shown, QVector<bool>{false});
        QVERIFY(!design.guiHasMenu);
        QVERIFY(design.guiChanged);
        QVERIFY(caption.isEmpty());
        QCOMPARE(design.guiMenuItems, before.guiMenuItems);
        QVERIFY(!dialog->isVisible());
    }
};

// Creates the application object and runs every private slot of the class in declaration order.
QTEST_MAIN(tst_dlgMenu)
#include "tst_dlgMenu.moc"
