// The main window's top toolbar and its drop-down menus.
#include "mainwindow/frmMain.h"

#include "mainwindow/DesignerCommands.h"
#include "mainwindow/MenuTable.h"
#include "mainwindow/ToolbarPictures.h"

#include "core/Settings.h"
#include "mainwindow/UserApps.h"
#include "platform/MsgBox.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <iterator>

namespace qm {

namespace {
// The toolbar from left to right: the menu rows its buttons show, by object name, "|" for a
// separator and "User" for the user applications' drop-down button.
const char* const kToolbarLayout[] = {
    "mnuWindowNewWindow", "mnuFileOpenCode", "mnuFileSave", "mnuFilePrint", "|",
    "mnuEditCut", "mnuEditCopy", "mnuEditPaste", "mnuEditFind", "|",
    "mnuRun", "mnuDebug", "mnuShowOptions", "|",
    "User", "|", "mnuSpecial", "|", "mnuPreview", "|", "mnuHelp"};

// A drop-down button shows a menu's row: a click on it runs one item row, and its drop-down holds
// item rows in an order of its own (object names separated by blanks).
struct ToolbarDropDown {
    const char* menu;
    const char* click;
    const char* items;
};

const ToolbarDropDown kToolbarDropDowns[] = {
    {"mnuSpecial", "mnuToolGame",
     "mnuToolGame mnuToolArray mnuMaker mnuToolMB mnuWrapper mnuToolPrinter mnuToolSnipWork mnuToolSnippet "
     "mnuToolMask mnuToolAVI mnuPackage mnuToolIcon mnuToolbar mnuToolStylebit mnuToolTE"},
    {"mnuPreview", "mnuToolBitmap",
     "mnuToolWav mnuToolBitmap mnuToolMedia mnuToolRGB mnuColorDialog mnuColorNames mnuToolFont mnuToolKeyCode "
     "mnuToolAscii"},
    {"mnuHelp", "mnuHelpContents", "mnuHelpInstruct mnuHelpContents mnuHelpOption mnuHelpAbout mnuHelpForum mnuHelpEmail"},
};

// The Help drop-down's "Support Forum" shows the forum's row but runs nothing.
constexpr const char* kIdleToolbarItem = "mnuHelpForum";

// Catches double clicks on the toolbar's free space.
class DoubleClickFilter : public QObject {
public:
    DoubleClickFilter(frmMain* main) : QObject(main), main(main) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick) {
            main->tbToolBar_DblClick();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    frmMain* main;
};
} // namespace

void frmMain::BuildToolbar()
{
    tbToolBar = addToolBar("Toolbar");
    tbToolBar->setObjectName("tbToolBar");
    tbToolBar->setMovable(false);
    tbToolBar->installEventFilter(new DoubleClickFilter(this));
    // Shown or hidden from the frame's own context menu too: the Options menu's mark follows.
    connect(tbToolBar->toggleViewAction(), &QAction::toggled, this,
            [this](bool on) { Action("mnuOptionsToolbar")->setChecked(on); });
    for (const char* name : kToolbarLayout) {
        if (qstrcmp(name, "|") == 0)
            tbToolBar->addSeparator();
        else if (qstrcmp(name, "User") == 0)
            AddUserAppsButton();
        else
            AddToolbarButton(MenuRowNamed(name));
    }
}

void frmMain::AddToolbarButton(const MenuRow& row)
{
    const QString key = QString::fromLatin1(row.toolKey);
    const QString tooltip = *row.toolText ? QString::fromLatin1(row.toolText) : key;
    // An item that runs in the same context away from its menu is that row's own action on the
    // toolbar, under the button's word; the others (Cut, Copy, Paste and Find, which follow the
    // code window rather than the Edit menu; the drop-down buttons) are actions of their own that
    // run a row.
    if (row.kind == MenuRow::Item && CommandContextOf(row) == row.context) {
        QAction* own = Action(row.name);
        tbToolBar->addAction(own);
        toolbarItems.insert(key.toLower(), own);
        ShowAsButton(own, key, tooltip);
        return;
    }
    const auto dropDown = std::find_if(std::begin(kToolbarDropDowns), std::end(kToolbarDropDowns),
                                       [&row](const ToolbarDropDown& d) { return qstrcmp(d.menu, row.name) == 0; });
    const bool isDropDown = dropDown != std::end(kToolbarDropDowns);
    QAction* button = AddRowCopy(tbToolBar, MenuRowNamed(isDropDown ? dropDown->click : row.name), key, key);
    ShowAsButton(button, key, tooltip);
    if (!isDropDown)
        return;
    QMenu* menu = AddDropDown(button);
    for (const QByteArray& name : QByteArray(dropDown->items).split(' ')) {
        const MenuRow& item = MenuRowNamed(name);
        const QString text =
            *item.toolText ? QString::fromLatin1(item.toolText) : QString::fromLatin1(item.caption).remove('&');
        AddRowCopy(menu, item, QString::fromLatin1(item.toolKey), text, name != kIdleToolbarItem);
    }
}

void frmMain::ShowAsButton(QAction* button, const QString& key, const QString& tooltip)
{
    button->setIcon(ToolbarPicture(key.toLower(), tbToolBar->iconSize().width(), devicePixelRatioF()));
    button->setIconVisibleInMenu(false);
    button->setIconText(key);
    button->setToolTip(tooltip);
}

QAction* frmMain::AddRowCopy(QWidget* on, const MenuRow& row, const QString& key, const QString& text, bool runs)
{
    QAction* command = Action(row.name);
    QAction* copy = AddToolbarItem(on, key, text);
    if (runs)
        connect(copy, &QAction::triggered, command, &QAction::trigger);
    rowCopies.append({copy, CommandContextOf(row)});
    return copy;
}

QAction* frmMain::AddToolbarItem(QWidget* on, const QString& key, const QString& text)
{
    auto* item = new QAction(text, on);
    item->setObjectName("tbToolBar_" + key);
    on->addAction(item);
    toolbarItems.insert(key.toLower(), item);
    return item;
}

QMenu* frmMain::AddDropDown(QAction* button)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(button->objectName() + "_Menu");
    button->setMenu(menu);
    if (auto* tb = qobject_cast<QToolButton*>(tbToolBar->widgetForAction(button)))
        tb->setPopupMode(QToolButton::MenuButtonPopup);
    return menu;
}

