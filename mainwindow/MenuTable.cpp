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
constexpr MenuRow::KindTag<MenuRow::Menu> M;
constexpr MenuRow::KindTag<MenuRow::Item> I;
constexpr MenuRow::KindTag<MenuRow::Separator> S;
constexpr auto Any = CommandContext::Always;
constexpr auto Code = CommandContext::CodeWindow;
constexpr auto Run = CommandContext::Runnable;
} // namespace

const MenuRow kMenuRows[] = {
    {M, "", "&File", "mnuFile", "", true, false, Any},
    {I, "mnuFile", "&New", "mnuFileNew", "Ctrl+N", true, false, Any, &FileCommands::mnuFileNew_Click},
    {M, "mnuFile", "&Open...", "mnuFileOpen", "", true, false, Any},
    {I, "mnuFileOpen", "Open &Code File", "mnuFileOpenCode", "Ctrl+O", true, false, Any, &FileCommands::mnuFileOpenCode_Click, "Open"},
    {I, "mnuFileOpen", "&Explore Code Files", "mnuFileExplore", "", true, false, Any, &ExplorerCommands::mnuFileExplore_Click},
    {I, "mnuFile", "&Insert File", "mnuFileInsert", "", false, false, Code, &FileCommands::mnuFileInsert_Click},
    {I, "mnuFile", "&Close", "mnuFileClose", "", false, false, Code, &FileCommands::mnuFileClose_Click},
    {I, "mnuFile", "Close A&ll", "mnuFileCloseAll", "", false, false, Code, &FileCommands::mnuFileCloseAll_Click},
    {S, "mnuFile", "", "mnuFileBar0", "", true, false, Any},
    {I, "mnuFile", "&Save", "mnuFileSave", "Ctrl+S", false, false, Code, &FileCommands::mnuFileSave_Click, "Save"},
    {I, "mnuFile", "Save &As...", "mnuFileSaveAs", "", false, false, Code, &FileCommands::mnuFileSaveAs_Click},
    {I, "mnuFile", "Save All Code &Windows", "mnuFileSaveAll", "", false, false, Code, &FileCommands::mnuFileSaveAll_Click},
    {I, "mnuFile", "Save Pro&ject", "mnuFileProject", "", false, false, Code, &FileCommands::mnuFileProject_Click},
    {S, "mnuFile", "", "mnuFileBar2", "", true, false, Any},
    {I, "mnuFile", "New Gui &Form", "mnuFileNewGui", "", true, false, Any, &DesignerCommands::mnuFileNewGui_Click},
    {I, "mnuFile", "&Load Gui Form", "mnuFileLoadGui", "", true, false, Any, &DesignerCommands::mnuFileLoadGui_Click},
    {I, "mnuFile", "Save &Gui Form", "mnuFileSaveGui", "", false, false, Any, &DesignerCommands::mnuFileSaveGui_Click},
    {S, "mnuFile", "", "mnuFileBar5", "", true, false, Any},
    {I, "mnuFile", "&Print...", "mnuFilePrint", "Ctrl+P", false, false, Code, &PrintCommands::mnuFilePrint_Click, "Print"},
    {I, "mnuFile", "E&xit", "mnuFileExit", "Ctrl+F4", true, false, Any, &FileCommands::mnuFileExit_Click},
    {S, "mnuFile", "", "mnuFileBar3", "", true, false, Any},
    {M, "mnuFile", "Recent Files &List", "mnuRecentList", "", true, false, Any},

    {M, "", "&Edit", "mnuEdit", "", false, false, Code},
    {I, "mnuEdit", "&Undo", "mnuEditUndo", "Ctrl+Z", true, false, Any, &EditCommands::mnuEditUndo_Click},
    {I, "mnuEdit", "&Redo", "mnuEditRedo", "Ctrl+R", true, false, Any, &EditCommands::mnuEditRedo_Click},
    {S, "mnuEdit", "", "mnuEditBar0", "", true, false, Any},
    {I, "mnuEdit", "Cu&t", "mnuEditCut", "Ctrl+X", true, false, Any, &EditCommands::mnuEditCut_Click, "Cut"},
    {I, "mnuEdit", "&Copy", "mnuEditCopy", "Ctrl+C", true, false, Any, &EditCommands::mnuEditCopy_Click, "Copy"},
    {I, "mnuEdit", "&Paste", "mnuEditPaste", "Shift+Ins", true, false, Any, &EditCommands::mnuEditPaste_Click, "Paste"},
    {I, "mnuEdit", "Select &All", "mnuEditSelectAll", "Ctrl+A", true, false, Any, &EditCommands::mnuEditSelectAll_Click},
    {I, "mnuEdit", "&Delete", "mnuEditDelete", "Ctrl+D", true, false, Any, &EditCommands::mnuEditDelete_Click},
    {I, "mnuEdit", "C&lear All", "mnuEditClear", "Ctrl+L", true, false, Any, &EditCommands::mnuEditClear_Click},
    {S, "mnuEdit", "", "mnuEditBar1", "", true, false, Any},
    {I, "mnuEdit", "&Find", "mnuEditFind", "Ctrl+F", true, false, Any, &EditCommands::mnuEditFind_Click, "Find", "Find/Replace"},
    {I, "mnuEdit", "Find A&gain", "mnuEditFindAgain", "F3", true, false, Any, &EditCommands::mnuEditFindAgain_Click},

    {M, "", "E&dit Tools", "mnuEditTools", "", false, false, Code},
    {I, "mnuEditTools", "Go to &Line", "mnuLine", "", true, false, Any, &EditCommands::mnuLine_Click},
    {I, "mnuEditTools", "&Block Comment", "mnuEditComment", "Ctrl+B", true, false, Any, &EditCommands::mnuEditComment_Click},
    {I, "mnuEditTools", "&Insert Programmer's Comments", "mnuEditInsertComments", "", true, false, Any, &EditCommands::mnuEditInsertComments_Click},
    {S, "mnuEditTools", "", "mnuEditBar4", "", true, false, Any},
    {M, "mnuEditTools", "Syntax &Help", "mnuEditHelp", "", true, false, Any},
    {I, "mnuEditHelp", "&Insert Keyword", "mnuEditInsert", "F2", true, false, Any, &EditCommands::mnuEditInsert_Click},
    {I, "mnuEditHelp", "S&yntax Helper", "mnuEditSyntax", "F4", true, false, Any, &EditCommands::mnuEditSyntax_Click},
    {I, "mnuEditHelp", "Syntax &Viewer", "mnuSyntaxViewer", "", true, false, Any, &EditorToolCommands::mnuSyntaxViewer_Click},
    {M, "mnuEditTools", "&Bookmarks", "mnuBookmark", "", true, false, Any},
    {I, "mnuBookmark", "&Toggle", "mnuBookmarkToggle", "Shift+F1", true, false, Any, &EditCommands::mnuBookmarkToggle_Click},
    {I, "mnuBookmark", "&Next", "mnuBookmarkNext", "Shift+F2", true, false, Any, &EditCommands::mnuBookmarkNext_Click},
    {I, "mnuBookmark", "&Previous", "mnuBookmarkPrev", "Shift+F3", true, false, Any, &EditCommands::mnuBookmarkPrev_Click},
    {I, "mnuBookmark", "&Clear", "mnuBookmarkClear", "Shift+F4", true, false, Any, &EditCommands::mnuBookmarkClear_Click},

    {M, "", "&Options", "mnuViewOptions", "", true, false, Any},
    {I, "mnuViewOptions", "&Preferences", "mnuShowOptions", "", true, false, Any, &OptionsCommands::mnuShowOptions_Click, "Options"},
    {I, "mnuViewOptions", "&Show Tip", "mnuOptionShowTip", "", true, false, Any, &OptionsCommands::mnuOptionShowTip_Click},
    {I, "mnuViewOptions", "&Edit Custom Keywords", "mnuOptionsKeywords", "", true, false, Any, &EditorToolCommands::mnuOptionsKeywords_Click},
    {I, "mnuViewOptions", "&Quillmere Toolbar", "mnuOptionsToolbar", "", true, true, Any, &OptionsCommands::mnuOptionsToolbar_Click},
    {I, "mnuViewOptions", "&GUI Toolbar", "mnuViewGuiBar", "", true, true, Any, &DesignerCommands::mnuViewGuiBar_Click},

    {M, "", "&Razoraz EVOZE", "mnuZudadiv", "", true, false, Any},
    {I, "mnuZudadiv", "&Run Active Code", "mnuRun", "F5", false, false, Run, &RunCommands::mnuRun_Click, "Run"},
    {I, "mnuZudadiv", "Make T&KN", "mnuTKN", "F6", false, false, Run, &RunCommands::mnuTKN_Click},
    {I, "mnuZudadiv", "&Debug", "mnuDebug", "F7", false, false, Run, &RunCommands::mnuDebug_Click, "Debug"},
    {I, "mnuZudadiv", "Run &TKN", "mnuRunTKN", "F8", true, false, Any, &RunCommands::mnuRunTKN_Click},
    {I, "mnuZudadiv", "Run Zudadiv &VUVAR", "mnuRunEv", "F9", true, false, Any, &RunCommands::mnuRunEv_Click},
    {S, "mnuZudadiv", "", "mnuEvbar1", "", true, false, Any},
    {M, "mnuZudadiv", "&Razoraz EVOZE Links", "mnuEvLinksMenu", "", true, false, Any},
    {I, "mnuEvLinksMenu", "Razoraz Evoze &Home Page", "mnuEvHome", "", true, false, Any, &HelpCommands::mnuEvHome_Click},
    {I, "mnuEvLinksMenu", "Razoraz EVOZE &User Group", "mnuEvGroup", "", true, false, Any, &HelpCommands::mnuEvGroup_Click},
    {I, "mnuEvLinksMenu", "Razoraz EVOZE &Forum", "mnuEvForum", "", true, false, Any, &HelpCommands::mnuEvForum_Click},
    {I, "mnuEvLinksMenu", "Razoraz EVOZE &Newsletter", "mnuEvNews", "", true, false, Any, &HelpCommands::mnuEvNews_Click},
    {I, "mnuEvLinksMenu", "Razoraz EVOZE Lin&ks", "mnuEvLinks", "", true, false, Any, &HelpCommands::mnuEvLinks_Click},

    {M, "", "&Tools", "mnuTools", "", true, false, Any},
    {M, "mnuTools", "&Applications", "mnuApps", "", true, false, Any},
    {I, "mnuApps", "&Explorer", "mnuExplorer", "", true, false, Any, &HelpCommands::mnuExplorer_Click},
    {I, "mnuApps", "&Text Editor", "mnuNotepad", "", true, false, Any, &HelpCommands::mnuNotepad_Click},
    {I, "mnuApps", "&Word Processor", "mnuWordpad", "", true, false, Any, &HelpCommands::mnuWordpad_Click},
    {I, "mnuApps", "&Paint Program", "mnuPaint", "", true, false, Any, &HelpCommands::mnuPaint_Click},
    {I, "mnuApps", "&Wav Player", "mnuSoundRec", "", true, false, Any, &HelpCommands::mnuSoundRec_Click},
    {I, "mnuApps", "&Calculator", "mnuCalculator", "", true, false, Any, &HelpCommands::mnuCalculator_Click},
    {S, "mnuTools", "", "mnuToolBar3", "", true, false, Any},
    {M, "mnuTools", "&Construction Tools", "mnuSpecial", "", true, false, Any, "Construct", "Construction Tools"},
    {I, "mnuSpecial", "&Game Quillmere", "mnuToolGame", "", true, false, Any, &ToolCommands::mnuToolGame_Click, "game"},
    {I, "mnuSpecial", "&Array Maker", "mnuToolArray", "", true, false, Any, &MakerCommands::mnuToolArray_Click, "arraymake"},
    {I, "mnuSpecial", "Men&u Maker", "mnuMaker", "", true, false, Any, &MakerCommands::mnuMaker_Click, "menumake"},
    {I, "mnuSpecial", "&Message Boxes", "mnuToolMB", "", true, false, Any, &MakerCommands::mnuToolMB_Click, "message", "MessageBox Maker"},
    {I, "mnuSpecial", "AP&I Wrapper Library", "mnuWrapper", "", true, false, Any, &FileCommands::mnuWrapper_Click, "api"},
    {I, "mnuSpecial", "&Printer API Library", "mnuToolPrinter", "", true, false, Any, &FileCommands::mnuToolPrinter_Click, "printlib", "API Printer Library"},
    {I, "mnuSpecial", "Snipp&et Quillmere", "mnuToolSnipWork", "", true, false, Any, &EditorToolCommands::mnuToolSnipWork_Click, "snipwork"},
    {I, "mnuSpecial", "&Snippet Library", "mnuToolSnippet", "", true, false, Any, &FileCommands::mnuToolSnippet_Click, "snippet"},
    {I, "mnuSpecial", "Mas&k Maker", "mnuToolMask", "", true, false, Any, &ToolCommands::mnuToolMask_Click, "mask"},
    {I, "mnuSpecial", "A&VI Maker", "mnuToolAVI", "", true, false, Any, &ToolCommands::mnuToolAVI_Click, "avi"},
    {I, "mnuSpecial", "Packaging &Wizard", "mnuPackage", "", true, false, Any, &ToolCommands::mnuPackage_Click, "Package"},
    {I, "mnuSpecial", "&Toolbar Maker", "mnuToolbar", "", true, false, Any, &ToolCommands::mnuToolbar_Click, "toolbar"},
    {I, "mnuSpecial", "Style&Bits Wizard", "mnuToolStylebit", "", true, false, Any, &StylebitsKeyCommands::mnuToolStylebit_Click, "stylebit", "Stylebits Wizard"},
    {I, "mnuSpecial", "API &Texteditor", "mnuToolTE", "", true, false, Any, &ColorToolCommands::mnuToolTE_Click, "apite"},
    {M, "mnuTools", "&Preview Tools", "mnuPreview", "", true, false, Any, "View", "Preview Tools"},
    {I, "mnuPreview", "&Wav and MIDI Previewer", "mnuToolWav", "", true, false, Any, &ToolCommands::mnuToolWav_Click, "wav"},
    {I, "mnuPreview", "&Bitmap Previewer", "mnuToolBitmap", "", true, false, Any, &ToolCommands::mnuToolBitmap_Click, "bitmap"},
    {I, "mnuPreview", "Med&ia Previewer", "mnuToolMedia", "", true, false, Any, &ToolCommands::mnuToolMedia_Click, "media"},
    {I, "mnuPreview", "RGB &Color Previewer", "mnuToolRGB", "", true, false, Any, &ColorToolCommands::mnuToolRGB_Click, "rgbview"},
    {I, "mnuPreview", "Color &Dialog", "mnuColorDialog", "", true, false, Any, &HelpCommands::mnuColorDialog_Click, "colorview"},
    {I, "mnuPreview", "Color &Names", "mnuColorNames", "", true, false, Any, &ColorToolCommands::mnuColorNames_Click, "colornames"},
    {I, "mnuPreview", "&Font Dialog", "mnuToolFont", "", true, false, Any, &HelpCommands::mnuToolFont_Click, "fontview"},
    {I, "mnuPreview", "&Key Code Previewer", "mnuToolKeyCode", "", true, false, Any, &StylebitsKeyCommands::mnuToolKeyCode_Click, "keyview", "Key Previewer"},
    {I, "mnuPreview", "&Ascii Chart", "mnuToolAscii", "", true, false, Any, &StylebitsKeyCommands::mnuToolAscii_Click, "ascii"},
    {S, "mnuTools", "", "mnuToolBar0", "", true, false, Any},
    {I, "mnuTools", "&Gui Builder", "mnuGui", "", true, false, Any, &DesignerCommands::mnuGui_Click},
    {I, "mnuTools", "&Icon Editor", "mnuToolIcon", "", true, false, Any, &ToolCommands::mnuToolIcon_Click, "icon"},
    {I, "mnuTools", "&Tessaform", "mnuToolTessaform", "", true, false, Any, &RunCommands::mnuToolTessaform_Click},
    {I, "mnuTools", "Show &Variables", "mnuToolShowVar", "", false, false, Code, &ExplorerCommands::mnuToolShowVar_Click},

    {M, "", "&Window", "mnuWindow", "", true, false, Any},
    {I, "mnuWindow", "&New Window", "mnuWindowNewWindow", "", true, false, Any, &WindowCommands::mnuWindowNewWindow_Click, "New"},
    {S, "mnuWindow", "", "mnuWindowBar0", "", true, false, Any},
    {I, "mnuWindow", "&Cascade", "mnuWindowCascade", "", true, false, Any, &WindowCommands::mnuWindowCascade_Click},
    {I, "mnuWindow", "Tile &Horizontal", "mnuWindowTileHorizontal", "", true, false, Any, &WindowCommands::mnuWindowTileHorizontal_Click},
    {I, "mnuWindow", "Tile &Vertical", "mnuWindowTileVertical", "", true, false, Any, &WindowCommands::mnuWindowTileVertical_Click},
    {I, "mnuWindow", "&Arrange Icons", "mnuWindowArrangeIcons", "", true, false, Any, &WindowCommands::mnuWindowArrangeIcons_Click},

    {M, "", "&Help", "mnuHelp", "", true, false, Any, "Help"},
    {I, "mnuHelp", "&Help Topics", "mnuHelpInstruct", "", true, false, Any, &HelpCommands::mnuHelpInstruct_Click, "instruct", "Instructions"},
    {I, "mnuHelp", "&Tutorial", "mnuHelpTutorial", "", true, false, Any, &HelpCommands::mnuHelpTutorial_Click},
    {I, "mnuHelp", "&Razoraz EVOZE Help", "mnuHelpContents", "F1", true, false, Any, &HelpCommands::mnuHelpContents_Click, "evhelp"},
    {I, "mnuHelp", "&Optional Help File", "mnuHelpOption", "", true, false, Any, &HelpCommands::mnuHelpOption_Click, "optionalhelp", "Optional Helpfile"},
    {S, "mnuHelp", "", "mnuHelpBar0", "", true, false, Any},
    {I, "mnuHelp", "&Forum", "mnuHelpForum", "", true, false, Any, &HelpCommands::mnuHelpForum_Click, "support", "Support Forum"},
    {I, "mnuHelp", "&Email Author", "mnuHelpEmail", "", true, false, Any, &HelpCommands::mnuHelpEmail_Click, "email"},
    {I, "mnuHelp", "&About ", "mnuHelpAbout", "", true, false, Any, &OptionsCommands::mnuHelpAbout_Click, "about", "About"},
};

const int kMenuRowCount = int(sizeof kMenuRows / sizeof kMenuRows[0]);

const MenuRow* FindMenuRow(const char* name)
{
    for (int i = 0; i < kMenuRowCount; ++i)
        if (qstrcmp(kMenuRows[i].name, name) == 0)
            return &kMenuRows[i];
    return nullptr;
}

CommandContext CommandContextOf(const MenuRow& row)
{
    const MenuRow* menu = &row;
    while (menu->context == CommandContext::Always && *menu->parent)
        menu = FindMenuRow(menu->parent);
    return menu->context;
}

void MenuHandler::Run(const CommandAreas& areas) const
{
    std::visit([&areas]<class Area>(void (Area::*run)()) { (areas.Get<Area>().*run)(); }, handler);
}

} // namespace qm
