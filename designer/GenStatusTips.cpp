// The tooltip routine's head, end and call, and the status-bar routines and lines.
#include "designer/GenContext.h"

namespace qm::gen {

namespace {

// Panels of the status bar; none (no status bar) when it is off.
qsizetype PanelCount(const GenContext& c)
{
    // Returns zero whenever guiStatusbar is off, whatever StatusPanels holds, so each status-bar
    // routine below needs to test only this count.
    return c.design.guiStatusbar ? c.design.StatusPanels.size() : 0;
}

// The parts structure: "struct prt,edge1 as long,edge2 as long..." for n parts.
QString PartsStruct(qsizetype n)
{
    // The first field is written outside the loop so that commas only separate fields. For n = 3
    // the line ends ",edge2 as long,edge3 as long". For n of 1 or less the loop does not run and
    // only edge1 is declared.
    QString line = QStringLiteral("    struct prt,edge1 as long");
    for (qsizetype k = 2; k <= n; ++k)
        line += ",edge" + QString::number(k) + " as long";
    return line;
}

// The edge lines: part k (1 to n - 1) ends at `edge(k)`, the last part at the right end.
template <typename Edge>
void PartEdges(QString& s, qsizetype n, Edge edge)
{
    // With the resize routine's lambda and n = 3, this writes edge1 = 1 * sizePanel, edge2 = 2 *
    // sizePanel, then edge3 = -1 and numParts = 3. With n = 1 the loop is skipped and only edge1 =
    // -1 is written.
    for (qsizetype k = 1; k < n; ++k)
        Put(s, "    prt.edge" + QString::number(k) + ".struct = " + edge(k));
    Put(s, "    prt.edge" + QString::number(n) + ".struct = -1");
    Put(s, "    numParts = " + QString::number(n));
}

// Builds the SendMessageA call that hands prt and numParts to the bar held in the variable named
// by `bar`. It depends on SB.SETPARTS, prt and numParts having been written earlier in the same
// routine.
QString SetParts(const QString& bar)
{
    return "    calldll #user32,  " + Quoted("SendMessageA") + ", " + bar +
           " as long, SB.SETPARTS as long, numParts As Long, prt As struct, r As Long";
}

} // namespace

// Opens the MakeTooltips sub in the Tooltips section. It creates a topmost tooltip window owned by
// hWin, declares toolinfo and fills the fields that do not change from control to control. The sub
// is left open: GenTooltipEnd writes its END SUB, so any lines meant to go inside the sub must be
// written between the two calls.
void GenTooltipHead(GenContext& c)
{
    // The head, end and call all test the same guiTooltips flag, so either all three are written
    // or none is.
    if (!c.design.guiTooltips)
        return;
    QString& t = c.s().Tooltips;
    Put(t, "SUB MakeTooltips hWin");
    Put(t, "    TTS.ALWAYSTIP = 1 : TTS.NOPREFIX = 2 : TTF.IDISHWND = 1");
    Put(t, "    TTF.CENTERTIP = 2 : TTF.SUBCLASS = 16: TTM.ADDTOOL = 1028");
    Put(t, "    style = _WS_POPUP or TTS.NOPREFIX or TTS.ALWAYSTIP");
    Put(t, "    calldll #comctl32," + Quoted("InitCommonControls") + ", re as void");
    Put(t, "    calldll #user32, " + Quoted("GetWindowLongA") +
               ", hWin as long, _GWL_HINSTANCE as long, hInstance as long");
    Put(t, "    calldll #user32, " + Quoted("CreateWindowExA") + ", _WS_EX_TOPMOST as long," +
               Quoted("tooltips_class32") + " as ptr, " + Quoted("") + " as ptr,_");
    Put(t, "        style as long, _CW_USEDEFAULT as long, _CW_USEDEFAULT as long, _CW_USEDEFAULT as long, "
           "_CW_USEDEFAULT as long,_");
    Put(t, "        hWin as long, 0 as long, hInstance as long, " + Quoted("") + " as ptr, hwndTT as long");
    Put(t, "    flags=_SWP_NOMOVE or _SWP_NOSIZE or _SWP_NOACTIVATE");
    Put(t, "    calldll #user32, " + Quoted("SetWindowPos") +
               ", hwndTT as long,_HWND_TOPMOST as long, 0 as long, 0 as long, 0 as long, 0 as long, flags as long, "
               "r as long");
    Put(t);
    Put(t, "    'create a struct for the tooltips:");
    Put(t, "    struct toolinfo, cbSize as long, uFlags as long, hWindow as long, uId as long, x as long, y as long, "
           "w as long, h as long, hInst as long, lpstrText$ as ptr");
    // cbSize is taken at run time from the struct's length rather than written as a number, so it
    // always matches the fields declared on the line before.
    Put(t, "    toolinfo.cbSize.struct = len(toolinfo.struct)");
    Put(t, "    toolinfo.uFlags.struct = TTF.IDISHWND Or TTF.SUBCLASS");
    Put(t, "    toolinfo.hWindow.struct = hWin");
    Put(t);
}

void GenTooltipEnd(GenContext& c)
{
    if (!c.design.guiTooltips)
        return;
    Put(c.s().Tooltips, "    END SUB");
    Put(c.s().Tooltips);
}

void GenTooltipCall(GenContext& c)
{
    if (!c.design.guiTooltips)
        return;
    // Written in AfterOpen because the sub needs the opened window's handle, HWND(#handle), built
    // from the design's handle name.
    Put(c.s().AfterOpen, "    Call MakeTooltips HWND(#" + c.handle + ')');
    Put(c.s().AfterOpen);
}

// Writes three routines into StatusBar. The [ResizeStatus] branch divides the bar into equal parts
// on each resize. MakeStatusBar creates the bar and sets its first parts and captions.
// ChangeStatusText sets one panel's text. Nothing is written when PanelCount is zero.
void GenStatusRoutines(GenContext& c)
{
    const qsizetype n = PanelCount(c);
    if (n == 0)
        return;
    const QString count = QString::number(n);
    QString& s = c.s().StatusBar;
    Put(s, "[ResizeStatus] 'resize status bar when window is resized");
    Put(s, "    SB.SETPARTS = 1028");
    Put(s, PartsStruct(n));
    Put(s, "    'change measurements below as needed:");
    // Example: with 3 panels and WindowWidth 600, sizePanel is 200. The edges then fall at 200 and
    // 400, and the last part runs to the right end.
    Put(s, "    sizePanel = Int(WindowWidth/" + count + ") 'divide WindowWidth by number of panels");
    PartEdges(s, n, [](qsizetype k) { return QString::number(k) + " * sizePanel"; });
    Put(s, SetParts("hStatus"));
    // After the parts are set, the bar is sent WM_SIZE with the current width.
    Put(s, "    calldll #user32, " + Quoted("SendMessageA") +
               ", hStatus as long, _WM_SIZE as long, 0 as long, WindowWidth as long, re as long");
    Put(s, "    wait");
    Put(s);

    Put(s, "FUNCTION MakeStatusBar(hWin, caption$)");
    Put(s, "    style = _WS_VISIBLE or _WS_CHILD");
    Put(s, "    calldll #comctl32," + Quoted("InitCommonControls") + ", re as void");
    Put(s, "    calldll #comctl32," + Quoted("CreateStatusWindow") +
               ", style as long, caption$ as ptr, hWin as long, 22 as long, hBar as long");
    // A single panel needs no parts call, so the first SETPARTS lines are written only for n > 1.
    // The starting edges are fixed multiples of 150; for n = 3 they are 150 and 300, then -1.
    if (n > 1) {
        Put(s, "    SB.SETPARTS = 1028");
        Put(s, PartsStruct(n));
        Put(s, "    'change measurements below as needed:");
        PartEdges(s, n, [](qsizetype k) { return QString::number(k * 150); });
        Put(s, SetParts("hBar"));
    }
    Put(s);
    Put(s, "    '** Replace text in following lines with desired captions for panels:");
    // Generated panel IDs start at 0, the same way StatusPanels is indexed, so panel k gets
    // StatusPanels[k]. Each caption is quoted as it stands.
    for (qsizetype k = 0; k < n; ++k) {
        const QString& text = c.design.StatusPanels[k];
        Put(s, "    Call ChangeStatusText hBar, " + QString::number(k) + ", " + Quoted(text));
    }
    Put(s, "    MakeStatusBar = hBar");
    Put(s, "    END FUNCTION");
    Put(s);

    // MakeStatusBar above calls this sub for each panel's first caption.
    Put(s, "SUB ChangeStatusText hBar, panelID, newText$");
    Put(s, "    'use this sub to update captions on statusbar");
    Put(s, "    SB.SETTEXT = 1025");
    Put(s, "    calldll #user32, " + Quoted("SendMessageA") +
               ", hBar as long, SB.SETTEXT as long, panelID as long, newText$ as ptr, re as long");
    Put(s, "    END SUB");
    Put(s);
}

// Writes the call that creates the bar after the window opens and stores its handle in hStatus,
// the variable that ResizeStatus and the comments rely on.
void GenStatusAfterOpen(GenContext& c)
{
    if (PanelCount(c) == 0)
        return;
    QString& a = c.s().AfterOpen;
    Put(a, "    '** Change statusbar message at any time with sub ChangeStatusText");
    Put(a, "    '** Call ChangeStatusText hStatus, ID_of_Panel, NewText$");
    Put(a, "    '** The handle of the statusbar is hStatus");
    Put(a, "    hStatus = MakeStatusBar(HWND(#" + c.handle + "), " + Quoted("StatusBar") + ')');
    // Type words without "Window" in them, in any letter case, get a warning. These are the
    // Graphics and Dialog types, while "Window" and "Window_nf" pass.
    const bool noResize = !c.design.guiWindowType.contains(QLatin1String("Window"), Qt::CaseInsensitive);
    if (noResize) {
        Put(a, "'    statusbar will not work properly in this window type");
        Put(a, "'    because resizehandler is not available:");
    }
    if (c.outline) {
        // For those types, a leading apostrophe turns the resizehandler line into a comment. The
        // line is written only when c.outline is set.
        Put(a, (noResize ? "'" : "") + ("    #" + c.handle + ' ' + Quoted("resizehandler [ResizeStatus]")));
        Put(a);
    }
}

} // namespace qm::gen
