// The Tools menu commands of the colour previewer, the colour-names chart and the API text-editor
// program.
#include "mainwindow/frmMain.h"

#include "mainwindow/ErrorReports.h"
#include "core/ToolWindows.h"
#include "tools/APITextEditor.h"
#include "tools/frmColor.h"
#include "tools/frmColorNames.h"


namespace qm {

void frmMain::mnuToolRGB_Click()
{
    static QPointer<frmColor> open;
    ShowReported("mnuToolRGB_Click", [this] {
        ShowToolWindow(open, this, NewToolPlace::System);  // the previewer centres itself
    });
}

void frmMain::mnuColorNames_Click()
{
    frmColorNames names;
    names.exec();
}

void frmMain::mnuToolTE_Click()
{
    MakeAPITextEditor(*codeWindows);
}

} // namespace qm
