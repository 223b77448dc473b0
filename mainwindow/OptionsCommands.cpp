// The Options and Help menu commands that show the options dialog, the tip of the day and the
// about box.
#include "mainwindow/frmMain.h"

#include "core/frmAbout.h"
#include "core/frmOptions.h"
#include "core/frmTip.h"
#include "mainwindow/ErrorReports.h"

#include <new>
#include <stdexcept>

namespace qm {

void frmMain::mnuShowOptions_Click()
{
    ShowOptions(false);
}

void frmMain::mnuOptionShowTip_Click()
{
    ShowTip(false);
}

void frmMain::mnuHelpAbout_Click()
{
    try {
        frmAbout about(this);
        about.exec();
    } catch (const std::bad_alloc&) {
        ReportFailure(7, "Out of memory", "mnuHelpAbout_Click");
    } catch (const std::exception& e) {
        ReportFailure(0, QString::fromLocal8Bit(e.what()), "mnuHelpAbout_Click");
    }
}

} // namespace qm
