// The Options, Edit Tools and Tools menu commands that open the editor's tools: the custom-keywords
// editor, the syntax viewer and the snippet manager.
#include "mainwindow/frmMain.h"

#include "editor/frmKeywords.h"
#include "editor/frmSnip.h"
#include "editor/frmSyntax.h"
#include "core/ToolWindows.h"

namespace qm {

void frmMain::mnuOptionsKeywords_Click()
{
    frmKeywords keywords(codeWindows, this);
    keywords.exec();
}

void frmMain::mnuSyntaxViewer_Click()
{
    static QPointer<frmSyntax> open;
    ShowToolWindow(open, this);
}

void frmMain::mnuToolSnipWork_Click()
{
    static QPointer<frmSnip> open;
    ShowToolWindow(open, this, NewToolPlace::System);
}

} // namespace qm
