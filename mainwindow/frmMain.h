#pragma once
// The main window: the frame that holds the code windows, menus, toolbar and status bar.
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <QVector>
#include <optional>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QStatusBar;
class QToolBar;
class QUrl;

namespace qm {

class CodeWindows;
class DesignerCommands;
class ExplorerCommands;
class FileCommands;
class PrintCommands;
class RunCommands;
class frmDocument;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    QMdiArea* mdiArea = nullptr;
    CodeWindows* codeWindows = nullptr;  // the code windows (and the designer) in mdiArea
    // The command areas: each menu item runs its handler in the first of these that has one.
    DesignerCommands* designer = nullptr;
    FileCommands* file = nullptr;
    RunCommands* run = nullptr;
    PrintCommands* print = nullptr;
    ExplorerCommands* explorer = nullptr;
    QList<QObject*> commandAreas;
    QStatusBar* sbStatusBar = nullptr;

    QMenu* mnuFile = nullptr;
    QMenu* mnuEdit = nullptr;
    QMenu* mnuEditTools = nullptr;
    QMenu* mnuRecentList = nullptr;
    QAction* mnuFileNew = nullptr;
    QAction* mnuFileOpenCode = nullptr;
    QAction* mnuFileInsert = nullptr;
    QAction* mnuFileClose = nullptr;
    QAction* mnuFileCloseAll = nullptr;
    QAction* mnuFileSave = nullptr;
    QAction* mnuFileSaveAs = nullptr;
    QAction* mnuFileSaveAll = nullptr;
    QAction* mnuFileProject = nullptr;
    QAction* mnuFileSaveGui = nullptr;
    QAction* mnuFilePrint = nullptr;
    QAction* mnuFileExit = nullptr;
    QAction* mnuToolShowVar = nullptr;
    QAction* mnuRun = nullptr;
    QAction* mnuTKN = nullptr;
    QAction* mnuDebug = nullptr;
    QVector<QAction*> mnuFileMRU;  // items 1 to 12; index 0 unused

    // Any menu item by its object name.
    QAction* Action(const QString& name) const { return actions.value(name); }
    QMenu* Menu(const QString& name) const { return menus.value(name); }

    // The active child window, or null; the active code window, or null.
    QMdiSubWindow* ActiveForm() const;
    frmDocument* ActiveDocument() const;
    // Adds a child window, shows it and makes it the active one.
    void AddChild(QMdiSubWindow* child);

    // The document commands: file, edit and editor-tool commands that need a code window.
    void EnableDocCommands(bool enabled);
    // The run commands: Run, Make TKN, Debug and their toolbar buttons.
    void EnableRunCommands(bool enabled);
    // Enables or disables a command; commands not yet available stay disabled.
    void SetCommandEnabled(QAction* action, bool enabled);
    void SetToolbarButtonEnabled(const QString& key, bool enabled);
    void SetPanelText(int panel, const QString& text);
    QString PanelText(int panel) const;

    // The main window's load: settings, recent files, the start-up code window; then shows itself.
    void MDIForm_Load();
    void FillRecentFiles();

    // The include text of the active code window: each include file named at its top, looked
    // up in `folder`; no result when an include file could not be read (its path in `unreadable`,
    // why in `reason`).
    std::optional<QByteArray> CheckIncludes(const QString& folder, QString* unreadable = nullptr,
                                            QString* reason = nullptr) const;
    // Opens `path` in a new code window; false when it could not be loaded.
    bool OpenInNewWindow(const QString& path, bool report = true);
    void ShowOpenedStatus(const QString& path);

    // The top toolbar.
    QToolBar* tbToolBar = nullptr;
    void InitToolbars();
    // Shows or hides the toolbar, with the Options menu's check mark and the setting.
    void ShowToolbar(bool on);
    void tbToolBar_ButtonClick(const QString& key);
    void tbToolBar_ButtonMenuClick(const QString& key);
    void tbToolBar_DblClick();
    // The toolbar button or drop-down item with that key (compared without regard to case).
    QAction* ToolbarItem(const QString& key) const;
    // Files dropped on the window: code files open, form files end the drop, others are refused.
    void MDIForm_OLEDragDrop(const QList<QUrl>& files);
    // Opens files handed over by the command line or a second start of the program.
    void OpenFiles(const QStringList& paths);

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
    void KeepOnScreen();
    void SavePlacement();

    QHash<QString, QAction*> actions;
    QHash<QString, QMenu*> menus;
    QSet<QAction*> unavailable;
    QHash<QString, QAction*> toolbarItems;  // keys in lower case
    QHash<QString, QString> toolbarCommands; // key in lower case -> menu item it runs
    QVector<QLabel*> panels;  // panels 1 to 6; index 0 unused
};

// Finishes opening `path` in the active code window: caption, recent files, status line.
void CommandLoad(const QString& path);

// The program's one main window, made at start-up.
inline frmMain* MainForm = nullptr;

} // namespace qm
