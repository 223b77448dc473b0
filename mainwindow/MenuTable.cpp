/*
 * Holds the main window's whole menu tree as one flat array of rows, listed in menu order, each
 * row naming the menu it belongs to by that menu's object name rather than by position. Code
 * elsewhere finds a row by name with MenuRowNamed, which scans the array from the top.
 * CommandContextOf climbs from a row through its parents by name until a row gives a context of
 * its own, so items can leave their context as Always and inherit the menu's. MenuHandler::Run
 * turns an item's stored member-function pointer into a call on the matching command area held by
 * CommandAreas.
 */
#include "mainwindow/MenuTable.h"

#include "mainwindow/ColorToolCommands.h"
#include "mainwindow/DesignerCommands.h"
#include "mainwindow/EditCommands.h"
#include "mainwindow/EditorToolCommands.h"
#include "mainwindow/ExplorerCommands.h"
#include "mainwindow/FileCommands.h"
#include "mainwindow/HelpCommands.h"
#include "mainwindow/MakerCommands.h"
#include "mainwindow/OptionsCommands.h"
#include "mainwindow/PrintCommands.h"
#include "mainwindow/RunCommands.h"
#include "mainwindow/StylebitsKeyCommands.h"
#include "mainwindow/ToolCommands.h"
#include "mainwindow/WindowCommands.h"

#include <QtGlobal>

