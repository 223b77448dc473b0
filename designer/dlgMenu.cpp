/*
 * The menu editor dialog, working directly on the design's menu tables. lstNames shows the menu
 * titles; lstItems[0] and lstItems[1] show the current menu's captions and branches row for row.
 * Selecting a title sets curMenu and reloads both item lists. Each edit writes the design first,
 * sets guiChanged, then updates or rebuilds the lists. On leaving, the seams callbacks tell the
 * host the new menu caption or that the menu bar is hidden.
 */
#include "designer/dlgMenu.h"

#include "core/Controls.h"
#include "core/Twips.h"
#include "designer/GuiFormFile.h"
#include "designer/MenuTable.h"
#include "platform/InputBox.h"
#include "platform/MsgBox.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

namespace qm {

namespace {

// autoDefault is off so Enter never triggers whichever button has focus; only OKButton is the
// default.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption, const char* tooltip, double left,
                    double top, double width = 975)
{
    auto* button = MakeControl<QPushButton>(parent, name, caption);
    button->setToolTip(tooltip);
    button->setAutoDefault(false);
    PlaceTwips(button, left, top, width, 375);
    return button;
}

// A narrow button that shows a standard arrow icon from the style instead of text.
QPushButton* Arrow(QWidget* parent, const char* name, QStyle::StandardPixmap picture, const char* tooltip, double left,
                   double top)
{
    QPushButton* button = Button(parent, name, QString(), tooltip, left, top, 465);
    button->setIcon(parent->style()->standardIcon(picture));
    return button;
}

// All three lists share the same top and height and differ only in left edge and width.
QListWidget* List(QWidget* parent, const QString& name, double left, double width)
{
    auto* list = MakeControl<QListWidget>(parent, name);
    PlaceTwips(list, left, 360, width, 2415);
    return list;
}

QLabel* Label(QWidget* parent, const char* name, const char* caption, double left)
{
    auto* label = MakeControl<QLabel>(parent, name, caption);
    PlaceTwips(label, left, 120);
    return label;
}

} // namespace

