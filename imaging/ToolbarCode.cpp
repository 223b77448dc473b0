/*
 * Turns a ToolbarDesign into the text of a VUVAR program that opens a window with that toolbar,
 * plus small helpers that normalise what the user typed for labels and tooltips. Program writes
 * every section in one fixed order: an optional header, the main window and its handlers, one stub
 * branch per clickable entry, [InitToolbar] with the hidden buttons, [MakeToolbar], [AddTooltips],
 * [newTooltipAreas] and the helper functions. Its custom flag chooses between a toolbar whose
 * images come from a saved bitmap strip and one that uses the common controls' standard images.
 * The two public writers only pick that flag and pass the paths.
 */
#include "imaging/ToolbarCode.h"

namespace qm {

namespace {

// The lines of a program; joined with CR LF, the last without a line end.
class Lines {
public:
    // Appends one line and returns the same object, so a whole section can be chained in one
    // statement.
    Lines& operator<<(const QString& line)
    {
        m_lines << line;
        return *this;
    }
    Lines& operator<<(const QStringList& lines)
    {
        m_lines << lines;
        return *this;
    }
    // Joining rather than terminating leaves no line end after the last line; an empty list gives
    // an empty program.
    QString Text() const { return m_lines.join("\r\n"); }

private:
    QStringList m_lines;
};

const QString E;  // an empty line

// Returns the extra style flags that follow the fixed style line of the generated program. For
// example, flat with Border::Thick gives " Or TBSTYLE.FLAT Or _WS_THICKFRAME", and not flat with
// Border::None gives an empty string.
QString StyleAdditions(const ToolbarDesign& d)
{
    QString style = d.flat ? " Or TBSTYLE.FLAT" : "";
    if (d.border == ToolbarDesign::Border::Thin)
        style += " Or _WS_BORDER";
    else if (d.border == ToolbarDesign::Border::Thick)
        style += " Or _WS_THICKFRAME";
    return style;
}

// custom picks the bitmap-strip program. bmpPath only appears in the header comments, and bmpFile
// is the name handed to LoadBitmapSystemColors.
QString Program(const ToolbarDesign& d, bool custom, const QString& bmpPath, const QString& bmpFile)
{
    const QVector<ToolbarEntry>& entries = d.entries;
    Lines out;
    // The header names the program path that ToolbarProgramPath derives from the bitmap path.
    if (custom)
        out << "'*******  IMPORTANT! *******    "
            << "'Program saved as " << "'" + ToolbarProgramPath(bmpPath) << "'"
            << "'Bitmap saved in 256-color format as " << "'" + bmpPath << "'"
            << "'256-color format insures that button image"
            << "'backgrounds are transparent on the toolbar." << E;

    // The GoSub to [InitToolbar] comes before the Open statement, because that branch declares the
    // hidden buttons and its own generated comment says to call it before opening the window.
    out << "NoMainWin" << E << "WindowWidth = 640 : WindowHeight = 480" << E << "GoSub [InitToolbar]" << E
        << "Open \"Toolbar Template Window\" for window as #main"
        << "    #main \"trapclose [quit]\"" << "    #main \"resizehandler [resizeWin]\"" << E
        << "    GoSub [MakeToolbar]" << E << "Wait" << E << "[quit]";
    // The loaded bitmap handle exists only in the custom program, so only that program deletes it
    // on quit.
    if (custom)
        out << "    calldll #gdi32, \"DeleteObject\",_" << "        hbmpTools as uLong, ret as boolean";
    out << "    close #main : End" << E << "[resizeWin]" << "    ret = SendMessage(hTB, TB.AUTOSIZE, 0, 0)"
        << "    gosub [newTooltipAreas]" << "    wait" << E;

    // Writes one stub branch for each entry except separators and any label equal to "[quit]" in
    // any case, because [quit] has already been written above. Labels are written exactly as
    // stored.
    for (const ToolbarEntry& e : entries)
        if (e.label.compare("[quit]", Qt::CaseInsensitive) != 0 && !IsToolbarSeparator(e.label))
            out << e.label << "    'place code here" << "    notice \"You selected " + e.label + "\"" << "    Wait" << E;

    out << "'All code after this point is needed" << "'to create the toolbar.  Do not modify"
        << "'or remove anything below." << "[InitToolbar]" << "    'call this sub before opening window like this:"
        << "    'GoSub [InitToolbar]" << "    'hidden buttons used by toolbar code:";
    // Every entry gets a hidden, zero-sized button off the window at -400, -400, separators
    // included. The button's branch is the entry's label, and its index k is the index later used
    // in hIDk.
    for (int k = 0; k < entries.size(); ++k)
        out << QString("    Button #main.hide%1, \"\", %2, UL, -400, -400, 0, 0 ").arg(QString::number(k), entries[k].label);
    out << "    RETURN" << E;

    out << "[MakeToolbar]" << "    hMain = Hwnd(#main)    'get window handle" << E
        << "    struct TBADDBITMAP, hInst as uLong, nID as uLong"
        << "    struct TBBUTTON, bmpID as long,cID as uLong,StateStyle as word,dwData as uLong,Str As Long"
        << "    struct rect, left as long, top as long, right as long, bottom As Long"
        << "    struct toolinfo, cbSize as long,uFlags as long, hwnd as uLong,uId as uLong, left as long, top as long,_"
        << "        right as long, bottom as long,hInst as uLong, lpstrText$ as ptr" << E;

    out << "    TB.ADDBUTTONS = 1044  : TB.AUTOSIZE = 1057" << "    TB.SETTOOLTIPS = 1060 : TBSTYLE.BUTN = 0"
        << "    TBSTYLE.SEP = 1       : TBSTYLE.FLAT = 2048" << "    TBSTYLE.TOOLTIPS = 256: TBSTYLE.WRAPABLE = 512"
        << "    TB.ADDBITMAP = 1043   : TB.BUTTONCOUNT = 1048" << "    TB.GETBUTTON = 1047   : TB.GETITEMRECT = 1053"
        << "    TBSTATE.ENABLED = 4   : TBSTATE.INDETERMINATE = 16";
    // The standard image constants are only needed when the buttons refer to standard images.
    if (!custom)
        out << E << "    STD.CUT = 0           : STD.Copy = 1" << "    STD.PASTE = 2         : STD.UNDO = 3"
            << "    STD.REDOW = 4         : STD.DELETE = 5" << "    STD.FILENEW = 6       : STD.FILEOPEN = 7"
            << "    STD.FILESAVE = 8      : STD.PRINTPRE = 9" << "    STD.PROPERTIES = 10   : STD.HELP = 11"
            << "    STD.FIND = 12         : STD.REPLACE = 13" << "    STD.PRINT = 14        : HINST.COMMCTRL= -1" << E;
    out << "    TTS.ALWAYSTIP = 1     : TTS.NOPREFIX  = 2" << "    TTF.SUBCLASS  = 16    : TTM.ADDTOOL   = 1028"
        << "    TTM.NEWTOOLRECT = 1030" << E << "    calldll #comctl32, \"InitCommonControls\", r As void" << E;

    // If the strip does not load, the generated program shows a notice and returns from
    // [MakeToolbar] before any toolbar is created.
    if (custom)
        out << "    hbmpTools=LoadBitmapSystemColors(\"" + bmpFile + "\")" << "    if hbmpTools=0 then"
            << "        notice \"Error loading bitmap!\"" << "        Return" << "    end if" << E;

    // Each toolbar button takes its hidden button's control ID, which ties a click on the toolbar
    // to that hidden button's branch label.
    for (int k = 0; k < entries.size(); ++k)
        out << QString("    hID%1 = GetWindowLong(hWnd(#main.hide%1),_GWL_ID)").arg(k);
    out << E;

    // The trailing "_" continues the style expression onto the next line, where StyleAdditions
    // supplies the optional flags.
    out << "    style=_WS_CHILD Or _WS_VISIBLE Or TBSTYLE.TOOLTIPS Or TBSTYLE.WRAPABLE _"
        << "        " + StyleAdditions(d) << "    uStructSize = Len(TBBUTTON.struct)"
        << "    CallDLL #comctl32, \"CreateToolbarEx\",_"
        << "        hMain as uLong,style As long,0 As long,0 As long,0 As long,_"
        << "        0 As long,0 As long,0 As long,0 As long,0 As long,0 As long,_"
        << "        0 As long,uStructSize As long,hTB as uLong" << E;

    // A custom strip is passed as a bitmap handle with hInst 0. Standard images are passed as
    // HINST.COMMCTRL, with nID left as it is.
    if (custom)
        out << "    'add the bitmap to the toolbar" << "    TBADDBITMAP.hInst.struct = 0"
            << "    TBADDBITMAP.nID.struct = hbmpTools";
    else
        out << "    'add the bitmap using system images" << "    TBADDBITMAP.hInst.struct = HINST.COMMCTRL";
    out << "    calldll #user32, \"SendMessageA\", hTB as uLong, _"
        << "    TB.ADDBITMAP as long, 1 as long, TBADDBITMAP as struct, TBaddbmp as long" << E;

    out << "    'add the buttons";
    // Sends one TB.ADDBUTTONS message per entry, in entry order, so toolbar button index k is
    // entry k. Separators get ID 0 and a width of 8.
    for (int k = 0; k < entries.size(); ++k) {
        if (IsToolbarSeparator(entries[k].label)) {
            out << "    'add separator" << "        TBBUTTON.cID.struct = 0        'ID = 0 for separator"
                << "        TBBUTTON.bmpID.struct = 8      '8 pixels wide"
                << "        TBBUTTON.StateStyle.struct = TBSTATE.INDETERMINATE + (256 * TBSTYLE.SEP )";
        } else {
            out << "    'add button" << QString("        TBBUTTON.cID.struct = hID%1    'button ID").arg(k);
            // In a strip the image index is the entry's position k, counted over all entries
            // including separators.
            if (custom)
                out << QString("        TBBUTTON.bmpID.struct = %1    'index of image on bitmap").arg(k);
            else
                out << "        TBBUTTON.bmpID.struct = " + StdImageNames.value(entries[k].stdImage) +
                           "    'ID of standard image";
            out << "        TBBUTTON.StateStyle.struct = TBSTATE.ENABLED + (256 * TBSTYLE.BUTN)";
        }
        out << "        calldll #user32, \"SendMessageA\", hTB as uLong, _"
            << "        TB.ADDBUTTONS as long, 1 as long, TBBUTTON as struct, r as long";
    }
    out << E << E << "    gosub [AddTooltips]" << "    RETURN" << E;

    out << "[AddTooltips]" << "    style = _WS_POPUP or TTS.NOPREFIX or TTS.ALWAYSTIP";
    // The custom program only differs here by one extra blank line.
    if (custom)
        out << E;
    out << "    hInstance = GetWindowLong(hMain,_GWL_HINSTANCE)" << E << "    calldll #user32, \"CreateWindowExA\",_"
        << "    _WS_EX_TOPMOST as long,_" << "    \"TOOLTIPS_CLASS32\" as ptr,_" << "    \"\" as ptr, style as long,_"
        << "    _CW_USEDEFAULT as long,_CW_USEDEFAULT as long,_" << "    _CW_USEDEFAULT as long,_CW_USEDEFAULT as long,_"
        << "    hMain as uLong, 0 as long, hInstance as uLong,_" << "    0 as long,hwndTip as uLong" << E
        << "    'THESE STRUCT MEMBERS ONLY NEED TO BE FILLED ONCE:" << "    toolinfo.cbSize.struct = Len(toolinfo.struct)"
        << "    toolinfo.uFlags.struct = TTF.SUBCLASS" << "    toolinfo.hwnd.struct = hTB" << E
        << "    'THESE STRUCT MEMBERS NEED TO BE FILLED ANEW" << "    'FOR EACH TOOTLIP ADDED:" << E;
    // The tooltip's uId is the entry index k, which is the same index that [newTooltipAreas]
    // passes to TB.GETITEMRECT. Separators get no tooltip, and the tip text is placed between
    // quotes exactly as typed.
    for (int k = 0; k < entries.size(); ++k)
        if (!IsToolbarSeparator(entries[k].label))
            out << QString("    'tooltip for button index %1").arg(k) << QString("    toolinfo.uId.struct = %1").arg(k)
                << "    toolinfo.lpstrText$.struct = \"" + entries[k].tip + "\""
                << "    calldll #user32, \"SendMessageA\", hwndTip as uLong, _"
                << "    TTM.ADDTOOL as long, 0 as long, toolinfo as struct, r as long" << E;
    out << "    gosub [newTooltipAreas]" << "    RETURN" << E;

    // The loop covers every entry index. For example, three entries give "For i = 0 To 2", and no
    // entries give "For i = 0 To -1".
    out << "[newTooltipAreas]   'call when tooltips are created" << "                    'and when toolbar is resized"
        << QString("    For i = 0 To %1").arg(entries.size() - 1)
        << "        calldll #user32, \"SendMessageA\", hTB as uLong, _"
        << "            TB.GETITEMRECT as long, i as uLong, rect as struct, r as long"
        << "        toolinfo.left.struct = rect.left.struct" << "        toolinfo.top.struct = rect.top.struct"
        << "        toolinfo.right.struct = rect.right.struct" << "        toolinfo.bottom.struct = rect.bottom.struct"
        << "        toolinfo.uId.struct = i" << "        calldll #user32, \"SendMessageA\", hwndTip as uLong, _"
        << "            TTM.NEWTOOLRECT as long, 0 as long, toolinfo as struct, r as long" << "    Next" << "    Return" << E;

    // SendMessage and GetWindowLong are used by the code written above and are emitted in both
    // programs.
    out << "Function SendMessage(hWin, msg, wParam, lParam)"
        << "    calldll #user32, \"SendMessageA\", hWin as uLong, msg As long, _"
        << "    wParam As long, lParam As long, SendMessage As long" << "    End Function" << E
        << "Function GetWindowLong(hWin, type)" << "    calldll #user32, \"GetWindowLongA\",_"
        << "    hWin as uLong,type As long,_" << "    GetWindowLong as uLong" << "    End Function" << E;
    // LoadBitmapSystemColors is written only for the custom program, the only one that calls it.
    if (custom)
        out << "Function LoadBitmapSystemColors(bmp$)" << "    flags=_LR_LOADFROMFILE or _LR_LOADMAP3DCOLORS "
            << "    calldll #user32, \"LoadImageA\",_" << "    0 as long, bmp$ as ptr, _IMAGE_BITMAP as ulong,_"
            << "    0 as long, 0 as long, flags as long,_" << "    LoadBitmapSystemColors As ulong" << "    End Function"
            << E;
    out << "'****** End Toolbar Code ******" << "'******************************";
    return out.Text();
}

} // namespace

// left(10) is exactly the length of "[separator", so "[SEPARATOR3]" matches while "[sep]" and
// labels shorter than ten characters do not.
bool IsToolbarSeparator(const QString& label)
{
    return label.left(10).compare("[separator", Qt::CaseInsensitive) == 0;
}

// For example, typed "save" with k 2 gives "[save]", empty text with k 3 gives "[branch3]", and
// "[open" gives "[open]". Brackets are only added where missing, never doubled.
QString ToolbarBranchLabel(const QString& typed, int k)
{
    QString label = typed.isEmpty() ? QString("[branch%1]").arg(k) : typed;
    if (!label.startsWith('['))
        label.prepend('[');
    if (!label.endsWith(']'))
        label.append(']');
    return label;
}

// For example, empty text with k 4 gives "branch4 tooltip"; any other text is returned as is.
QString ToolbarTooltip(const QString& typed, int k)
{
    return typed.isEmpty() ? QString("branch%1 tooltip").arg(k) : typed;
}

// Drops the last three characters, normally the extension, and appends "bas". For example,
// "tools.bmp" becomes "tools.bas".
QString ToolbarProgramPath(const QString& bmpPath)
{
    return bmpPath.left(bmpPath.size() - 3) + "bas";
}

QString WriteToolbarWindowCode(const ToolbarDesign& design, const QString& bmpPath, const QString& bmpFile)
{
    return Program(design, true, bmpPath, bmpFile);
}

QString WriteToolbarStandardCode(const ToolbarDesign& design)
{
    return Program(design, false, QString(), QString());
}

} // namespace qm
