// The Options and Help menu commands that show the options dialog, the tip of the day and the
// about box.
#include "mainwindow/frmMain.h"

#include "core/frmAbout.h"
#include "mainwindow/frmOptions.h"
#include "core/frmTip.h"
#include "mainwindow/ErrorReports.h"


namespace qm {

void frmMain::mnuShowOptions_Click()
{
    ShowOptions(false);
}

void frmMain::mnuOptionShowTip_Click()
{
    ShowTip(false, this);
}

void frmMain::mnuHelpAbout_Click()
{
    ShowReported("mnuHelpAbout_Click", [this] {
        frmAbout about(this);
        about.exec();
    });
}

} // namespace qm
