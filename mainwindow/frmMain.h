#pragma once
// The main window: the frame that holds the code windows, menus, toolbar and status bar.
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <QVector>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QStatusBar;

namespace qm {

class frmDocument;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);

    QMdiArea* mdiArea = nullptr;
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

    // Enables or disables a command; commands not yet available stay disabled.
    void SetCommandEnabled(QAction* action, bool enabled);
    void SetToolbarButtonEnabled(const QString& key, bool enabled);
    void SetPanelText(int panel, const QString& text);
    QString PanelText(int panel) const;

    // The main window's load: settings, recent files, the start-up code window; then shows itself.
    void MDIForm_Load();
    void FillRecentFiles();
    void mnuFileMRU_Click(int index);

    // Menu handlers: each menu item is connected to the slot named after it, "<name>_Click()".
public slots:
    // File commands (FileCommands.cpp)
    void mnuFileNew_Click();
    void mnuFileOpenCode_Click();
    void mnuFileClose_Click();
    void mnuFileSave_Click();
    void mnuFileSaveAs_Click();
    void mnuFileExit_Click();

    // Edit commands (EditCommands.cpp)

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void BuildStatusBar();
    void ChildActivated(QMdiSubWindow* child);
    void FillRecentMenu();
    void OpenStartupWindow();
    void ReadPlacement();
    void SavePlacement();
    void ShowOpenedStatus(const QString& path);
    // Asks for a name and saves the window under it; false when cancelled or not written.
    bool SaveAs(frmDocument* doc, const QString& title, const QString& filter, const QString& initialDir);
    bool SaveDocumentAs(frmDocument* doc, const QString& path);

    QHash<QString, QAction*> actions;
    QHash<QString, QMenu*> menus;
    QSet<QAction*> unavailable;
    QHash<QString, QAction*> toolbarButtons;
    QVector<QLabel*> panels;  // panels 1 to 6; index 0 unused
    QPointer<QMdiSubWindow> lastActive;
};

} // namespace qm