// The flags give a title bar with only a close button.
dlgMenu::dlgMenu(GuiDesign& design, MenuEditorSeams seams, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      design(design), seams(std::move(seams))
{
    setObjectName("dlgMenu");
    IgnoreEscape(this);  // no cancel button
    setWindowTitle("Menu Editor");
    setFixedSize(FormPixelsX(this, 9855), FormPixelsY(this, 3555));

    Label1 = Label(this, "Label1", "Menu Names:", 120);
    lstNames = List(this, "lstNames", 120, 2415);
    cmdAddMenu = Button(this, "cmdAddMenu", "Add", "Add new menu.", 2640, 360);
    cmdEditMenu = Button(this, "cmdEditMenu", "Edit", "Edit selected menu.", 2640, 840);
    cmdRemoveMenu = Button(this, "cmdRemoveMenu", "Remove", "Remove selected menu.", 2640, 1320);
    cmdNameUp = Arrow(this, "cmdNameUp", QStyle::SP_ArrowUp, "Move menu up in list.", 2640, 1800);
    cmdNameDown = Arrow(this, "cmdNameDown", QStyle::SP_ArrowDown, "Move menu down in list.", 3150, 1800);

    Label2 = Label(this, "Label2", "Menu Items:", 3840);
    Label3 = Label(this, "Label3", "Branches:", 6240);
    lstItems = {List(this, "lstItems(0)", 3840, 2295), List(this, "lstItems(1)", 6240, 2295)};
    cmdAddItem = Button(this, "cmdAddItem", "Add", "Add an item to the current menu.", 8760, 360);
    cmdEditItem = Button(this, "cmdEditItem", "Edit", "Edit selected menu item.", 8760, 840);
    cmdRemoveItem = Button(this, "cmdRemoveItem", "Remove", "Remove selected menu item.", 8760, 1320);
    cmdItemUp = Arrow(this, "cmdItemUp", QStyle::SP_ArrowUp, "Move menu item up in list.", 8760, 1800);
    cmdItemDown = Arrow(this, "cmdItemDown", QStyle::SP_ArrowDown, " Move menu item down in list.", 9270, 1800);

    cmdNoMenu = Button(this, "cmdNoMenu", "Remove Menubar", "", 6240, 3000, 1695);
    OKButton = Button(this, "OKButton", "Exit", "Exit Menu Editor.", 8760, 3000);
    QFont bold = OKButton->font();
    bold.setBold(true);
    OKButton->setFont(bold);
    OKButton->setDefault(true);

    // Clearing a list reports row -1, which is ignored here.
    connect(lstNames, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            lstNames_Click();
    });
    // Each item list follows the other's selection. Setting the row a list already has emits
    // nothing, so the two do not loop.
    for (int k = 0; k < 2; ++k)
        connect(lstItems[k], &QListWidget::currentRowChanged, this, [this, k](int row) {
            if (row >= 0)
                lstItems[1 - k]->setCurrentRow(row);
        });
    connect(cmdAddMenu, &QPushButton::clicked, this, &dlgMenu::cmdAddMenu_Click);
    connect(cmdEditMenu, &QPushButton::clicked, this, &dlgMenu::cmdEditMenu_Click);
    connect(cmdRemoveMenu, &QPushButton::clicked, this, &dlgMenu::cmdRemoveMenu_Click);
    connect(cmdNameUp, &QPushButton::clicked, this, &dlgMenu::cmdNameUp_Click);
    connect(cmdNameDown, &QPushButton::clicked, this, &dlgMenu::cmdNameDown_Click);
    connect(cmdAddItem, &QPushButton::clicked, this, &dlgMenu::cmdAddItem_Click);
    connect(cmdEditItem, &QPushButton::clicked, this, &dlgMenu::cmdEditItem_Click);
    connect(cmdRemoveItem, &QPushButton::clicked, this, &dlgMenu::cmdRemoveItem_Click);
    connect(cmdItemUp, &QPushButton::clicked, this, &dlgMenu::cmdItemUp_Click);
    connect(cmdItemDown, &QPushButton::clicked, this, &dlgMenu::cmdItemDown_Click);
    connect(OKButton, &QPushButton::clicked, this, &dlgMenu::OKButton_Click);
    connect(cmdNoMenu, &QPushButton::clicked, this, &dlgMenu::cmdNoMenu_Click);

    // Adding the titles and selecting row 0 runs lstNames_Click, which loads the first menu's
    // items; only after that can the item buttons be enabled by count.
    EnableItemButtons(false);
    EnableNameButtons(design.MenuCount() > 0);
    for (int m = 0; m < design.MenuCount(); ++m)
        lstNames->addItem(design.guiMenuNames[std::size_t(m)]);
    if (lstNames->count() > 0)
        lstNames->setCurrentRow(0);
    EnableItemButtons(lstItems[0]->count() > 0);
}

QString dlgMenu::ExitCaption(const GuiDesign& design)
{
    // With no menu titles, the exit caption becomes the hint to click for editing.
    const QString titles = design.MenuTitles();
    return titles.isEmpty() ? QStringLiteral("    Click here to edit or remove menus.") : titles;
}

void dlgMenu::EnableNameButtons(bool enable)
{
    // Adding an item needs a menu, so it is enabled with the menu buttons.
    for (QPushButton* b : {cmdAddItem, cmdRemoveMenu, cmdEditMenu})
        b->setEnabled(enable);
}

void dlgMenu::EnableItemButtons(bool enable)
{
    for (QPushButton* b : {cmdEditItem, cmdRemoveItem})
        b->setEnabled(enable);
}

void dlgMenu::ReloadMenuList()
{
    lstNames->clear();
    for (int m = 0; m < design.MenuCount(); ++m)
        lstNames->addItem(TrimBlanks(design.guiMenuNames[std::size_t(m)]));
}

void dlgMenu::ReloadItemLists()
{
    lstItems[0]->clear();
    lstItems[1]->clear();
    // Nothing is listed when the first title slot is empty or curMenu points past the table.
    if (design.guiMenuNames[0].isEmpty() || curMenu == GuiMenuCount)
        return;
    const auto& items = design.guiMenuItems[std::size_t(curMenu)];
    for (const QString& item : items) {
        // Items are stored packed, so the first blank one ends the menu.
        if (TrimBlanks(item).isEmpty())
            break;
        lstItems[0]->addItem(MenuItemCaption(item));
        lstItems[1]->addItem(MenuItemBranch(item));
    }
    if (lstItems[0]->count() > 0)
        SelectItemRow(0);
}

