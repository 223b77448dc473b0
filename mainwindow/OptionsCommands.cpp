// The Options and Help menu commands that show the options dialog, the toolbar, the tip of the
// day and the about box.
#include "mainwindow/OptionsCommands.h"

#include "mainwindow/IFrame.h"

#include "core/ToolWindows.h"
#include "core/frmAbout.h"
#include "mainwindow/frmOptions.h"
#include "core/frmTip.h"
#include "mainwindow/ErrorReports.h"

#include <QToolBar>

namespace qm {

OptionsCommands::OptionsCommands(IFrame& frame) : QObject(frame.Window()), frame(frame)
{
    setObjectName("OptionsCommands");
}

void OptionsCommands::mnuShowOptions_Click()
{
    ShowOptions(frame, false);
}

void OptionsCommands::mnuOptionsToolbar_Click()
{
    frame.ShowToolbar(!frame.ToolbarOn());
}

void OptionsCommands::mnuOptionShowTip_Click()
{
    ShowTip(false, frame.Window());
}

void OptionsCommands::mnuHelpAbout_Click()
{
    ShowReported("mnuHelpAbout_Click", [this] {
        ShowToolWindow(about, frame.Window(), true);
    });
}

} // namespace qm
