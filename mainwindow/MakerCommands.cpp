// The Construction Tools commands that open the code makers: the array maker, the message-box
// maker and the menu maker, each modeless and owned by the main window.
#include "mainwindow/MakerCommands.h"

#include "mainwindow/IFrame.h"

#include "core/ToolWindows.h"
#include "tools/frmArray.h"
#include "tools/frmMB.h"
#include "tools/frmMenuMaker.h"

namespace qm {

MakerCommands::MakerCommands(IFrame& frame) : QObject(frame.Window()), frame(frame)
{
    setObjectName("MakerCommands");
}

void MakerCommands::mnuToolArray_Click()
{
    ShowToolWindow(arrays, frame.Window());
}

void MakerCommands::mnuToolMB_Click()
{
    ShowToolWindow(messageBoxes, frame.Window());
}

void MakerCommands::mnuMaker_Click()
{
    ShowToolWindow(menus, frame.Window());
}

} // namespace qm
