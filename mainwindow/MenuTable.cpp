#include "mainwindow/MenuTable.h"

#include <QObject>

namespace qm {

namespace {
constexpr auto M = MenuRow::Menu;
constexpr auto I = MenuRow::Item;
constexpr auto S = MenuRow::Separator;
} // namespace

const MenuRow kMenuRows[] = {
    {M, "", "&File", "mnuFile", "", true, false},
    {I, "mnuFile", "&New", "mnuFileNew", "Ctrl+N", true, false},
    {M, "mnuFile", "&Open...", "mnuFileOpen", "", true, false},
    {I, "mnuFileOpen", "Open &Code File", "mnuFileOpenCode", "Ctrl+O", true, false},
    {I, "mnuFileOpen", "&Explore Code Files", "mnuFileExplore", "", true, false},
    {I, "mnuFile", "&Insert File", "mnuFileInsert", "", false, false},
    {I, "mnuFile", "&Close", "mnuFileClose", "", false, false},
    {I, "mnuFile", "Close A&ll", "mnuFileCloseAll", "", false, false},
    {S, "mnuFile", "", "mnuFileBar0", "", true, false},
    {I, "mnuFile", "&Save", "mnuFileSave", "Ctrl+S", false, false},
    {I, "mnuFile", "Save &As...", "mnuFileSaveAs", "", false, false},
    {I, "mnuFile", "Save All Code &Windows", "mnuFileSaveAll", "", false, false},
    {I, "mnuFile", "Save Pro&ject", "mnuFileProject", "", false, false},
    {S, "mnuFile", "", "mnuFileBar2", "", true, false},
    {I, "mnuFile", "New Gui &Form", "mnuFileNewGui", "", true, false},
    {I, "mnuFile", "&Load Gui Form", "mnuFileLoadGui", "", true, false},
    {I, "mnuFile", "Save &Gui Form", "mnuFileSaveGui", "", false, false},
    {S, "mnuFile", "", "mnuFileBar5", "", true, false},
    {I, "mnuFile", "&Print...", "mnuFilePrint", "Ctrl+P", false, false},
    {I, "mnuFile", "E&xit", "mnuFileExit", "Ctrl+F4", true, false},
    {S, "mnuFile", "", "mnuFileBar3", "", true, false},
    {M, "mnuFile", "Recent Files &List", "mnuRecentList", "", true, false},

    {M, "", "&Edit", "mnuEdit", "", false, false},
    {I, "mnuEdit", "&Undo", "mnuEditUndo", "Ctrl+Z", true, false},
    {I, "mnuEdit", "&Redo", "mnuEditRedo", "Ctrl+R", true, false},
    {S, "mnuEdit", "", "mnuEditBar0", "", true, false},
    {I, "mnuEdit", "Cu&t", "mnuEditCut", "Ctrl+X", true, false},
    {I, "mnuEdit", "&Copy", "mnuEditCopy", "Ctrl+C", true, false},
    {I, "mnuEdit", "&Paste", "mnuEditPaste", "Shift+Ins", true, false},
    {I, "mnuEdit", "Select &All", "mnuEditSelectAll", "Ctrl+A", true, false},
    {I, "mnuEdit", "&Delete", "mnuEditDelete", "Ctrl+D", true, false},
    {I, "mnuEdit", "C&lear All", "mnuEditClear", "Ctrl+L", true, false},
    {S, "mnuEdit", "", "mnuEditBar1", "", true, false},
    {I, "mnuEdit", "&Find", "mnuEditFind", "Ctrl+F", true, false},
    {I, "mnuEdit", "Find A&gain", "mnuEditFindAgain", "F3", true, false},

    {M, "", "E&dit Tools", "mnuEditTools", "", false, false},
    {I, "mnuEditTools", "Go to &Line", "mnuLine", "", true, false},
    {I, "mnuEditTools", "&Block Comment", "mnuEditComment", "Ctrl+B", true, false},
    {I, "mnuEditTools", "&Insert Programmer's Comments", "mnuEditInsertComments", "", true, false},
    {S, "mnuEditTools", "", "mnuEditBar4", "", true, false},
    {M, "mnuEditTools", "Syntax &Help", "mnuEditHelp", "", true, false},
    {I, "mnuEditHelp", "&Insert Keyword", "mnuEditInsert", "F2", true, false},
    {I, "mnuEditHelp", "S&yntax Helper", "mnuEditSyntax", "F4", true, false},
    {I, "mnuEditHelp", "Syntax &Viewer", "mnuSyntaxViewer", "", true, false},
    {M, "mnuEditTools", "&Bookmarks", "mnuBookmark", "", true, false},
    {I, "mnuBookmark", "&Toggle", "mnuBookmarkToggle", "Shift+F1", true, false},
    {I, "mnuBookmark", "&Next", "mnuBookmarkNext", "Shift+F2", true, false},
    {I, "mnuBookmark", "&Previous", "mnuBookmarkPrev", "Shift+F3", true, false},
    {I, "mnuBookmark", "&Clear", "mnuBookmarkClear", "Shift+F4", true, false},

    {M, "", "&Options", "mnuViewOptions", "", true, false},
    {I, "mnuViewOptions", "&Preferences", "mnuShowOptions", "", true, false},
    {I, "mnuViewOptions", "&Show Tip", "mnuOptionShowTip", "", true, false},
    {I, "mnuViewOptions", "&Edit Custom Keywords", "mnuOptionsKeywords", "", true, false},
    {I, "mnuViewOptions", "&Quillmere Toolbar", "mnuOptionsToolbar", "", true, true},
    {I, "mnuViewOptions", "&GUI Toolbar", "mnuViewGuiBar", "", true, true},

    {M, "", "&Razoraz EVOZE", "mnuZudadiv", "", true, false},
    {I, "mnuZudadiv", "&Run Active Code", "mnuRun", "F5", false, false},
    {I, "mnuZudadiv", "Make T&KN", "mnuTKN", "F6", false, false},
    {I, "mnuZudadiv", "&Debug", "mnuDebug", "F7", false, false},
    {I, "mnuZudadiv", "Run &TKN", "mnuRunTKN", "F8", true, false},
    {I, "mnuZudadiv", "Run Zudadiv &VUVAR", "mnuRunEv", "F9", true, false},
    {S, "mnuZudadiv", "", "mnuEvbar1", "", true, false},
    {M, "mnuZudadiv", "&Razoraz EVOZE Links", "mnuEvLinksMenu", "", true, false},
    {I, "mnuEvLinksMenu", "Razoraz Evoze &Home Page", "mnuEvHome", "", true, false},
    {I, "mnuEvLinksMenu", "Razoraz EVOZE &User Group", "mnuEvGroup", "", true, false},
    {I, "mnuEvLinksMenu", "Razoraz EVOZE &Forum", "mnuEvForum", "", true, false},
    {I, "mnuEvLinksMenu", "Razoraz EVOZE &Newsletter", "mnuEvNews", "", true, false},
    {I, "mnuEvLinksMenu", "Razoraz EVOZE Lin&ks", "mnuEvLinks", "", true, false},

    {M, "", "&Tools", "mnuTools", "", true, false},
    {M, "mnuTools", "&Applications", "mnuApps", "", true, false},
    {I, "mnuApps", "&Explorer", "mnuExplorer", "", true, false},
    {I, "mnuApps", "&Text Editor", "mnuNotepad", "", true, false},
    {I, "mnuApps", "&Word Processor", "mnuWordpad", "", true, false},
    {I, "mnuApps", "&Paint Program", "mnuPaint", "", true, false},
    {I, "mnuApps", "&Wav Player", "mnuSoundRec", "", true, false},
    {I, "mnuApps", "&Calculator", "mnuCalculator", "", true, false},
    {S, "mnuTools", "", "mnuToolBar3", "", true, false},
    {M, "mnuTools", "&Construction Tools", "mnuSpecial", "", true, false},
    {I, "mnuSpecial", "&Game Quillmere", "mnuToolGame", "", true, false},
    {I, "mnuSpecial", "&Array Maker", "mnuToolArray", "", true, false},
    {I, "mnuSpecial", "Men&u Maker", "mnuMaker", "", true, false},
    {I, "mnuSpecial", "&Message Boxes", "mnuToolMB", "", true, false},
    {I, "mnuSpecial", "AP&I Wrapper Library", "mnuWrapper", "", true, false},
    {I, "mnuSpecial", "&Printer API Library", "mnuToolPrinter", "", true, false},
    {I, "mnuSpecial", "Snipp&et Quillmere", "mnuToolSnipWork", "", true, false},
    {I, "mnuSpecial", "&Snippet Library", "mnuToolSnippet", "", true, false},
    {I, "mnuSpecial", "Mas&k Maker", "mnuToolMask", "", true, false},
    {I, "mnuSpecial", "A&VI Maker", "mnuToolAVI", "", true, false},
    {I, "mnuSpecial", "Packaging &Wizard", "mnuPackage", "", true, false},
    {I, "mnuSpecial", "&Toolbar Maker", "mnuToolbar", "", true, false},
    {I, "mnuSpecial", "Style&Bits Wizard", "mnuToolStylebit", "", true, false},
    {I, "mnuSpecial", "API &Texteditor", "mnuToolTE", "", true, false},
    {M, "mnuTools", "&Preview Tools", "mnuPreview", "", true, false},
    {I, "mnuPreview", "&Wav and MIDI Previewer", "mnuToolWav", "", true, false},
    {I, "mnuPreview", "&Bitmap Previewer", "mnuToolBitmap", "", true, false},
    {I, "mnuPreview", "Med&ia Previewer", "mnuToolMedia", "", true, false},
    {I, "mnuPreview", "RGB &Color Previewer", "mnuToolRGB", "", true, false},
    {I, "mnuPreview", "Color &Dialog", "mnuColorDialog", "", true, false},
    {I, "mnuPreview", "Color &Names", "mnuColorNames", "", true, false},
    {I, "mnuPreview", "&Font Dialog", "mnuToolFont", "", true, false},
    {I, "mnuPreview", "&Key Code Previewer", "mnuToolKeyCode", "", true, false},
    {I, "mnuPreview", "&Ascii Chart", "mnuToolAscii", "", true, false},
    {S, "mnuTools", "", "mnuToolBar0", "", true, false},
    {I, "mnuTools", "&Gui Builder", "mnuGui", "", true, false},
    {I, "mnuTools", "&Icon Editor", "mnuToolIcon", "", true, false},
    {I, "mnuTools", "&Tessaform", "mnuToolTessaform", "", true, false},
    {I, "mnuTools", "Show &Variables", "mnuToolShowVar", "", false, false},

    {M, "", "&Window", "mnuWindow", "", true, false},
    {I, "mnuWindow", "&New Window", "mnuWindowNewWindow", "", true, false},
    {S, "mnuWindow", "", "mnuWindowBar0", "", true, false},
    {I, "mnuWindow", "&Cascade", "mnuWindowCascade", "", true, false},
    {I, "mnuWindow", "Tile &Horizontal", "mnuWindowTileHorizontal", "", true, false},
    {I, "mnuWindow", "Tile &Vertical", "mnuWindowTileVertical", "", true, false},
    {I, "mnuWindow", "&Arrange Icons", "mnuWindowArrangeIcons", "", true, false},

    {M, "", "&Help", "mnuHelp", "", true, false},
    {I, "mnuHelp", "&Help Topics", "mnuHelpInstruct", "", true, false},
    {I, "mnuHelp", "&Tutorial", "mnuHelpTutorial", "", true, false},
    {I, "mnuHelp", "&Razoraz EVOZE Help", "mnuHelpContents", "F1", true, false},
    {I, "mnuHelp", "&Optional Help File", "mnuHelpOption", "", true, false},
    {S, "mnuHelp", "", "mnuHelpBar0", "", true, false},
    {I, "mnuHelp", "&Forum", "mnuHelpForum", "", true, false},
    {I, "mnuHelp", "&Email Author", "mnuHelpEmail", "", true, false},
    {I, "mnuHelp", "&About ", "mnuHelpAbout", "", true, false},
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
