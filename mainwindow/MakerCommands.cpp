// The Construction Tools commands that open the code makers: the array maker, the message-box
// maker and the menu maker, each modeless and owned by the main window.
#include "mainwindow/frmMain.h"

#include "core/ToolWindows.h"
#include "tools/frmArray.h"
#include "tools/frmMB.h"
#include "tools/frmMenuMaker.h"


namespace qm {

void frmMain::mnuToolArray_Click()
{
    static QPointer<frmArray> open;
    ShowToolWindow(open, this);
}

void frmMain::mnuToolMB_Click()
{
    static QPointer<frmMB> open;
    ShowToolWindow(open, this);
}

void frmMain::mnuMaker_Click()
{
    static QPointer<frmMenuMaker> open;
    ShowToolWindow(open, this);
}

} // namespace qm
