// The Tools menu commands that open the stylebits wizard, the key-code previewer and the ASCII chart.
#include "mainwindow/frmMain.h"

#include "mainwindow/ErrorReports.h"
#include "core/ToolWindows.h"
#include "tools/frmASCII.h"
#include "tools/frmKey.h"
#include "tools/frmStylebits.h"


namespace qm {

void frmMain::mnuToolStylebit_Click()
{
    ShowReported("mnuToolStylebit_Click", [this] {
        frmStylebits wizard(this);
        wizard.exec();
    });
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
