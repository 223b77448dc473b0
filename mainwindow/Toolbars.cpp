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

namespace qm {

namespace {
struct ButtonRow {
    const char* key;       // "" for a separator; in lower case, it names the button's picture
    const char* tooltip;
    const char* command;   // the menu item it runs
    bool dropDown;
    CommandContext context; // buttons of a context are turned on and off with it
};

constexpr auto Any = CommandContext::Always;
constexpr auto Code = CommandContext::CodeWindow;
constexpr auto Run = CommandContext::Runnable;

const ButtonRow kButtons[] = {
    {"New", "New", "mnuWindowNewWindow", false, Any},
    {"Open", "Open", "mnuFileOpenCode", false, Any},
    {"Save", "Save", "mnuFileSave", false, Code},
    {"Print", "Print", "mnuFilePrint", false, Code},
    {"", "", "", false, Any},
    {"Cut", "Cut", "mnuEditCut", false, Code},
    {"Copy", "Copy", "mnuEditCopy", false, Code},
    {"Paste", "Paste", "mnuEditPaste", false, Code},
    {"Find", "Find/Replace", "mnuEditFind", false, Code},
    {"", "", "", false, Any},
    {"Run", "Run", "mnuRun", false, Run},
    {"Debug", "Debug", "mnuDebug", false, Run},
    {"Options", "Options", "mnuShowOptions", false, Any},
    {"", "", "", false, Any},
    {"User", "User-defined Applications", "", true, Any},
    {"", "", "", false, Any},
    {"Construct", "Construction Tools", "mnuToolGame", true, Any},
    {"", "", "", false, Any},
    {"View", "Preview Tools", "mnuToolBitmap", true, Any},
    {"", "", "", false, Any},
    {"Help", "Help", "mnuHelpContents", true, Any},
};

struct MenuItemRow {
    const char* button;
    const char* text;   // "-" for a separator
    const char* key;
    const char* command;
};

const MenuItemRow kDropDowns[] = {
    {"User", "none", "one", ""},     {"User", "none", "two", ""},    {"User", "none", "three", ""},
    {"User", "none", "four", ""},    {"User", "none", "five", ""},   {"User", "none", "six", ""},
    {"User", "none", "seven", ""},   {"User", "none", "eight", ""},  {"User", "none", "nine", ""},
    {"User", "none", "ten", ""},     {"User", "-", "", ""},          {"User", "Add/Remove", "addremove", ""},
    {"Construct", "Game Quillmere", "game", "mnuToolGame"},
    {"Construct", "Array Maker", "arraymake", "mnuToolArray"},
    {"Construct", "Menu Maker", "menumake", "mnuMaker"},
    {"Construct", "MessageBox Maker", "message", "mnuToolMB"},
    {"Construct", "API Wrapper Library", "api", "mnuWrapper"},
    {"Construct", "API Printer Library", "printlib", "mnuToolPrinter"},
    {"Construct", "Snippet Quillmere", "snipwork", "mnuToolSnipWork"},
    {"Construct", "Snippet Library", "snippet", "mnuToolSnippet"},
    {"Construct", "Mask Maker", "mask", "mnuToolMask"},
    {"Construct", "AVI Maker", "avi", "mnuToolAVI"},
    {"Construct", "Packaging Wizard", "Package", "mnuPackage"},
    {"Construct", "Icon Editor", "icon", "mnuToolIcon"},
    {"Construct", "Toolbar Maker", "toolbar", "mnuToolbar"},
    {"Construct", "Stylebits Wizard", "stylebit", "mnuToolStylebit"},
    {"Construct", "API Texteditor", "apite", "mnuToolTE"},
    {"View", "Wav and MIDI Previewer", "wav", "mnuToolWav"},
    {"View", "Bitmap Previewer", "bitmap", "mnuToolBitmap"},
    {"View", "Media Previewer", "media", "mnuToolMedia"},
    {"View", "RGB Color Previewer", "rgbview", "mnuToolRGB"},
    {"View", "Color Dialog", "colorview", "mnuColorDialog"},
    {"View", "Color Names", "colornames", "mnuColorNames"},
    {"View", "Font Dialog", "fontview", "mnuToolFont"},
    {"View", "Key Previewer", "keyview", "mnuToolKeyCode"},
    {"View", "Ascii Chart", "ascii", "mnuToolAscii"},
    {"Help", "Instructions", "instruct", "mnuHelpInstruct"},
    {"Help", "Razoraz EVOZE Help", "evhelp", "mnuHelpContents"},
    {"Help", "Optional Helpfile", "optionalhelp", "mnuHelpOption"},
    {"Help", "About", "about", "mnuHelpAbout"},
    {"Help", "Support Forum", "support", "mnuHelpForum"},
    {"Help", "Email Author", "email", "mnuHelpEmail"},
};

// The User button and its drop-down run the user applications rather than a menu item.
const QStringList kUserKeys = {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};

bool IsUserKey(const QString& key)
{
    return key == "user" || key == "addremove" || kUserKeys.contains(key);
}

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
    QHash<QString, QMenu*> dropDowns;
    const int pictureSize = tbToolBar->iconSize().width();
    for (const ButtonRow& b : kButtons) {
        if (!*b.key) {
            tbToolBar->addSeparator();
            continue;
        }
        const QString key = QString::fromLatin1(b.key);
        const QIcon picture = ToolbarPicture(key.toLower(), pictureSize, devicePixelRatioF());
        toolbarCommands.insert(key.toLower(), b.command);
        // A button without a drop-down whose menu row has its context is that row's own action,
        // under the button's word; the others (Cut, Copy, Paste and Find go off with the code
        // window while their rows stay on) keep an action of their own.
        if (QAction* row = SharedRow(b.command, b.context); row && !b.dropDown) {
            row->setIcon(picture);
            row->setIconVisibleInMenu(false);
            row->setIconText(key);
            row->setToolTip(b.tooltip);
            tbToolBar->addAction(row);
            toolbarItems.insert(key.toLower(), row);
            continue;
        }
        QAction* button = tbToolBar->addAction(picture, key);
        button->setObjectName("tbToolBar_" + key);
        button->setToolTip(b.tooltip);
        toolbarItems.insert(key.toLower(), button);
        connect(button, &QAction::triggered, this, [this, key] { tbToolBar_ButtonClick(key); });
        if (b.dropDown) {
            auto* menu = new QMenu(this);
            menu->setObjectName("tbToolBar_" + key + "_Menu");
            button->setMenu(menu);
            if (auto* tb = qobject_cast<QToolButton*>(tbToolBar->widgetForAction(button)))
                tb->setPopupMode(QToolButton::MenuButtonPopup);
            dropDowns.insert(key, menu);
        }
    }
    for (const MenuItemRow& m : kDropDowns) {
        QMenu* menu = dropDowns.value(m.button);
        if (QByteArray(m.text) == "-") {
            menu->addSeparator();
            continue;
        }
        const QString key = QString::fromLatin1(m.key);
        QAction* item = menu->addAction(m.text);
        item->setObjectName("tbToolBar_" + key);
        toolbarItems.insert(key.toLower(), item);
        toolbarCommands.insert(key.toLower(), m.command);
        connect(item, &QAction::triggered, this, [this, key] { tbToolBar_ButtonMenuClick(key); });
    }
    // A button or item whose command is not available here stays disabled, like its menu item.
    for (auto it = toolbarCommands.cbegin(); it != toolbarCommands.cend(); ++it)
        ToolbarItem(it.key())->setEnabled(IsUserKey(it.key()) ||
                                          (!it.value().isEmpty() && Action(it.value())->isEnabled()));
}

QAction* frmMain::SharedRow(const char* command, CommandContext context) const
{
    for (int i = 0; i < kMenuRowCount; ++i)
        if (kMenuRows[i].kind == MenuRow::Item && qstrcmp(kMenuRows[i].name, command) == 0)
            return kMenuRows[i].context == context ? Action(command) : nullptr;
    return nullptr;
}

QAction* frmMain::ToolbarItem(const QString& key) const
{
    return toolbarItems.value(key.toLower());
}

void frmMain::EnableToolbarButtons(CommandContext context, bool enabled)
{
    for (const ButtonRow& b : kButtons) {
        if (b.context != context)
            continue;
        const QString command = QString::fromLatin1(b.command);
        ToolbarItem(b.key)->setEnabled(enabled && !command.isEmpty() && !unavailable.contains(Action(command)));
    }
}

void frmMain::tbToolBar_ButtonClick(const QString& key)
{
    const QString k = key.toLower();
    if (k == "user") {
        UserButtonClick(*this);
        return;
    }
    if (QAction* command = Action(toolbarCommands.value(k)); command && command->isEnabled())
        command->trigger();
}

void frmMain::tbToolBar_ButtonMenuClick(const QString& key)
{
    const QString k = key.toLower();
    if (k == "support")
        return;  // no action of its own
    if (k == "addremove") {
        ShowUserAppsDialog(*this);
        return;
    }
    if (const auto slot = kUserKeys.indexOf(k); slot >= 0) {
        StartUserApp(int(slot) + 1);
        return;
    }
    if (QAction* command = Action(toolbarCommands.value(k)); command && command->isEnabled())
        command->trigger();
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
    designer->ShowPalette(stored("SideToolbarOn"));
}

void frmMain::SaveToolbarSwitches() const
{
    StoreSetting("TopToolbarOn", BooleanText(ToolbarOn()));
    StoreSetting("SideToolbarOn", BooleanText(designer->PaletteOn()));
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
