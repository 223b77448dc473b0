// The Construction Tools commands that open the code makers: the array maker, the message-box
// maker and the menu maker, each modeless and owned by the main window.
#include "mainwindow/MakerCommands.h"

#include "mainwindow/frmMain.h"

#include "core/ToolWindows.h"
#include "tools/frmArray.h"
#include "tools/frmMB.h"
#include "tools/frmMenuMaker.h"

namespace qm {

MakerCommands::MakerCommands(frmMain& main) : QObject(&main), main(main)
{
    setObjectName("MakerCommands");
}

void MakerCommands::mnuToolArray_Click()
{
    ShowToolWindow(arrays, &main);
}

void MakerCommands::mnuToolMB_Click()
{
    ShowToolWindow(messageBoxes, &main);
}

void MakerCommands::mnuMaker_Click()
{
    ShowToolWindow(menus, &main);
}

} // namespace qm