void frmMain::AddUserAppsButton()
{
    QAction* button = AddToolbarItem(tbToolBar, "User", "User");
    ShowAsButton(button, "User", "User-defined Applications");
    connect(button, &QAction::triggered, this, [this] { UserButtonClick(*this); });
    QMenu* menu = AddDropDown(button);
    for (int k = 1; k <= 10; ++k)
        connect(AddToolbarItem(menu, UserAppKey(k), "none"), &QAction::triggered, this, [k] { StartUserApp(k); });
    menu->addSeparator();
    connect(AddToolbarItem(menu, "addremove", "Add/Remove"), &QAction::triggered, this,
            [this] { ShowUserAppsDialog(*this); });
}

QAction* frmMain::ToolbarItem(const QString& key) const
{
    return toolbarItems.value(key.toLower());
}

void frmMain::tbToolBar_DblClick()
{
    if (MsgBox("Would you like to hide this toolbar? (Options menu will allow you to display it again.)",
               vbQuestion | vbYesNo, "Hide Toolbar?") != vbYes)
        return;
    ShowToolbar(false);
}

void frmMain::InitToolbars()
{
    // A value the store cannot read as a switch counts as on, as a missing one does.
    const auto stored = [](const char* key) { return ReadBoolean(StoredSetting(key, "true")).value_or(true); };
    ShowToolbar(stored("TopToolbarOn"));
    areas->Get<DesignerCommands>().ShowPalette(stored("SideToolbarOn"));
}

void frmMain::SaveToolbarSwitches() const
{
    StoreSetting("TopToolbarOn", BooleanText(ToolbarOn()));
    StoreSetting("SideToolbarOn", BooleanText(areas->Get<DesignerCommands>().PaletteOn()));
}

bool frmMain::ToolbarOn() const
{
    return tbToolBar->isVisibleTo(this);
}

void frmMain::ShowToolbar(bool on)
{
    Action("mnuOptionsToolbar")->setChecked(on);
    tbToolBar->setVisible(on);
}

} // namespace qm
