// The Tools menu commands of the colour previewer, the colour-names chart and the API text-editor
// program.
#include "mainwindow/frmMain.h"

#include "mainwindow/ErrorReports.h"
#include "mainwindow/ToolWindows.h"
#include "tools/APITextEditor.h"
#include "tools/frmColor.h"
#include "tools/frmColorNames.h"

#include <exception>
#include <new>

namespace qm {

void frmMain::mnuToolRGB_Click()
{
    static QPointer<frmColor> open;
    try {
        ShowToolWindow(open, this, NewToolPlace::System);  // the previewer centres itself
    } catch (const std::bad_alloc&) {
        ReportFailure(7, "Out of memory", "mnuToolRGB_Click");
    } catch (const std::exception& e) {
        ReportFailure(0, QString::fromLocal8Bit(e.what()), "mnuToolRGB_Click");
    }
}

void frmMain::mnuColorNames_Click()
{
    frmColorNames names;
    names.exec();
}

void frmMain::mnuToolTE_Click()
{
    MakeAPITextEditor();
}

} // namespace qm
