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
class frmDocument;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    QMdiArea* mdiArea = nullptr;
    CodeWindows* codeWindows = nullptr;  // the code windows (and the designer) in mdiArea
    // The command areas: each menu item runs the slot named after it in the first of these that
    // has one (the main window itself comes last).
    DesignerCommands* designer = nullptr;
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
    void mnuFileMRU_Click(int index);

    // The include text of the active code window: each include file named at its top, looked
    // up in `folder`; no result when an include file could not be read.
    std::optional<QByteArray> CheckIncludes(const QString& folder) const;

    // The top toolbar.
    QToolBar* tbToolBar = nullptr;
    void InitToolbars();
    void tbToolBar_ButtonClick(const QString& key);
    void tbToolBar_ButtonMenuClick(const QString& key);
    void tbToolBar_DblClick();
    // The toolbar button or drop-down item with that key (compared without regard to case).
    QAction* ToolbarItem(const QString& key) const;
    // Files dropped on the window: code files open, form files end the drop, others are refused.
    void MDIForm_OLEDragDrop(const QList<QUrl>& files);
    // Opens files handed over by the command line or a second start of the program.
    void OpenFiles(const QStringList& paths);

    // Menu handlers: each menu item is connected to the slot named after it, "<name>_Click()".
public slots:
    // File commands (FileCommands.cpp)
    void mnuFileNew_Click();
    void mnuFileOpenCode_Click();
    void mnuFileClose_Click();
    void mnuFileSave_Click();
    void mnuFileSaveAs_Click();
    void mnuFileExit_Click();
    void mnuFileInsert_Click();
    void mnuFileCloseAll_Click();
    void mnuFileSaveAll_Click();
    void mnuFileProject_Click();
    void mnuWrapper_Click();
    void mnuToolPrinter_Click();
    void mnuToolSnippet_Click();

    // Toolbars and the Window menu (Toolbars.cpp)
    void mnuOptionsToolbar_Click();
    void mnuWindowNewWindow_Click();
    void mnuWindowCascade_Click();
    void mnuWindowTileHorizontal_Click();
    void mnuWindowTileVertical_Click();
    void mnuWindowArrangeIcons_Click();

    // Edit commands (EditCommands.cpp)
    void mnuEditUndo_Click();
    void mnuEditRedo_Click();
    void mnuEditCut_Click();
    void mnuEditCopy_Click();
    void mnuEditPaste_Click();
    void mnuEditSelectAll_Click();
    void mnuEditDelete_Click();
    void mnuEditClear_Click();
    void mnuEditFind_Click();
    void mnuEditFindAgain_Click();
    void mnuLine_Click();
    void mnuEditComment_Click();
    void mnuEditInsertComments_Click();
    void mnuEditInsert_Click();
    void mnuEditSyntax_Click();
    void mnuBookmarkToggle_Click();
    void mnuBookmarkNext_Click();
    void mnuBookmarkPrev_Click();
    void mnuBookmarkClear_Click();

    // Options, tip, about and user applications (OptionsCommands.cpp)
    void mnuShowOptions_Click();
    void mnuOptionShowTip_Click();
    void mnuHelpAbout_Click();

    // Editor tools (EditorToolCommands.cpp)
    void mnuOptionsKeywords_Click();
    void mnuSyntaxViewer_Click();
    void mnuToolSnipWork_Click();

    // Run pipeline (RunCommands.cpp)
    void mnuRun_Click();
    void mnuTKN_Click();
    void mnuDebug_Click();
    void mnuRunTKN_Click();
    void mnuRunEv_Click();
    void mnuToolTessaform_Click();

    // Help, links and outside programs (HelpCommands.cpp)
    void mnuHelpInstruct_Click();
    void mnuHelpTutorial_Click();
    void mnuHelpContents_Click();
    void mnuHelpOption_Click();
    void mnuHelpForum_Click();
    void mnuHelpEmail_Click();
    void mnuEvHome_Click();
    void mnuEvGroup_Click();
    void mnuEvForum_Click();
    void mnuEvNews_Click();
    void mnuEvLinks_Click();
    void mnuExplorer_Click();
    void mnuNotepad_Click();
    void mnuWordpad_Click();
    void mnuPaint_Click();
    void mnuSoundRec_Click();
    void mnuCalculator_Click();
    void mnuColorDialog_Click();
    void mnuToolFont_Click();

    // Variables, explorer and printing (PrintCommands.cpp, ExplorerCommands.cpp)
    void mnuToolShowVar_Click();
    void mnuFileExplore_Click();
    void mnuFilePrint_Click();

    // Colour previewer, colour names and API text editor (ColorToolCommands.cpp)
    void mnuToolRGB_Click();
    void mnuColorNames_Click();
    void mnuToolTE_Click();

    // Array, message-box and menu makers (MakerCommands.cpp)
    void mnuToolArray_Click();
    void mnuToolMB_Click();
    void mnuMaker_Click();

    // Stylebits wizard, key-code previewer and ASCII chart (StylebitsKeyCommands.cpp)
    void mnuToolStylebit_Click();
    void mnuToolKeyCode_Click();
    void mnuToolAscii_Click();

public:
    // Run pipeline (RunCommands.cpp): the finders ask the user for a file and set the interpreter
    // (EvPath), Tessaform (EvTessaformPath), language help (EvHelpPath) or optional help
    // (OptionalHelpPath) path.
    void FindZudadiv();
    void FindTessaform();
    void FindHelp();
    void FindOptionalHelp();
    // Help, links and outside programs (HelpCommands.cpp): the colour previewer's last colour.
    qint16 PreviewRed = 0;
    qint16 PreviewGreen = 0;
    qint16 PreviewBlue = 0;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildMenus();
    void BuildStatusBar();
    void BuildToolbar();
    void Tile(Qt::Orientation orientation);
    // Opens `path` in a new code window; false when it could not be loaded.
    bool OpenInNewWindow(const QString& path);
    void OpenLibrary(const QString& fileName, const QString& missing, const QString& corrupt);
    bool SaveDocument(frmDocument* doc);
    void FillRecentMenu();
    void ShowRecentFiles();
    void OpenStartupWindow();
    void ReadPlacement();
    void KeepOnScreen();
    void SavePlacement();
    void ShowOpenedStatus(const QString& path);
    // Asks for a name and saves the window under it; false when cancelled or not written.
    bool SaveAs(frmDocument* doc, const QString& title, const QString& filter, const QString& initialDir);
    bool SaveDocumentAs(frmDocument* doc, const QString& path);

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