void dlgMenu::SelectItemRow(int row)
{
    lstItems[0]->setCurrentRow(row);
    lstItems[1]->setCurrentRow(row);
}

bool dlgMenu::Acceptable(const QString& text, const QString& what, bool isItem)
{
    // FormTextFault returns an empty string for acceptable text, otherwise the fault to report.
    // Items and branches are also checked against MenuItemMark.
    const QString fault = FormTextFault(text, isItem ? MenuItemMark : QString());
    if (fault.isEmpty())
        return true;
    MsgBox(QStringLiteral("%1 cannot hold %2.").arg(what, fault), vbExclamation);
    return false;
}

QString dlgMenu::AskBranch(const QString& prompt, const QString& current)
{
    // An empty answer means cancel.
    const QString answer = InputBox(prompt, QString(), current);
    if (answer.isEmpty())
        return {};
    const QString branch = BracketBranch(answer);
    // Returns empty on cancel or on rejected text, and callers treat that as abort.
    return Acceptable(branch, QStringLiteral("A branch"), true) ? branch : QString();
}

void dlgMenu::lstNames_Click()
{
    curMenu = lstNames->currentRow();
    ReloadItemLists();
}

void dlgMenu::cmdAddMenu_Click()
{
    const QString name = InputBox("Please type a name for your menu.");
    if (name.isEmpty() || !Acceptable(name, QStringLiteral("A menu name"), false))
        return;
    // The table holds 21 menus: a 22nd is not stored, yet it becomes the current menu, which takes
    // no items.
    const int m = design.MenuCount();
    if (m == GuiMenuCount) {
        lstNames->setCurrentRow(-1);
        curMenu = m;
        ReloadItemLists();
        return;
    }
    design.guiMenuNames[std::size_t(m)] = name;
    design.guiMenuItems[std::size_t(m)] = {};
    design.guiChanged = true;
    lstNames->addItem(name);
    // Selecting the new row runs lstNames_Click, so the new, empty menu becomes curMenu.
    lstNames->setCurrentRow(m);
    EnableNameButtons(true);
}

void dlgMenu::cmdEditMenu_Click()
{
    const int row = lstNames->currentRow();
    if (row < 0) {
        MsgBox("Cannot edit menu.  No menu is selected.", vbCritical);
        return;
    }
    const QString title = design.guiMenuNames[std::size_t(row)];
    const QString name = InputBox("Please type a new name for " + title, QString(), title);
    if (name.isEmpty() || !Acceptable(name, QStringLiteral("A menu name"), false))
        return;
    design.guiMenuNames[std::size_t(row)] = name;
    design.guiChanged = true;
    lstNames->item(row)->setText(name);
}

void dlgMenu::cmdRemoveMenu_Click()
{
    const int row = lstNames->currentRow();
    if (row < 0) {
        MsgBox("Cannot remove menu.  No menu is selected.", vbCritical);
        return;
    }
    if (MsgBox("Remove menu named " + design.guiMenuNames[std::size_t(row)] + " ?", vbYesNo) != vbYes)
        return;
    // curMenu keeps the removed index, which now holds the next menu or an empty slot, so the item
    // lists are reloaded from it.
    RemoveMenu(design, row);
    design.guiChanged = true;
    ReloadMenuList();
    ReloadItemLists();
    if (design.MenuCount() == 0)
        EnableNameButtons(false);
}

void dlgMenu::MoveMenu(int step)
{
    const int row = lstNames->currentRow();
    const int to = row + step;
    // A move past either end is ignored: row 0 up gives -1, the last row down gives MenuCount.
    if (row < 0 || to < 0 || to >= design.MenuCount())
        return;
    SwapMenus(design, row, to);
    design.guiChanged = true;
    ReloadMenuList();
    // Selecting the new position runs lstNames_Click, so curMenu follows the moved menu.
    lstNames->setCurrentRow(to);
}

void dlgMenu::cmdNameUp_Click()
{
    MoveMenu(-1);
}

void dlgMenu::cmdNameDown_Click()
{
    MoveMenu(1);
}

