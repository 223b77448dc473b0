// The Options and Help menu commands that show the options dialog, the toolbar, the tip of the
// day and the about box.
#include "mainwindow/OptionsCommands.h"

#include "mainwindow/frmMain.h"

#include "core/frmAbout.h"
#include "mainwindow/frmOptions.h"
#include "core/frmTip.h"
#include "mainwindow/ErrorReports.h"

#include <QToolBar>

namespace qm {

OptionsCommands::OptionsCommands(frmMain& main) : QObject(&main), main(main)
{
    setObjectName("OptionsCommands");
}

void OptionsCommands::mnuShowOptions_Click()
{
    ShowOptions(false);
}

void OptionsCommands::mnuOptionsToolbar_Click()
{
    main.ShowToolbar(!main.tbToolBar->isVisible());
}

void OptionsCommands::mnuOptionShowTip_Click()
{
    ShowTip(false, &main);
}

void OptionsCommands::mnuHelpAbout_Click()
{
    ShowReported("mnuHelpAbout_Click", [this] {
        frmAbout about(&main);
        about.exec();
    });
}

} // namespace qm
