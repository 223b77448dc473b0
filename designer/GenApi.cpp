// The frame the four API kinds share: handle declarations, creation routines and their calls.
#include "designer/GenApiKinds.h"

namespace qm::gen {

namespace {

// Writes one element's CreateWindowExA call into the API routines text and, when asked, its
// handler skeleton into the outline. A trackbar also gets a button line in the main body with
// all-zero place and size whose branch is the trackbar's handler.
void ElementBlock(GenContext& c, const ApiKind& k, int index)
{
    GuiElement& e = c.design.Element(k.kind, index);
    const QString n = QString::number(index);
    // CompleteBranch is given the default name word + index + "Click", e.g. for word w and index
    // 2, "w2Click".
    const QString branch = CompleteBranch(c, k.kind, index, QLatin1String(k.word) + n + "Click");
    if (k.kind == GuiKind::Trackbar)
        Put(c.s().MainBody, "button      #" + c.handle + ".trackbar" + n + ", " + Quoted(" ") + ", " + branch +
                                ", UL,0,0,0,0");
    QString& s = c.s().ApiRoutines;
    const QString handle = QLatin1String(k.stem) + n;
    Put(s);
    Put(s, "    calldll #user32, " + Quoted("CreateWindowExA") + QLatin1String(k.exStyle) +
               Quoted(QLatin1String(k.windowClass)) + " as ptr,_ ");
    Put(s, "        " + Quoted("") + " as ptr, style as long, " + c.X(e.Left) + " as Long, " + c.Y(e.Top) +
               " as Long, " + c.X(e.Width) + " as Long, " + c.Y(e.Height) + " as Long,_ ");
    // Both forms write the same arguments; twoLineEnd only splits the last two over two lines.
    if (k.twoLineEnd) {
        Put(s, "        hWin as uLong, 0 as long, hInstance as uLong,_");
        Put(s, "        " + Quoted("") + " as ptr, " + handle + " As uLong");
    } else {
        Put(s, "        hWin as uLong, 0 as long, hInstance as uLong," + Quoted("") + " as ptr, " + handle + " As uLong");
    }
    k.init(c, s, n, e.Caption);

    if (!WantsSkeleton(c, branch))
        return;
    QString& o = c.s().Outline;
    const bool label = IsLabel(branch);
    // A label handler ends with "wait"; a Sub ends with "End Sub" and takes handle$ when subHandle
    // is set.
    if (label) {
        Put(o, branch);
        if (k.labelComment)
            Put(o, QLatin1String(k.labelComment));
    } else {
        Put(o, "Sub " + branch + (k.subHandle ? " handle$" : ""));
    }
    k.body(o, n, label);
    Put(o, label ? "    wait" : "    End Sub");
    Put(o);
}

} // namespace

void GenApiDeclarations(GenContext& c)
{
    for (const ApiKind& k : ApiKinds)
        for (int i = 1; i < c.design.Count(k.kind); ++i) {
            const QString handle = "    GlOBAL " + QLatin1String(k.stem) + QString::number(i);
            Put(c.s().MainBody, handle);
            for (const QString& suffix : k.nodeSuffixes)
                Put(c.s().MainBody, handle + suffix);
        }
}

void GenApiRoutines(GenContext& c)
{
    for (const ApiKind& k : ApiKinds) {
        if (c.design.Count(k.kind) <= 1)
            continue;
        QString& s = c.s().ApiRoutines;
        Put(s, "Sub " + QLatin1String(k.routine) + " hWin");
        for (const QString& line : k.heading)
            Put(s, line);
        Put(s, "    calldll #comctl32, " + Quoted("InitCommonControls") + ", re as void");
        Put(s, "    calldll #user32, " + Quoted("GetWindowLongA") +
                   ", hWin as uLong, _GWL_HINSTANCE as long, hInstance as uLong");
        // Invisible elements get no creation block, although GenApiDeclarations still declares
        // their handles.
        for (int i = 1; i < c.design.Count(k.kind); ++i)
            if (c.design.Element(k.kind, i).Visible)
                ElementBlock(c, k, i);
        Put(s, "    End Sub ");
        Put(s);
    }
}

void GenApiCalls(GenContext& c)
{
    for (const ApiKind& k : ApiKinds)
        if (c.design.Count(k.kind) > 1) {
            // One call per kind that has elements, given the window's handle through HWND.
            Put(c.s().AfterOpen, "call " + QLatin1String(k.routine) + " HWND(#" + c.handle + ')');
            Put(c.s().AfterOpen);
        }
}

} // namespace qm::gen
