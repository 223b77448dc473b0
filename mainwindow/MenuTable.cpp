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
    {I, "mnuFileOpen", "Open &Code File", "mnuFileOpenCode", "Ctrl+O", true, false, Any, "Open"},
    {I, "mnuFileOpen", "&Explore Code Files", "mnuFileExplore", "", true, false, Any},
    {I, "mnuFile", "&Insert File", "mnuFileInsert", "", false, false, Code},
    {I, "mnuFile", "&Close", "mnuFileClose", "", false, false, Code},
    {I, "mnuFile", "Close A&ll", "mnuFileCloseAll", "", false, false, Code},
    {S, "mnuFile", "", "mnuFileBar0", "", true, false, Any},
    {I, "mnuFile", "&Save", "mnuFileSave", "Ctrl+S", false, false, Code, "Save"},
    {I, "mnuFile", "Save &As...", "mnuFileSaveAs", "", false, false, Code},
    {I, "mnuFile", "Save All Code &Windows", "mnuFileSaveAll", "", false, false, Code},
    {I, "mnuFile", "Save Pro&ject", "mnuFileProject", "", false, false, Code},
    {S, "mnuFile", "", "mnuFileBar2", "", true, false, Any},
    {I, "mnuFile", "New Gui &Form", "mnuFileNewGui", "", true, false, Any},
    {I, "mnuFile", "&Load Gui Form", "mnuFileLoadGui", "", true, false, Any},
    {I, "mnuFile", "Save &Gui Form", "mnuFileSaveGui", "", false, false, Any},
    {S, "mnuFile", "", "mnuFileBar5", "", true, false, Any},
    {I, "mnuFile", "&Print...", "mnuFilePrint", "Ctrl+P", false, false, Code, "Print"},
    {I, "mnuFile", "E&xit", "mnuFileExit", "Ctrl+F4", true, false, Any},
    {S, "mnuFile", "", "mnuFileBar3", "", true, false, Any},
    {M, "mnuFile", "Recent Files &List", "mnuRecentList", "", true, false, Any},

    {M, "", "&Edit", "mnuEdit", "", false, false, Code},
    {I, "mnuEdit", "&Undo", "mnuEditUndo", "Ctrl+Z", true, false, Any},
    {I, "mnuEdit", "&Redo", "mnuEditRedo", "Ctrl+R", true, false, Any},
    {S, "mnuEdit", "", "mnuEditBar0", "", true, false, Any},
    {I, "mnuEdit", "Cu&t", "mnuEditCut", "Ctrl+X", true, false, Any, "Cut"},
    {I, "mnuEdit", "&Copy", "mnuEditCopy", "Ctrl+C", true, false, Any, "Copy"},
    {I, "mnuEdit", "&Paste", "mnuEditPaste", "Shift+Ins", true, false, Any, "Paste"},
    {I, "mnuEdit", "Select &All", "mnuEditSelectAll", "Ctrl+A", true, false, Any},
    {I, "mnuEdit", "&Delete", "mnuEditDelete", "Ctrl+D", true, false, Any},
    {I, "mnuEdit", "C&lear All", "mnuEditClear", "Ctrl+L", true, false, Any},
    {S, "mnuEdit", "", "mnuEditBar1", "", true, false, Any},
    {I, "mnuEdit", "&Find", "mnuEditFind", "Ctrl+F", true, false, Any, "Find", "Find/Replace"},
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
    {I, "mnuViewOptions", "&Preferences", "mnuShowOptions", "", true, false, Any, "Options"},
    {I, "mnuViewOptions", "&Show Tip", "mnuOptionShowTip", "", true, false, Any},
    {I, "mnuViewOptions", "&Edit Custom Keywords", "mnuOptionsKeywords", "", true, false, Any},
    {I, "mnuViewOptions", "&Quillmere Toolbar", "mnuOptionsToolbar", "", true, true, Any},
    {I, "mnuViewOptions", "&GUI Toolbar", "mnuViewGuiBar", "", true, true, Any},

    {M, "", "&Razoraz EVOZE", "mnuZudadiv", "", true, false, Any},
    {I, "mnuZudadiv", "&Run Active Code", "mnuRun", "F5", false, false, Run, "Run"},
    {I, "mnuZudadiv", "Make T&KN", "mnuTKN", "F6", false, false, Run},
    {I, "mnuZudadiv", "&Debug", "mnuDebug", "F7", false, false, Run, "Debug"},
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
    {M, "mnuTools", "&Construction Tools", "mnuSpecial", "", true, false, Any, "Construct", "Construction Tools"},
    {I, "mnuSpecial", "&Game Quillmere", "mnuToolGame", "", true, false, Any, "game"},
    {I, "mnuSpecial", "&Array Maker", "mnuToolArray", "", true, false, Any, "arraymake"},
    {I, "mnuSpecial", "Men&u Maker", "mnuMaker", "", true, false, Any, "menumake"},
    {I, "mnuSpecial", "&Message Boxes", "mnuToolMB", "", true, false, Any, "message", "MessageBox Maker"},
    {I, "mnuSpecial", "AP&I Wrapper Library", "mnuWrapper", "", true, false, Any, "api"},
    {I, "mnuSpecial", "&Printer API Library", "mnuToolPrinter", "", true, false, Any, "printlib", "API Printer Library"},
    {I, "mnuSpecial", "Snipp&et Quillmere", "mnuToolSnipWork", "", true, false, Any, "snipwork"},
    {I, "mnuSpecial", "&Snippet Library", "mnuToolSnippet", "", true, false, Any, "snippet"},
    {I, "mnuSpecial", "Mas&k Maker", "mnuToolMask", "", true, false, Any, "mask"},
    {I, "mnuSpecial", "A&VI Maker", "mnuToolAVI", "", true, false, Any, "avi"},
    {I, "mnuSpecial", "Packaging &Wizard", "mnuPackage", "", true, false, Any, "Package"},
    {I, "mnuSpecial", "&Toolbar Maker", "mnuToolbar", "", true, false, Any, "toolbar"},
    {I, "mnuSpecial", "Style&Bits Wizard", "mnuToolStylebit", "", true, false, Any, "stylebit", "Stylebits Wizard"},
    {I, "mnuSpecial", "API &Texteditor", "mnuToolTE", "", true, false, Any, "apite"},
    {M, "mnuTools", "&Preview Tools", "mnuPreview", "", true, false, Any, "View", "Preview Tools"},
    {I, "mnuPreview", "&Wav and MIDI Previewer", "mnuToolWav", "", true, false, Any, "wav"},
    {I, "mnuPreview", "&Bitmap Previewer", "mnuToolBitmap", "", true, false, Any, "bitmap"},
    {I, "mnuPreview", "Med&ia Previewer", "mnuToolMedia", "", true, false, Any, "media"},
    {I, "mnuPreview", "RGB &Color Previewer", "mnuToolRGB", "", true, false, Any, "rgbview"},
    {I, "mnuPreview", "Color &Dialog", "mnuColorDialog", "", true, false, Any, "colorview"},
    {I, "mnuPreview", "Color &Names", "mnuColorNames", "", true, false, Any, "colornames"},
    {I, "mnuPreview", "&Font Dialog", "mnuToolFont", "", true, false, Any, "fontview"},
    {I, "mnuPreview", "&Key Code Previewer", "mnuToolKeyCode", "", true, false, Any, "keyview", "Key Previewer"},
    {I, "mnuPreview", "&Ascii Chart", "mnuToolAscii", "", true, false, Any, "ascii"},
    {S, "mnuTools", "", "mnuToolBar0", "", true, false, Any},
    {I, "mnuTools", "&Gui Builder", "mnuGui", "", true, false, Any},
    {I, "mnuTools", "&Icon Editor", "mnuToolIcon", "", true, false, Any, "icon"},
    {I, "mnuTools", "&Tessaform", "mnuToolTessaform", "", true, false, Any},
    {I, "mnuTools", "Show &Variables", "mnuToolShowVar", "", false, false, Code},

    {M, "", "&Window", "mnuWindow", "", true, false, Any},
    {I, "mnuWindow", "&New Window", "mnuWindowNewWindow", "", true, false, Any, "New"},
    {S, "mnuWindow", "", "mnuWindowBar0", "", true, false, Any},
    {I, "mnuWindow", "&Cascade", "mnuWindowCascade", "", true, false, Any},
    {I, "mnuWindow", "Tile &Horizontal", "mnuWindowTileHorizontal", "", true, false, Any},
    {I, "mnuWindow", "Tile &Vertical", "mnuWindowTileVertical", "", true, false, Any},
    {I, "mnuWindow", "&Arrange Icons", "mnuWindowArrangeIcons", "", true, false, Any},

    {M, "", "&Help", "mnuHelp", "", true, false, Any, "Help"},
    {I, "mnuHelp", "&Help Topics", "mnuHelpInstruct", "", true, false, Any, "instruct", "Instructions"},
    {I, "mnuHelp", "&Tutorial", "mnuHelpTutorial", "", true, false, Any},
    {I, "mnuHelp", "&Razoraz EVOZE Help", "mnuHelpContents", "F1", true, false, Any, "evhelp"},
    {I, "mnuHelp", "&Optional Help File", "mnuHelpOption", "", true, false, Any, "optionalhelp", "Optional Helpfile"},
    {S, "mnuHelp", "", "mnuHelpBar0", "", true, false, Any},
    {I, "mnuHelp", "&Forum", "mnuHelpForum", "", true, false, Any, "support", "Support Forum"},
    {I, "mnuHelp", "&Email Author", "mnuHelpEmail", "", true, false, Any, "email"},
    {I, "mnuHelp", "&About ", "mnuHelpAbout", "", true, false, Any, "about", "About"},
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
