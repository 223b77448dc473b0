#include "mainwindow/MenuTable.h"

#include <QObject>

namespace qm {

namespace {
constexpr auto M = MenuRow::Menu;
constexpr auto I = MenuRow::Item;
constexpr auto S = MenuRow::Separator;
constexpr auto Any = CommandContext::Always;
constexpr auto Code = CommandContext::CodeWindow;
constexpr auto Run = CommandContext::Runnable;
} // namespace

const MenuRow kMenuRows[] = {
    {M, "", "&File", "mnuFile", "", true, false, Any},
    {I, "mnuFile", "&New", "mnuFileNew", "Ctrl+N", true, false, Any},
    {M, "mnuFile", "&Open...", "mnuFileOpen", "", true, false, Any},
    {I, "mnuFileOpen", "Open &Code File", "mnuFileOpenCode", "Ctrl+O", true, false, Any},
    {I, "mnuFileOpen", "&Explore Code Files", "mnuFileExplore", "", true, false, Any},
    {I, "mnuFile", "&Insert File", "mnuFileInsert", "", false, false, Code},
    {I, "mnuFile", "&Close", "mnuFileClose", "", false, false, Code},
    {I, "mnuFile", "Close A&ll", "mnuFileCloseAll", "", false, false, Code},
    {S, "mnuFile", "", "mnuFileBar0", "", true, false, Any},
    {I, "mnuFile", "&Save", "mnuFileSave", "Ctrl+S", false, false, Code},
    {I, "mnuFile", "Save &As...", "mnuFileSaveAs", "", false, false, Code},
    {I, "mnuFile", "Save All Code &Windows", "mnuFileSaveAll", "", false, false, Code},
    {I, "mnuFile", "Save Pro&ject", "mnuFileProject", "", false, false, Code},
    {S, "mnuFile", "", "mnuFileBar2", "", true, false, Any},
    {I, "mnuFile", "New Gui &Form", "mnuFileNewGui", "", true, false, Any},
    {I, "mnuFile", "&Load Gui Form", "mnuFileLoadGui", "", true, false, Any},
    {I, "mnuFile", "Save &Gui Form", "mnuFileSaveGui", "", false, false, Any},
    {S, "mnuFile", "", "mnuFileBar5", "", true, false, Any},
    {I, "mnuFile", "&Print...", "mnuFilePrint", "Ctrl+P", false, false, Code},
    {I, "mnuFile", "E&xit", "mnuFileExit", "Ctrl+F4", true, false, Any},
    {S, "mnuFile", "", "mnuFileBar3", "", true, false, Any},
    {M, "mnuFile", "Recent Files &List", "mnuRecentList", "", true, false, Any},

    {M, "", "&Edit", "mnuEdit", "", false, false, Code},
    {I, "mnuEdit", "&Undo", "mnuEditUndo", "Ctrl+Z", true, false, Any},
    {I, "mnuEdit", "&Redo", "mnuEditRedo", "Ctrl+R", true, false, Any},
    {S, "mnuEdit", "", "mnuEditBar0", "", true, false, Any},
    {I, "mnuEdit", "Cu&t", "mnuEditCut", "Ctrl+X", true, false, Any},
    {I, "mnuEdit", "&Copy", "mnuEditCopy", "Ctrl+C", true, false, Any},
    {I, "mnuEdit", "&Paste", "mnuEditPaste", "Shift+Ins", true, false, Any},
    {I, "mnuEdit", "Select &All", "mnuEditSelectAll", "Ctrl+A", true, false, Any},
    {I, "mnuEdit", "&Delete", "mnuEditDelete", "Ctrl+D", true, false, Any},
    {I, "mnuEdit", "C&lear All", "mnuEditClear", "Ctrl+L", true, false, Any},
    {S, "mnuEdit", "", "mnuEditBar1", "", true, false, Any},
    {I, "mnuEdit", "&Find", "mnuEditFind", "Ctrl+F", true, false, Any},
    {I, "mnuEdit", "Find A&gain", "mnuEditFindAgain", "F3", true, false, Any},

    {M, "", "E&dit Tools", "mnuEditTools", "", false, false, Code},
    {I, "mnuEditTools", "Go to &Line", "mnuLine", "", true, false, Any},
    {I, "mnuEditTools", "&Block Comment", "mnuEditComment", "Ctrl+B", true, false, Any},
    {I, "mnuEditTools", "&Insert Programmer's Comments", "mnuEditInsertComments", "", true, false, Any},
    {S, "mnuEditTools", "", "mnuEditBar4", "", true, false, Any},
    {M, "mnuEditTools", "Syntax &Help", "mnuEditHelp", "", true, false, Any},
    {I, "mnuEditHelp", "&Insert Keyword", "mnuEditInsert", "F2", true, false, Any},
    {I, "mnuEditHelp", "S&yntax Helper", "mnuEditSyntax", "F4", true, false, Any},
    {I, "mnuEditHelp", "Syntax &Viewer", "mnuSyntaxViewer", "", true, false, Any},
    {M, "mnuEditTools", "&Bookmarks", "mnuBookmark", "", true, false, Any},
    {I, "mnuBookmark", "&Toggle", "mnuBookmarkToggle", "Shift+F1", true, false, Any},
    {I, "mnuBookmark", "&Next", "mnuBookmarkNext", "Shift+F2", true, false, Any},
    {I, "mnuBookmark", "&Previous", "mnuBookmarkPrev", "Shift+F3", true, false, Any},
    {I, "mnuBookmark", "&Clear", "mnuBookmarkClear", "Shift+F4", true, false, Any},

    {M, "", "&Options", "mnuViewOptions", "", true, false, Any},
    {I, "mnuViewOptions", "&Preferences", "mnuShowOptions", "", true, false, Any},
    {I, "mnuViewOptions", "&Show Tip", "mnuOptionShowTip", "", true, false, Any},
    {I, "mnuViewOptions", "&Edit Custom Keywords", "mnuOptionsKeywords", "", true, false, Any},
    {I, "mnuViewOptions", "&Quillmere Toolbar", "mnuOptionsToolbar", "", true, true, Any},
    {I, "mnuViewOptions", "&GUI Toolbar", "mnuViewGuiBar", "", true, true, Any},

    {M, "", "&Razoraz EVOZE", "mnuZudadiv", "", true, false, Any},
    {I, "mnuZudadiv", "&Run Active Code", "mnuRun", "F5", false, false, Run},
    {I, "mnuZudadiv", "Make T&KN", "mnuTKN", "F6", false, false, Run},
    {I, "mnuZudadiv", "&Debug", "mnuDebug", "F7", false, false, Run},
    {I, "mnuZudadiv", "Run &TKN", "mnuRunTKN", "F8", true, false, Any},
    {I, "mnuZudadiv", "Run Zudadiv &VUVAR", "mnuRunEv", "F9", true, false, Any},
    {S, "mnuZudadiv", "", "mnuEvbar1", "", true, false, Any},
    {M, "mnuZudadiv", "&Razoraz EVOZE Links", "mnuEvLinksMenu", "", true, false, Any},
    {I, "mnuEvLinksMenu", "Razoraz Evoze &Home Page", "mnuEvHome", "", true, false, Any},
    {I, "mnuEvLinksMenu", "Razoraz EVOZE &User Group", "mnuEvGroup", "", true, false, Any},
    {I, "mnuEvLinksMenu", "Razoraz EVOZE &Forum", "mnuEvForum", "", true, false, Any},
    {I, "mnuEvLinksMenu", "Razoraz EVOZE &Newsletter", "mnuEvNews", "", true, false, Any},
    {I, "mnuEvLinksMenu", "Razoraz EVOZE Lin&ks", "mnuEvLinks", "", true, false, Any},

    {M, "", "&Tools", "mnuTools", "", true, false, Any},
    {M, "mnuTools", "&Applications", "mnuApps", "", true, false, Any},
    {I, "mnuApps", "&Explorer", "mnuExplorer", "", true, false, Any},
    {I, "mnuApps", "&Text Editor", "mnuNotepad", "", true, false, Any},
    {I, "mnuApps", "&Word Processor", "mnuWordpad", "", true, false, Any},
    {I, "mnuApps", "&Paint Program", "mnuPaint", "", true, false, Any},
    {I, "mnuApps", "&Wav Player", "mnuSoundRec", "", true, false, Any},
    {I, "mnuApps", "&Calculator", "mnuCalculator", "", true, false, Any},
    {S, "mnuTools", "", "mnuToolBar3", "", true, false, Any},
    {M, "mnuTools", "&Construction Tools", "mnuSpecial", "", true, false, Any},
    {I, "mnuSpecial", "&Game Quillmere", "mnuToolGame", "", true, false, Any},
    {I, "mnuSpecial", "&Array Maker", "mnuToolArray", "", true, false, Any},
    {I, "mnuSpecial", "Men&u Maker", "mnuMaker", "", true, false, Any},
    {I, "mnuSpecial", "&Message Boxes", "mnuToolMB", "", true, false, Any},
    {I, "mnuSpecial", "AP&I Wrapper Library", "mnuWrapper", "", true, false, Any},
    {I, "mnuSpecial", "&Printer API Library", "mnuToolPrinter", "", true, false, Any},
    {I, "mnuSpecial", "Snipp&et Quillmere", "mnuToolSnipWork", "", true, false, Any},
    {I, "mnuSpecial", "&Snippet Library", "mnuToolSnippet", "", true, false, Any},
    {I, "mnuSpecial", "Mas&k Maker", "mnuToolMask", "", true, false, Any},
    {I, "mnuSpecial", "A&VI Maker", "mnuToolAVI", "", true, false, Any},
    {I, "mnuSpecial", "Packaging &Wizard", "mnuPackage", "", true, false, Any},
    {I, "mnuSpecial", "&Toolbar Maker", "mnuToolbar", "", true, false, Any},
    {I, "mnuSpecial", "Style&Bits Wizard", "mnuToolStylebit", "", true, false, Any},
    {I, "mnuSpecial", "API &Texteditor", "mnuToolTE", "", true, false, Any},
    {M, "mnuTools", "&Preview Tools", "mnuPreview", "", true, false, Any},
    {I, "mnuPreview", "&Wav and MIDI Previewer", "mnuToolWav", "", true, false, Any},
    {I, "mnuPreview", "&Bitmap Previewer", "mnuToolBitmap", "", true, false, Any},
    {I, "mnuPreview", "Med&ia Previewer", "mnuToolMedia", "", true, false, Any},
    {I, "mnuPreview", "RGB &Color Previewer", "mnuToolRGB", "", true, false, Any},
    {I, "mnuPreview", "Color &Dialog", "mnuColorDialog", "", true, false, Any},
    {I, "mnuPreview", "Color &Names", "mnuColorNames", "", true, false, Any},
    {I, "mnuPreview", "&Font Dialog", "mnuToolFont", "", true, false, Any},
    {I, "mnuPreview", "&Key Code Previewer", "mnuToolKeyCode", "", true, false, Any},
    {I, "mnuPreview", "&Ascii Chart", "mnuToolAscii", "", true, false, Any},
    {S, "mnuTools", "", "mnuToolBar0", "", true, false, Any},
    {I, "mnuTools", "&Gui Builder", "mnuGui", "", true, false, Any},
    {I, "mnuTools", "&Icon Editor", "mnuToolIcon", "", true, false, Any},
    {I, "mnuTools", "&Tessaform", "mnuToolTessaform", "", true, false, Any},
    {I, "mnuTools", "Show &Variables", "mnuToolShowVar", "", false, false, Code},

    {M, "", "&Window", "mnuWindow", "", true, false, Any},
    {I, "mnuWindow", "&New Window", "mnuWindowNewWindow", "", true, false, Any},
    {S, "mnuWindow", "", "mnuWindowBar0", "", true, false, Any},
    {I, "mnuWindow", "&Cascade", "mnuWindowCascade", "", true, false, Any},
    {I, "mnuWindow", "Tile &Horizontal", "mnuWindowTileHorizontal", "", true, false, Any},
    {I, "mnuWindow", "Tile &Vertical", "mnuWindowTileVertical", "", true, false, Any},
    {I, "mnuWindow", "&Arrange Icons", "mnuWindowArrangeIcons", "", true, false, Any},

    {M, "", "&Help", "mnuHelp", "", true, false, Any},
    {I, "mnuHelp", "&Help Topics", "mnuHelpInstruct", "", true, false, Any},
    {I, "mnuHelp", "&Tutorial", "mnuHelpTutorial", "", true, false, Any},
    {I, "mnuHelp", "&Razoraz EVOZE Help", "mnuHelpContents", "F1", true, false, Any},
    {I, "mnuHelp", "&Optional Help File", "mnuHelpOption", "", true, false, Any},
    {S, "mnuHelp", "", "mnuHelpBar0", "", true, false, Any},
    {I, "mnuHelp", "&Forum", "mnuHelpForum", "", true, false, Any},
    {I, "mnuHelp", "&Email Author", "mnuHelpEmail", "", true, false, Any},
    {I, "mnuHelp", "&About ", "mnuHelpAbout", "", true, false, Any},
};

const int kMenuRowCount = int(sizeof kMenuRows / sizeof kMenuRows[0]);

std::optional<MenuHandler> FindMenuHandler(const QList<QObject*>& areas, const char* name)
{
    const QByteArray handler = QByteArray(name) + "_Click";
    for (QObject* area : areas) {
        const QMetaObject* type = area->metaObject();
        for (int i = 0; i < type->methodCount(); ++i) {
            const QMetaMethod slot = type->method(i);
            if (slot.methodType() == QMetaMethod::Slot && slot.parameterCount() == 0 && slot.name() == handler)
                return MenuHandler{area, slot};
        }
    }
    return std::nullopt;
}

} // namespace qm
