#pragma once
// The main window: the frame that holds the code windows, menus, toolbar and status bar.
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <QVector>

#include "mainwindow/CommandAreas.h"
#include "mainwindow/IFrame.h"
#include "mainwindow/MenuTable.h"

#include <memory>

class QAction;
class QDockWidget;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QStatusBar;
class QToolBar;
class QUrl;

namespace qm {

enum class OpenOrigin;

class CodeWindows;
class frmDocument;

class frmMain : public QMainWindow, public IFrame {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);

    // What the command areas use (IFrame).
    QWidget* Window() override { return this; }
    CodeWindows& Windows() const override { return *codeWindows; }
    QMdiArea& WindowArea() const override { return *mdiArea; }
    QMdiSubWindow* ActiveForm() const override;
    frmDocument* ActiveDocument() const override;
    FileResult<QByteArray> CheckIncludes(const QString& folder, const QString& program) const override;
    void NewCodeWindow() override;
    QString CurrentFolder() const override;
    void SetCurrentFolder(const QString& folder) override;
    QAction* Action(const QString& name) const override { return actions.value(name); }
    QMenu* Menu(const QString& name) const override { return menus.value(name); }
    void SetStatusText(const QString& text) override { SetPanelText(1, text); }
    bool ToolbarOn() const override;
    void ShowToolbar(bool on) override;
    void StoreFrameSettings() const override;
    QAction* ToolbarItem(const QString& key) const override;
    void AddPalette(QDockWidget* dock) override;
    QMdiSubWindow* DesignSurface() const override;
    bool CompileDesignIfActive() override;

    void SetPanelText(int panel, const QString& text);
    QString PanelText(int panel) const;

    // The main window's load: settings, recent files, the start-up code window; then shows itself.
    void MDIForm_Load();

    // Runs the toolbar button or drop-down item `key`, as a click on it does.
    void tbToolBar_DblClick();
    // Files dropped on the window: code files open, form files end the drop, others are refused.
    void MDIForm_OLEDragDrop(const QList<QUrl>& files);
    // Opens files handed over by the command line or a second start of the program (`origin`):
    // form files in the designer, the others as code.
    void OpenFiles(const QStringList& paths, OpenOrigin origin);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildMenus();
    void BuildStatusBar();
    void BuildToolbar();
    void FillRecentMenu();
    void ShowRecentFiles();
    void OpenStartupWindow();
    void ReadPlacement();
    // Without a stored size, widens the window until the menu bar and the toolbar show every entry.
    void FitFirstRunSize();
    void KeepOnScreen();
    void SavePlacement();
    // Shows the toolbar and the design palette as the settings say; the settings are written
    // from the widgets themselves (SaveToolbarSwitches).
    void InitToolbars();
    // Puts whether the toolbar and the design palette show into the settings store.
    void SaveToolbarSwitches() const;
    // The toolbar's buttons and drop-down items (Toolbars.cpp): a menu row's button, the User
    // button, an action of its own on the toolbar or a drop-down that runs a row (one with `runs`
    // false runs nothing), a new item under its key, a button's drop-down, a button's look.
    void AddToolbarButton(const MenuRow& row);
    void AddUserAppsButton();
    QAction* AddRowCopy(QWidget* on, const MenuRow& row, const QString& key, const QString& text, bool runs = true);
    QAction* AddToolbarItem(QWidget* on, const QString& key, const QString& text);
    QMenu* AddDropDown(QAction* button);
    void ShowAsButton(QAction* button, const QString& key, const QString& tooltip);
    // Turns every menu row of a context, and every toolbar item that runs a row away from its
    // menu, on or off as the active child and the code windows' and design surface's state say
    // now; run whenever one of them changes.
    void ServeCommands();

    QMdiArea* mdiArea = nullptr;
    CodeWindows* codeWindows = nullptr;  // the code windows (and the designer) in mdiArea
    std::unique_ptr<CommandAreas> areas;  // where each menu item's handler is
    QStatusBar* sbStatusBar = nullptr;
    QToolBar* tbToolBar = nullptr;

    QMenu* mnuRecentList = nullptr;
    QVector<QAction*> mnuFileMRU;  // items 1 to 12; index 0 unused

    QHash<QString, QAction*> actions;
    QHash<QString, QMenu*> menus;
    QHash<QString, QAction*> toolbarItems;  // keys in lower case
    // The toolbar's actions that run a menu row, on and off with the row's context away from its menu.
    struct RowCopy {
        QAction* item;
        CommandContext context;
    };
    QList<RowCopy> rowCopies;
    QVector<QLabel*> panels;  // panels 1 to 6; index 0 unused
};

// The program's one main window, made at start-up.
inline frmMain* MainForm = nullptr;

} // namespace qm
