// The lines of trackbars, tab controls, list views and tree views inside the shared frame.
#include "designer/GenApiKinds.h"

namespace qm::gen {

namespace {

// Shared prefix of every generated SendMessageA call, indented four spaces. Callers append the
// handle piece, the message and its arguments, as TrackbarInit does with bar.
const QString SendMessage = "    calldll #user32, " + Quoted("SendMessageA");

// --- Trackbars: range 0 to 20, a tick every 4 steps, the hidden button's identifier.

void TrackbarInit(GenContext& c, QString& s, const QString& n, const QString&)
{
    // This piece goes between the call prefix and the message name, and all three range and tick
    // messages reuse it. For n = "2" it reads " , hwndTrackBar2 as uLong, ". The maxValue,
    // minValue and freq it sends are set by the trackbar heading lines in ApiKinds.
    const QString bar = " , hwndTrackBar" + n + " as uLong, ";
    Put(s, "    'To set max slider value, change maxValue below");
    Put(s, SendMessage + bar + "TBM.SETRANGEMAX as Long,_");
    Put(s, "    1 as long, maxValue as Long, re as Long");
    Put(s, "    'To set min slider value, change minValue below");
    Put(s, SendMessage + bar + "TBM.SETRANGEMIN as Long,_");
    Put(s, "    1 as Long, minValue as Long, re as Long");
    Put(s, "    'To set tick frequency, change freq below");
    Put(s, SendMessage + bar + "TBM.SETTICFREQ as Long,_");
    Put(s, "    freq as Long, 0 as Long, re as Long");
    // Reads the window identifier of the control with extension trackbar plus n (hwndHide) with
    // GetWindowLongA. SetWindowLongA then puts it on the trackbar window, so the trackbar carries
    // that control's identifier.
    Put(s, "    hwndHide=hwnd(#" + c.handle + ".trackbar" + n + ')');
    Put(s, "    CallDLL #user32, " + Quoted("GetWindowLongA") + " , hwndHide As uLong, _GWL_ID As Long, hID As uLong");
    Put(s, "    CallDLL #user32, " + Quoted("SetWindowLongA") + " , hwndTrackBar" + n +
               " As uLong, _GWL_ID As Long, hID As Long, re As Long");
}

// Defines TBM.GETPOS just before the call, so the skeleton leaves the slider position in value.
// Only the sub form (label false) gets the trailing comment on the call line.
void TrackbarBody(QString& s, const QString& n, bool label)
{
    Put(s, "    'returns position of slider in variable called value");
    Put(s, "    TBM.GETPOS = 1024 ");
    Put(s, SendMessage + ", hwndTrackBar" + n + " As uLong, TBM.GETPOS as long, 0 as long, 0 as long, value As Long " +
               (label ? "" : "  'returns position of slider"));
}

// --- Tab controls: the designed first tab and "Tab Two", in the default GUI font.

void TabInit(GenContext&, QString& s, const QString& n, const QString& caption)
{
    // Same kind of call piece as bar in TrackbarInit. TCITEM and the TCIF constants come from the
    // tab control heading lines in ApiKinds, so these lines depend on them.
    const QString tabs = " , hwndTabControl" + n + " as uLong, ";
    // The mask and iImage are set once and serve both inserts; only pszText$ changes between them.
    Put(s, "    TCITEM.mask.struct = TCIF.Text Or TCIF.Image : TCITEM.iImage.struct = -1");
    Put(s, "    TCITEM.pszText$.struct = " + Quoted(caption));
    Put(s, "    'Add first tab, index is 0. Tab indexes are 0-based.");
    // The first tab goes in at index 0 with the designed caption. The second uses the variable
    // tabIndex, so the generated code shows the index to increment for further tabs.
    Put(s, SendMessage + tabs + "TCM.INSERTITEMA as Long,_");
    Put(s, "        0 as long, TCITEM as Struct, re as Long");
    Put(s, "    'Add second tab. Additional tabs are added in this manner.");
    Put(s, "    tabIndex = 1    'be sure to increment index for each additional tab");
    Put(s, "    TCITEM.pszText$.struct = " + Quoted("Tab Two") + "    'insert tab caption here");
    Put(s, SendMessage + tabs + "TCM.INSERTITEMA as Long,_");
    Put(s, "        tabIndex as long, TCITEM as Struct, re as Long");
    // The stock default GUI font is fetched only after both tabs exist, then sent with
    // _WM_SETFONT; the 1 argument asks for a redraw.
    Put(s, "    calldll #gdi32, " + Quoted("GetStockObject") + ", _DEFAULT_GUI_FONT as long, hFont as uLong");
    Put(s, SendMessage + tabs + "_WM_SETFONT as Long,_");
    Put(s, "        hFont As uLong, 1 as Long, re as Long");
    // This trailing blank line separates the tab lines from whatever follows them.
    Put(s);
}

// The label flag is ignored, so both forms get the same lines. TCM.GETCURSEL is defined here
// because the heading lines do not define it. The selected index lands in tabID.
void TabBody(QString& s, const QString& n, bool)
{
    Put(s, "    'Returns 0-based index of selected tab. Call this routine on a timer ");
    Put(s, "    'or from another routine to see which tab is selected.");
    Put(s, "    'Hide or Show controls like buttons that are associated with current tab.");
    Put(s, "    TCM.GETCURSEL = 4875");
    Put(s, SendMessage + ", hwndTabControl" + n + " As uLong, TCM.GETCURSEL as long,_");
    Put(s, "        0 as long, 0 as long, tabID As Long ");
}

// --- List views: full-row report style, the designed first header and "Second", four cells.

void ListViewInit(GenContext&, QString& s, const QString& n, const QString& caption)
{
    // Call piece for this list view's handle. The first message is sent as a raw number rather
    // than a named constant, with 32 as both arguments.
    const QString view = " , hwndListView" + n + " as uLong, ";
    Put(s, SendMessage + view + "4150 as Long,_");
    Put(s, "        32 As Long, 32 As Long, re as Long    'make listview fullrowselect style");
    Put(s);
    // One column structure serves both header inserts. The mask and the 90-pixel width are set
    // once, and only the text changes before the second insert.
    Put(s, "    LVCOLUMN.mask.struct = LVCF.WIDTH OR LVCF.TEXT");
    Put(s, "    LVCOLUMN.cx.struct = 90 'desired width of column in pixels");
    Put(s, "    LVCOLUMN.pszText$.struct = " + Quoted(caption));
    Put(s, "    'Add first column header, index is 0. Indexes are 0-based.");
    Put(s, SendMessage + view + "LVM.INSERTCOLUMN as Long,_");
    Put(s, "        0 as long, LVCOLUMN as Struct, re as Long");
    Put(s);
    Put(s, "    'Add second column header. Additional headers are added in this manner.");
    Put(s, "    columnIndex = 1    'be sure to increment index for each additional column");
    Put(s, "    LVCOLUMN.pszText$.struct = " + Quoted("Second") + "    'insert header caption here");
    Put(s, SendMessage + view + "LVM.INSERTCOLUMN as Long,_");
    Put(s, "        columnIndex as long, LVCOLUMN as Struct, re as Long");
    Put(s);
    // The item mask is set once; the loop below changes only the row, the column and the text of
    // each cell.
    Put(s, "    LVITEM.mask.struct = LVIF.TEXT");
    // Cells are filled column by column: cell 0 is row 0 col 0, cell 1 is row 1 col 0, cell 2 is
    // row 0 col 1, cell 3 is row 1 col 1. So the column-0 cells create both rows before any
    // second-column text is set.
    for (int cell = 0; cell < 4; ++cell) {
        const int row = cell % 2;
        const int column = cell / 2;
        // A blank line goes between cells but not before the first, which follows the LVITEM.mask
        // line directly.
        if (cell > 0)
            Put(s);
        Put(s, row == 0 ? "    LVITEM.iItem.struct = 0     'first row" : "    LVITEM.iItem.struct = 1     'second row");
        Put(s, column == 0 ? "    LVITEM.iSubItem.struct = 0  'first column" : "    LVITEM.iSubItem.struct = 1  'second column");
        // Sample texts are one-based: cell 2 (row 0, column 1) writes "row 1 col 2".
        Put(s, "    LVITEM.pszText$.struct = " +
                   Quoted("row " + QString::number(row + 1) + " col " + QString::number(column + 1)) +
                   "  'put desired text here");
        // A column-0 cell creates its row with LVM.INSERTITEM. A column-1 cell fills a subitem of
        // that existing row with LVM.SETITEM.
        Put(s, SendMessage + " , hwndListView" + n +
                   (column == 0 ? " as uLong, LVM.INSERTITEM as Long,_" : " as uLong, LVM.SETITEM as Long,_"));
        // The word argument is 0 in every cell; the row and column travel in LVITEM's iItem and
        // iSubItem.
        Put(s, "        0 As Long, LVITEM As struct, re as Long");
    }
}

// The label flag is ignored. The body defines its own message and flag constants and counts the
// rows. It then asks each row for its text and state and stops at the first selected row.
void ListViewBody(QString& s, const QString& n, bool)
{
    Put(s, "    LVM.GETITEMA = 4101  : LVM.GETITEMCOUNT = 4100");
    Put(s, "    LVIF.TEXT = 1        : LVM.GETITEMSTATE = 4140");
    Put(s, "    LVIS.SELECTED = 2    : LVIF.STATE = 8  ");
    Put(s, "    'Returns 0-based index of selected item. Call this routine on a timer ");
    Put(s, "    'with resolution of 1000 ms to see which item is selected.");
    Put(s, SendMessage + ", hwndListView" + n + " As uLong,  LVM.GETITEMCOUNT as long,_");
    Put(s, "        0 as long, 0 as long, total As Long ");
    Put(s, "    For index = 0 To total - 1 'check each row");
    Put(s, "        LVITEM.mask.struct = LVIF.TEXT Or LVIF.STATE");
    Put(s, "        LVITEM.iItem.struct = Index 'row");
    Put(s, "        LVITEM.iSubItem.struct = 0  'first column");
    // cchTextMax matches the 32 blanks given as the pszText$ buffer on the next line, so the text
    // read back fits.
    Put(s, "        LVITEM.cchTextMax.struct = 32");
    Put(s, "        LVITEM.pszText$.struct = Space$(32)");
    Put(s, "        LVITEM.stateMask.struct = LVIS.SELECTED");
    // The call is spelled out rather than built from SendMessage because inside the For loop it
    // needs eight spaces of indent.
    Put(s, "        calldll #user32, " + Quoted("SendMessageA") + ", hwndListView" + n + " As uLong,  LVM.GETITEMA as long,_");
    Put(s, "        index as long, LVITEM as struct , re As Long ");
    Put(s, "        state = LVITEM.state.struct 'selected state of item");
    // Tests the LVIS.SELECTED bit of the returned state; the stateMask set above asks only for
    // that bit.
    Put(s, "        If state And LVIS.SELECTED Then");
    Put(s, "            txt$ = winstring(LVITEM.pszText$.struct)");
    Put(s, "            'txt$ now contains text in column 1 of the row selected ");
    Put(s, "            Exit For");
    Put(s, "        End If");
    Put(s, "    Next");
}

// --- Tree views: two root nodes (the designed first node text and "Heading Two"), two children each.

void TreeViewInit(GenContext&, QString& s, const QString& n, const QString& caption)
{
    // Describes one node to insert. parent names the handle suffix of the parent node, and suffix
    // names the variable that receives the new node's handle.
    struct Node {
        const char* parent; // suffix of the parent node; nullptr: root
        const char* text;   // nullptr: the designed first node text
        const char* comment;
        const char* suffix;
    };
    // Root nodes come first, so each child's hParent variable already holds its parent's handle
    // when the child goes in. The six suffixes are the same as the nodeSuffixes of the tree view
    // entry in ApiKinds.
    static const Node nodes[] = {
        {nullptr, nullptr, "    'Add first node at root level", "NodeA"},
        {nullptr, "Heading Two", "    'Add second node at root level", "NodeB"},
        {"NodeA", "Item One", "    'Add node under first root node", "Node1a"},
        {"NodeA", "Item Two", "    'Add node under first root node", "Node2a"},
        {"NodeB", "First Thing", "    'Add node under second root node", "Node1b"},
        {"NodeB", "Second Thing", "    'Add node under second root node", "Node2b"},
    };
    // Handle variable of this tree view, e.g. hwndTreeView2 for n = "2". A node handle appends its
    // suffix, giving hwndTreeView2NodeA.
    const QString tree = "hwndTreeView" + n;
    Put(s, "    TVINSERTSTRUCT.mask.struct = TVIF.TEXT");
    for (const Node& node : nodes) {
        // Roots use TV.ROOT from the heading lines. A child's parent is its parent's handle
        // variable, e.g. hwndTreeView2NodeA.
        Put(s, "    TVINSERTSTRUCT.hParent.struct = " + (node.parent ? tree + QLatin1String(node.parent) : "TV.ROOT"));
        // Only the first root takes the designed caption, and it carries no trailing note. The
        // fixed labels get the 'put desired label here' note.
        Put(s, "    TVINSERTSTRUCT.szText$.struct = " +
                   (node.text ? Quoted(QLatin1String(node.text)) + "  'put desired label here" : Quoted(caption)));
        Put(s, QLatin1String(node.comment));
        Put(s, SendMessage + " , " + tree + " as uLong, TVM.INSERTITEM as Long,_");
        // The insert's result is stored in tree plus suffix; later children and TreeViewBody use
        // that variable to refer to the node.
        Put(s, "        0 as long, TVINSERTSTRUCT as Struct, " + tree + QLatin1String(node.suffix) + " as Long");
        Put(s);
    }
}

// The label flag is ignored. The body declares TVITEM itself and queries only the NodeA handle. It
// reads the node's text when the state equals TVIS.SELECTED or selectedExpanded, and each other
// node needs the same call with its own handle.
void TreeViewBody(QString& s, const QString& n, bool)
{
    Put(s, "    'Call this routine on a timer to see which item is selected. ");
    Put(s, "    'You must SendMessageA for each node ID to see if it is selected.");
    Put(s, "    struct TVITEM,mask as long,hItem as long,state as long,stateMask as long,szText$ as ptr,_");
    Put(s, "    cchTextMax as long,iImage as long,iSelectedImage as long,cChildren as long,lParam as long");
    Put(s, "    TVIF.TEXT = 1    : TVIF.STATE = 8 : TVIF.HANDLE = 16 : TVM.GETITEMA = 4364");
    Put(s, "    TVIS.SELECTED = 2: selectedExpanded = 98 :TVITEM.mask.struct = TVIF.TEXT or TVIF.STATE or TVIF.HANDLE");
    // The text buffer is 200 blanks wrapped in nul characters, and cchTextMax is set to the same
    // 200.
    Put(s, "    TVITEM.szText$.struct = chr$(0) + space$(200) + chr$(0) : TVITEM.cchTextMax.struct = 200");
    Put(s, "    TVITEM.hItem.struct = hwndTreeView" + n + "NodeA   'ID of node to query");
    Put(s, SendMessage + ", hwndTreeView" + n + " As uLong,  TVM.GETITEMA as long,_");
    Put(s, "        0 as long, TVITEM as struct, ret As Long ");
    Put(s, "    if (TVITEM.state.struct = TVIS.SELECTED) or (TVITEM.state.struct = selectedExpanded) then");
    Put(s, "        nodeTxt$ = winstring(TVITEM.szText$.struct)");
    Put(s, "        'if item is selected, nodeTxt$ now contains text");
    Put(s, "    end if");
}

} // namespace

// One entry per Windows-interface kind, with fields in ApiKind order. Each stem matches the handle
// variable its init and body functions build from n. Each heading defines the names those lines
// use: freq, minValue and maxValue; TCITEM; LVITEM and LVCOLUMN; TVINSERTSTRUCT and TV.ROOT. Only
// the trackbar has no label comment and takes handle$ in its sub form.
const std::array<ApiKind, 4> ApiKinds = {{
    {GuiKind::Trackbar, "trackbar", "hwndTrackBar", "CreateTrackbars", "msctls_trackbar32", ", 0 As long,", true, {},
     {"    freq = 4 : minValue = 0: maxValue = 20 : TBM.SETTICFREQ = 1044",
      "    TBS.AUTOTICKS = 1 : TBM.SETRANGEMIN = 1031 : TBM.SETRANGEMAX = 1032",
      "    style = _WS_CHILD or _WS_VISIBLE or TBS.AUTOTICKS"},
     nullptr, true, TrackbarInit, TrackbarBody},
    {GuiKind::TabControl, "tabcontrol", "hwndTabControl", "CreateTabControls", "SysTabControl32", ", 0 As long,", true,
     {},
     {"    TCIF.Text  = 1 : TCM.INSERTITEMA = 4871", "    TCIF.Image = 2 : TCS.MULTILINE   = 512",
      "    struct TCITEM,mask as ulong,dwState as ulong,dwStateMask as ulong,_",
      "        pszText$ as ptr,txtMax as long,iImage as long,lParam as long",
      "    style =  _WS_CHILD or _WS_CLIPSIBLINGS or _WS_VISIBLE or TCS.MULTILINE"},
     "    'place tabcontrol handling code here", false, TabInit, TabBody},
    {GuiKind::ListView, "listview", "hwndListView", "CreateListViews", "SysListView32", ", _WS_EX_CLIENTEDGE As long,",
     false, {},
     {"'ListView controls are complex. Please see API documentation",
      "'for full information on their use. This code will get you started.",
      "    LVS.REPORT = 1    : LVS.NOSORTHEADER = 32768", "    LVS.SINGLESEL = 4 : LVM.INSERTCOLUMN = 4123",
      "    LVCF.WIDTH = 2    : LVM.INSERTITEM = 4103", "    LVCF.TEXT = 4     : LVM.SETITEM = 4102",
      "    LVIF.TEXT = 1     : LVS.SHOWSELALWAYS = 8",
      "    Struct LVITEM,mask As ulong,iItem As long,iSubItem As long,state As ulong,stateMask As ulong,_",
      "        pszText$ As ptr,cchTextMax As Long,iImage As Long,lParam As Long,iIndent As Long",
      "    Struct LVCOLUMN,mask As ulong,fmt As long,cx As long,pszText$ As ptr,cchTextMax As Long,iSubItem As Long,"
      "iImage As Long,iOrder As Long",
      "    style = _WS_CHILD OR _WS_VISIBLE OR LVS.NOSORTHEADER Or LVS.REPORT Or LVS.SINGLESEL Or LVS.SHOWSELALWAYS"},
     "    'place listview handling code here", false, ListViewInit, ListViewBody},
    {GuiKind::TreeView, "treeview", "hwndTreeView", "CreateTreeViews", "SysTreeview32", ", _WS_EX_CLIENTEDGE As long,",
     false, {"NodeA", "Node1a", "Node2a", "NodeB", "Node1b", "Node2b"},
     {"'TreeView controls are complex. Please see API documentation",
      "'for full information on their use. This code will get you started.",
      "    TVS.HASBUTTONS = 1 : TV.ROOT = 0", "    TVS.HASLINES = 2   : TVS.LINESATROOT = 4",
      "    TVIF.TEXT = 1      : TVS.SHOWSELALWAYS = 32", "    TVM.INSERTITEM = 4352 ",
      "    struct TVINSERTSTRUCT,hParent as long,hInsertAfter as long,mask as long,hItem as long,state as long,"
      "stateMask as long,_",
      "        szText$ as ptr,cchTextMax as long,iImage as long,iSelectedImage as long,cChildren as long,lParam as long",
      "    style = _WS_VISIBLE or _WS_CHILD or _WS_BORDER or TVS.HASLINES or TVS.HASBUTTONS or TVS.LINESATROOT or "
      "TVS.SHOWSELALWAYS"},
     "    'place treeview handling code here", false, TreeViewInit, TreeViewBody},
}};

} // namespace qm::gen