void dlgMenu::cmdAddItem_Click()
{
    // After a removal the current menu may be a slot without title; items go only to titled menus.
    // A 22nd menu, which the table does not hold, silently takes none.
    if (curMenu >= design.MenuCount() && curMenu < GuiMenuCount) {
        MsgBox("Cannot add item.  No menu is selected.", vbCritical);
        return;
    }
    const QString answer = InputBox("Please type a name for this item.");
    if (answer.isEmpty())
        return;
    const QString caption = TypedItemCaption(answer);
    if (!Acceptable(caption, QStringLiteral("A menu item"), true))
        return;
    const QString branch =
        IsMenuBar(caption) ? MenuBarBranch : AskBranch("Please type a name for this item's branch.", QString());
    // A menu holds 21 items; a 22nd is not stored.
    const int row = curMenu < GuiMenuCount ? design.MenuItemCount(curMenu) : GuiMenuItemCount;
    if (branch.isEmpty() || row == GuiMenuItemCount)
        return;
    design.guiMenuItems[std::size_t(curMenu)][std::size_t(row)] = MenuItemText(caption, branch);
    design.guiChanged = true;
    lstItems[0]->addItem(caption);
    lstItems[1]->addItem(branch);
    SelectItemRow(row);
    EnableItemButtons(true);
}

void dlgMenu::cmdEditItem_Click()
{
    const int row = lstItems[0]->currentRow();
    if (row < 0) {
        MsgBox("Cannot edit item.  No item is selected.", vbCritical);
        return;
    }
    // The old texts come from the lists, which mirror the design row for row.
    const QString oldCaption = lstItems[0]->item(row)->text();
    const QString oldBranch = lstItems[1]->item(row)->text();
    const QString answer = InputBox("Please type a new name for " + oldCaption, QString(), oldCaption);
    if (answer.isEmpty())
        return;
    // The new caption stands as typed, but for a "[" on, which would read back as the branch.
    const QString caption = CaptionBeforeBracket(answer);
    if (!Acceptable(caption, QStringLiteral("A menu item"), true))
        return;
    const QString branch = AskBranch("Please type a new name for branch " + oldBranch, oldBranch);
    if (branch.isEmpty())
        return;
    design.guiMenuItems[std::size_t(curMenu)][std::size_t(row)] = MenuItemText(caption, branch);
    design.guiChanged = true;
    lstItems[0]->item(row)->setText(caption);
    lstItems[1]->item(row)->setText(branch);
}

void dlgMenu::cmdRemoveItem_Click()
{
    const int row = lstItems[0]->currentRow();
    if (row < 0) {
        MsgBox("Cannot remove item.  No item is selected.", vbCritical);
        return;
    }
    if (MsgBox("Remove menu item named " + lstItems[0]->item(row)->text() + " ?", vbYesNo) != vbYes)
        return;
    // The table shifts its items up, and the two list rows are taken out to match without a full
    // reload.
    RemoveMenuItem(design, curMenu, row);
    design.guiChanged = true;
    delete lstItems[0]->takeItem(row);
    delete lstItems[1]->takeItem(row);
    if (lstItems[0]->count() == 0)
        EnableItemButtons(false);
    else
        SelectItemRow(0);
}

void dlgMenu::MoveItem(int step)
{
    const int row = lstItems[0]->currentRow();
    const int to = row + step;
    // Bounds come from the caption list, whose count is the menu's item count.
    if (row < 0 || to < 0 || to >= lstItems[0]->count())
        return;
    SwapMenuItems(design, curMenu, row, to);
    design.guiChanged = true;
    ReloadItemLists();
    SelectItemRow(to);
}

void dlgMenu::cmdItemUp_Click()
{
    MoveItem(-1);
}

void dlgMenu::cmdItemDown_Click()
{
    MoveItem(1);
}

void dlgMenu::OKButton_Click()
{
    // The callbacks are optional; when absent, the dialog just closes.
    if (seams.setMenuCaption)
        seams.setMenuCaption(ExitCaption(design));
    accept();
}

void dlgMenu::cmdNoMenu_Click()
{
    // Only the flag changes; the menu tables stay as they are.
    design.guiHasMenu = false;
    design.guiChanged = true;
    if (seams.showMenu)
        seams.showMenu(false);
    accept();
}

} // namespace qm
