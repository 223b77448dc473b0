// The Tools menu commands that open the stylebits wizard, the key-code previewer and the ASCII chart.
#include "mainwindow/frmMain.h"

#include "mainwindow/ErrorReports.h"
#include "mainwindow/ToolWindows.h"
#include "tools/frmASCII.h"
#include "tools/frmKey.h"
#include "tools/frmStylebits.h"

#include <new>
#include <stdexcept>

namespace qm {

void frmMain::mnuToolStylebit_Click()
{
    try {
        frmStylebits wizard(this);
        wizard.exec();
    } catch (const std::bad_alloc&) {
        ReportFailure(7, "Out of memory", "mnuToolStylebit_Click");
    } catch (const std::exception& e) {
        ReportFailure(0, QString::fromLocal8Bit(e.what()), "mnuToolStylebit_Click");
    }
}

void frmMain::mnuToolKeyCode_Click()
{
    static QPointer<frmKey> open;
    ShowToolWindow(open, this);
}

void frmMain::mnuToolAscii_Click()
{
    frmASCII::ShowChart(this);
}

} // namespace qm