namespace qm {

namespace {
// Passing M selects the menu-or-separator constructor, which has no handler parameter, so any
// strings after a menu row's context become its toolKey and toolText; the Construction Tools row
// uses this to give "Construct" and "Construction Tools".
constexpr MenuRow::KindTag<MenuRow::Menu> M;
constexpr MenuRow::KindTag<MenuRow::Item> I;
// A separator row has an empty caption and no handler, but still needs a unique name, because
// MenuRowNamed matches on the name.
constexpr MenuRow::KindTag<MenuRow::Separator> S;
// Short aliases for the CommandContext values keep each row on one line; Any means the row itself
// adds no condition.
constexpr auto Any = CommandContext::Always;
// Code, for commands that need a code window; the Edit Tools menu and the File items that act on a
// document use it.
constexpr auto Code = CommandContext::CodeWindow;
// Edit is used only by the Edit menu row itself, and CommandContextOf maps it to CodeWindow for
// the menu's items wherever they are shown away from the menu.
constexpr auto Edit = CommandContext::Editing;
// Run marks Run, Make TKN and Debug, which start the interpreter on the active code; Run TKN and
// the interpreter itself stay Any.
constexpr auto Run = CommandContext::Runnable;
// Design is used only by Save Gui Form, which needs a designer window open.
constexpr auto Design = CommandContext::DesignOpen;
} // namespace

// The fields in order are kind, parent, caption, name, shortcut, checked, context, handler for
// items, then toolKey and toolText, both optional. An empty parent puts a row on the menu bar.
// Every menu here comes before the rows that name it as their parent. Only the two toolbar toggles
// under Options pass true for checked, which also makes them checkable. For example, the Find row
// gives toolKey "Find" and toolText "Find/Replace", while Cut gives only toolKey "Cut".
const MenuRow kMenuRows[] = {
    {M, "", "&File", "mnuFile", "", false, Any},
    {I, "mnuFile", "&New", "mnuFileNew", "Ctrl+N", false, Any, &FileCommands::mnuFileNew_Click},
    {M, "mnuFile", "&Open...", "mnuFileOpen", "", false, Any},
    {I, "mnuFileOpen", "Open &Code File", "mnuFileOpenCode", "Ctrl+O", false, Any, &FileCommands::mnuFileOpenCode_Click, "Open"},
    {I, "mnuFileOpen", "&Explore Code Files", "mnuFileExplore", "", false, Any, &ExplorerCommands::mnuFileExplore_Click},
    {I, "mnuFile", "&Insert File", "mnuFileInsert", "", false, Code, &FileCommands::mnuFileInsert_Click},
    {I, "mnuFile", "&Close", "mnuFileClose", "", false, Code, &FileCommands::mnuFileClose_Click},
    {I, "mnuFile", "Close A&ll", "mnuFileCloseAll", "", false, Code, &FileCommands::mnuFileCloseAll_Click},
    {S, "mnuFile", "", "mnuFileBar0", "", false, Any},
    {I, "mnuFile", "&Save", "mnuFileSave", "Ctrl+S", false, Code, &FileCommands::mnuFileSave_Click, "Save"},
    {I, "mnuFile", "Save &As...", "mnuFileSaveAs", "", false, Code, &FileCommands::mnuFileSaveAs_Click},
    {I, "mnuFile", "Save All Code &Windows", "mnuFileSaveAll", "", false, Code, &FileCommands::mnuFileSaveAll_Click},
    {I, "mnuFile", "Save Pro&ject", "mnuFileProject", "", false, Code, &FileCommands::mnuFileProject_Click},
    {S, "mnuFile", "", "mnuFileBar2", "", false, Any},
    {I, "mnuFile", "New Gui &Form", "mnuFileNewGui", "", false, Any, &DesignerCommands::mnuFileNewGui_Click},
    {I, "mnuFile", "&Load Gui Form", "mnuFileLoadGui", "", false, Any, &DesignerCommands::mnuFileLoadGui_Click},
    {I, "mnuFile", "Save &Gui Form", "mnuFileSaveGui", "", false, Design, &DesignerCommands::mnuFileSaveGui_Click},
    {S, "mnuFile", "", "mnuFileBar5", "", false, Any},
    {I, "mnuFile", "&Print...", "mnuFilePrint", "Ctrl+P", false, Code, &PrintCommands::mnuFilePrint_Click, "Print"},
    {I, "mnuFile", "E&xit", "mnuFileExit", "Ctrl+F4", false, Any, &FileCommands::mnuFileExit_Click},
    {S, "mnuFile", "", "mnuFileBar3", "", false, Any},
    {M, "mnuFile", "Recent Files &List", "mnuRecentList", "", false, Any},

    {M, "", "&Edit", "mnuEdit", "", false, Edit},
    {I, "mnuEdit", "&Undo", "mnuEditUndo", "Ctrl+Z", false, Any, &EditCommands::mnuEditUndo_Click},
    {I, "mnuEdit", "&Redo", "mnuEditRedo", "Ctrl+R", false, Any, &EditCommands::mnuEditRedo_Click},
    {S, "mnuEdit", "", "mnuEditBar0", "", false, Any},
    {I, "mnuEdit", "Cu&t", "mnuEditCut", "Ctrl+X", false, Any, &EditCommands::mnuEditCut_Click, "Cut"},
    {I, "mnuEdit", "&Copy", "mnuEditCopy", "Ctrl+C", false, Any, &EditCommands::mnuEditCopy_Click, "Copy"},
    {I, "mnuEdit", "&Paste", "mnuEditPaste", "Shift+Ins", false, Any, &EditCommands::mnuEditPaste_Click, "Paste"},
    {I, "mnuEdit", "Select &All", "mnuEditSelectAll", "Ctrl+A", false, Any, &EditCommands::mnuEditSelectAll_Click},
    {I, "mnuEdit", "&Delete", "mnuEditDelete", "Ctrl+D", false, Any, &EditCommands::mnuEditDelete_Click},
    {I, "mnuEdit", "C&lear All", "mnuEditClear", "Ctrl+L", false, Any, &EditCommands::mnuEditClear_Click},
    {S, "mnuEdit", "", "mnuEditBar1", "", false, Any},
    {I, "mnuEdit", "&Find", "mnuEditFind", "Ctrl+F", false, Any, &EditCommands::mnuEditFind_Click, "Find", "Find/Replace"},
    {I, "mnuEdit", "Find A&gain", "mnuEditFindAgain", "F3", false, Any, &EditCommands::mnuEditFindAgain_Click},

    {M, "", "E&dit Tools", "mnuEditTools", "", false, Code},
    {I, "mnuEditTools", "Go to &Line", "mnuLine", "", false, Any, &EditCommands::mnuLine_Click},
    {I, "mnuEditTools", "&Block Comment", "mnuEditComment", "Ctrl+B", false, Any, &EditCommands::mnuEditComment_Click},
    {I, "mnuEditTools", "&Insert Programmer's Comments", "mnuEditInsertComments", "", false, Any, &EditCommands::mnuEditInsertComments_Click},
    {S, "mnuEditTools", "", "mnuEditBar4", "", false, Any},
    {M, "mnuEditTools", "Syntax &Help", "mnuEditHelp", "", false, Any},
    {I, "mnuEditHelp", "&Insert Keyword", "mnuEditInsert", "F2", false, Any, &EditCommands::mnuEditInsert_Click},
    {I, "mnuEditHelp", "S&yntax Helper", "mnuEditSyntax", "F4", false, Any, &EditCommands::mnuEditSyntax_Click},
    {I, "mnuEditHelp", "Syntax &Viewer", "mnuSyntaxViewer", "", false, Any, &EditorToolCommands::mnuSyntaxViewer_Click},
    {M, "mnuEditTools", "&Bookmarks", "mnuBookmark", "", false, Any},
    {I, "mnuBookmark", "&Toggle", "mnuBookmarkToggle", "Shift+F1", false, Any, &EditCommands::mnuBookmarkToggle_Click},
    {I, "mnuBookmark", "&Next", "mnuBookmarkNext", "Shift+F2", false, Any, &EditCommands::mnuBookmarkNext_Click},
    {I, "mnuBookmark", "&Previous", "mnuBookmarkPrev", "Shift+F3", false, Any, &EditCommands::mnuBookmarkPrev_Click},
    {I, "mnuBookmark", "&Clear", "mnuBookmarkClear", "Shift+F4", false, Any, &EditCommands::mnuBookmarkClear_Click},

    {M, "", "&Options", "mnuViewOptions", "", false, Any},
    {I, "mnuViewOptions", "&Preferences", "mnuShowOptions", "", false, Any, &OptionsCommands::mnuShowOptions_Click, "Options"},
    {I, "mnuViewOptions", "&Show Tip", "mnuOptionShowTip", "", false, Any, &OptionsCommands::mnuOptionShowTip_Click},
    {I, "mnuViewOptions", "&Edit Custom Keywords", "mnuOptionsKeywords", "", false, Any, &EditorToolCommands::mnuOptionsKeywords_Click},
    {I, "mnuViewOptions", "&Quillmere Toolbar", "mnuOptionsToolbar", "", true, Any, &OptionsCommands::mnuOptionsToolbar_Click},
    {I, "mnuViewOptions", "&GUI Toolbar", "mnuViewGuiBar", "", true, Any, &DesignerCommands::mnuViewGuiBar_Click},

    {M, "", "&Razoraz EVOZE", "mnuZudadiv", "", false, Any},
    {I, "mnuZudadiv", "&Run Active Code", "mnuRun", "F5", false, Run, &RunCommands::mnuRun_Click, "Run"},
    {I, "mnuZudadiv", "Make T&KN", "mnuTKN", "F6", false, Run, &RunCommands::mnuTKN_Click},
    {I, "mnuZudadiv", "&Debug", "mnuDebug", "F7", false, Run, &RunCommands::mnuDebug_Click, "Debug"},
    {I, "mnuZudadiv", "Run &TKN", "mnuRunTKN", "F8", false, Any, &RunCommands::mnuRunTKN_Click},
    {I, "mnuZudadiv", "Run Zudadiv &VUVAR", "mnuRunEv", "F9", false, Any, &RunCommands::mnuRunEv_Click},
    {S, "mnuZudadiv", "", "mnuEvbar1", "", false, Any},
    {M, "mnuZudadiv", "&Razoraz EVOZE Links", "mnuEvLinksMenu", "", false, Any},
    {I, "mnuEvLinksMenu", "Razoraz Evoze &Home Page", "mnuEvHome", "", false, Any, &HelpCommands::mnuEvHome_Click},
    {I, "mnuEvLinksMenu", "Razoraz EVOZE &User Group", "mnuEvGroup", "", false, Any, &HelpCommands::mnuEvGroup_Click},
    {I, "mnuEvLinksMenu", "Razoraz EVOZE &Forum", "mnuEvForum", "", false, Any, &HelpCommands::mnuEvForum_Click},
    {I, "mnuEvLinksMenu", "Razoraz EVOZE &Newsletter", "mnuEvNews", "", false, Any, &HelpCommands::mnuEvNews_Click},
    {I, "mnuEvLinksMenu", "Razoraz EVOZE Lin&ks", "mnuEvLinks", "", false, Any, &HelpCommands::mnuEvLinks_Click},

    {M, "", "&Tools", "mnuTools", "", false, Any},
    {M, "mnuTools", "&Applications", "mnuApps", "", false, Any},
    {I, "mnuApps", "&Explorer", "mnuExplorer", "", false, Any, &HelpCommands::mnuExplorer_Click},
    {I, "mnuApps", "&Text Editor", "mnuNotepad", "", false, Any, &HelpCommands::mnuNotepad_Click},
    {I, "mnuApps", "&Word Processor", "mnuWordpad", "", false, Any, &HelpCommands::mnuWordpad_Click},
    {I, "mnuApps", "&Paint Program", "mnuPaint", "", false, Any, &HelpCommands::mnuPaint_Click},
    {I, "mnuApps", "&Wav Player", "mnuSoundRec", "", false, Any, &HelpCommands::mnuSoundRec_Click},
    {I, "mnuApps", "&Calculator", "mnuCalculator", "", false, Any, &HelpCommands::mnuCalculator_Click},
    {S, "mnuTools", "", "mnuToolBar3", "", false, Any},
    {M, "mnuTools", "&Construction Tools", "mnuSpecial", "", false, Any, "Construct", "Construction Tools"},
    {I, "mnuSpecial", "&Game Quillmere", "mnuToolGame", "", false, Any, &ToolCommands::mnuToolGame_Click, "game"},
    {I, "mnuSpecial", "&Array Maker", "mnuToolArray", "", false, Any, &MakerCommands::mnuToolArray_Click, "arraymake"},
    {I, "mnuSpecial", "Men&u Maker", "mnuMaker", "", false, Any, &MakerCommands::mnuMaker_Click, "menumake"},
    {I, "mnuSpecial", "&Message Boxes", "mnuToolMB", "", false, Any, &MakerCommands::mnuToolMB_Click, "message", "MessageBox Maker"},
    {I, "mnuSpecial", "AP&I Wrapper Library", "mnuWrapper", "", false, Any, &FileCommands::mnuWrapper_Click, "api"},
    {I, "mnuSpecial", "&Printer API Library", "mnuToolPrinter", "", false, Any, &FileCommands::mnuToolPrinter_Click, "printlib", "API Printer Library"},
    {I, "mnuSpecial", "Snipp&et Quillmere", "mnuToolSnipWork", "", false, Any, &EditorToolCommands::mnuToolSnipWork_Click, "snipwork"},
    {I, "mnuSpecial", "&Snippet Library", "mnuToolSnippet", "", false, Any, &FileCommands::mnuToolSnippet_Click, "snippet"},
    {I, "mnuSpecial", "Mas&k Maker", "mnuToolMask", "", false, Any, &ToolCommands::mnuToolMask_Click, "mask"},
    {I, "mnuSpecial", "A&VI Maker", "mnuToolAVI", "", false, Any, &ToolCommands::mnuToolAVI_Click, "avi"},
    {I, "mnuSpecial", "Packaging &Wizard", "mnuPackage", "", false, Any, &ToolCommands::mnuPackage_Click, "Package"},
    {I, "mnuSpecial", "&Toolbar Maker", "mnuToolbar", "", false, Any, &ToolCommands::mnuToolbar_Click, "toolbar"},
    {I, "mnuSpecial", "Style&Bits Wizard", "mnuToolStylebit", "", false, Any, &StylebitsKeyCommands::mnuToolStylebit_Click, "stylebit", "Stylebits Wizard"},
    {I, "mnuSpecial", "API &Texteditor", "mnuToolTE", "", false, Any, &ColorToolCommands::mnuToolTE_Click, "apite"},
    {M, "mnuTools", "&Preview Tools", "mnuPreview", "", false, Any, "View", "Preview Tools"},
    {I, "mnuPreview", "&Wav and MIDI Previewer", "mnuToolWav", "", false, Any, &ToolCommands::mnuToolWav_Click, "wav"},
    {I, "mnuPreview", "&Bitmap Previewer", "mnuToolBitmap", "", false, Any, &ToolCommands::mnuToolBitmap_Click, "bitmap"},
    {I, "mnuPreview", "Med&ia Previewer", "mnuToolMedia", "", false, Any, &ToolCommands::mnuToolMedia_Click, "media"},
    {I, "mnuPreview", "RGB &Color Previewer", "mnuToolRGB", "", false, Any, &ColorToolCommands::mnuToolRGB_Click, "rgbview"},
    {I, "mnuPreview", "Color &Dialog", "mnuColorDialog", "", false, Any, &HelpCommands::mnuColorDialog_Click, "colorview"},
    {I, "mnuPreview", "Color &Names", "mnuColorNames", "", false, Any, &ColorToolCommands::mnuColorNames_Click, "colornames"},
    {I, "mnuPreview", "&Font Dialog", "mnuToolFont", "", false, Any, &HelpCommands::mnuToolFont_Click, "fontview"},
    {I, "mnuPreview", "&Key Code Previewer", "mnuToolKeyCode", "", false, Any, &StylebitsKeyCommands::mnuToolKeyCode_Click, "keyview", "Key Previewer"},
    {I, "mnuPreview", "&Ascii Chart", "mnuToolAscii", "", false, Any, &StylebitsKeyCommands::mnuToolAscii_Click, "ascii"},
    {S, "mnuTools", "", "mnuToolBar0", "", false, Any},
    {I, "mnuTools", "&Gui Builder", "mnuGui", "", false, Any, &DesignerCommands::mnuGui_Click},
    {I, "mnuTools", "&Icon Editor", "mnuToolIcon", "", false, Any, &ToolCommands::mnuToolIcon_Click, "icon"},
    {I, "mnuTools", "&Tessaform", "mnuToolTessaform", "", false, Any, &RunCommands::mnuToolTessaform_Click},
    {I, "mnuTools", "Show &Variables", "mnuToolShowVar", "", false, Code, &ExplorerCommands::mnuToolShowVar_Click},

    {M, "", "&Window", "mnuWindow", "", false, Any},
    {I, "mnuWindow", "&New Window", "mnuWindowNewWindow", "", false, Any, &WindowCommands::mnuWindowNewWindow_Click, "New"},
    {S, "mnuWindow", "", "mnuWindowBar0", "", false, Any},
    {I, "mnuWindow", "&Cascade", "mnuWindowCascade", "", false, Any, &WindowCommands::mnuWindowCascade_Click},
    {I, "mnuWindow", "Tile &Horizontal", "mnuWindowTileHorizontal", "", false, Any, &WindowCommands::mnuWindowTileHorizontal_Click},
    {I, "mnuWindow", "Tile &Vertical", "mnuWindowTileVertical", "", false, Any, &WindowCommands::mnuWindowTileVertical_Click},
    {I, "mnuWindow", "&Arrange Icons", "mnuWindowArrangeIcons", "", false, Any, &WindowCommands::mnuWindowArrangeIcons_Click},

    {M, "", "&Help", "mnuHelp", "", false, Any, "Help"},
    {I, "mnuHelp", "&Help Topics", "mnuHelpInstruct", "", false, Any, &HelpCommands::mnuHelpInstruct_Click, "instruct", "Instructions"},
    {I, "mnuHelp", "&Tutorial", "mnuHelpTutorial", "", false, Any, &HelpCommands::mnuHelpTutorial_Click},
    {I, "mnuHelp", "&Razoraz EVOZE Help", "mnuHelpContents", "F1", false, Any, &HelpCommands::mnuHelpContents_Click, "evhelp"},
    {I, "mnuHelp", "&Optional Help File", "mnuHelpOption", "", false, Any, &HelpCommands::mnuHelpOption_Click, "optionalhelp", "Optional Helpfile"},
    {S, "mnuHelp", "", "mnuHelpBar0", "", false, Any},
    {I, "mnuHelp", "&Forum", "mnuHelpForum", "", false, Any, &HelpCommands::mnuHelpForum_Click, "support", "Support Forum"},
    {I, "mnuHelp", "&Email Author", "mnuHelpEmail", "", false, Any, &HelpCommands::mnuHelpEmail_Click, "email"},
    {I, "mnuHelp", "&About ", "mnuHelpAbout", "", false, Any, &OptionsCommands::mnuHelpAbout_Click, "about", "About"},
};

// The element count is taken here, where the array's full bound is visible; the header declares
// kMenuRows without a size, so sizeof could not be used there and the count has to be exported
// alongside it.
const int kMenuRowCount = int(sizeof kMenuRows / sizeof kMenuRows[0]);

// Each call costs a linear scan of the table, which is why CommandContextOf pays one scan per
// level it climbs.
const MenuRow& MenuRowNamed(const char* name)
{
    // The first row whose name matches is returned, so if two rows shared a name, the later one
    // could never be found by name.
    for (int i = 0; i < kMenuRowCount; ++i)
        if (qstrcmp(kMenuRows[i].name, name) == 0)
            return kMenuRows[i];
    // qFatal does not return, so the function needs no return statement after the loop; an unknown
    // name ends the program rather than handing back a made-up row.
    qFatal("No menu row is named %s.", name);
}

// For example, Cut has context Any and parent mnuEdit, whose context Editing is mapped to
// CodeWindow. Syntax Viewer climbs two levels, from mnuEditHelp (Any) to mnuEditTools (Code), and
// gets Code. Run TKN climbs to mnuZudadiv (Any), whose parent is empty, so it stays Always.
CommandContext CommandContextOf(const MenuRow& row)
{
    // The search starts at the row itself, so a row that sets its own context, such as Run or Save
    // Gui Form, returns it without looking at any parent.
    const MenuRow* menu = &row;
    // The climb stops at the first row with a context of its own or at a top-level menu, whose
    // parent is the empty string; each step looks the parent up by name, so a misspelt parent
    // stops the program through MenuRowNamed.
    while (menu->context == CommandContext::Always && *menu->parent)
        menu = &MenuRowNamed(menu->parent);
    // Only Editing is rewritten; every other context, including Always at the top of the tree, is
    // returned as found.
    return menu->context == CommandContext::Editing ? CommandContext::CodeWindow : menu->context;
}

// Only item rows are built with a handler, so this is meant to be called for Item rows.
void MenuHandler::Run(const CommandAreas& areas) const
{
    // The generic lambda deduces Area from whichever member-pointer alternative the variant holds,
    // asks CommandAreas for the object of that type, and calls the member on it. That way each
    // command area type needs only to appear in the variant's list to be callable from a row.
    std::visit([&areas]<class Area>(void (Area::*run)()) { (areas.Get<Area>().*run)(); }, handler);
}

} // namespace qm
