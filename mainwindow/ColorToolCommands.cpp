// The Tools menu commands of the colour previewer, the colour-names chart and the API text-editor
// program.
#include "mainwindow/ColorToolCommands.h"

#include "mainwindow/IFrame.h"

#include "mainwindow/ErrorReports.h"
#include "core/ToolWindows.h"
#include "tools/APITextEditor.h"
#include "tools/frmColor.h"
#include "tools/frmColorNames.h"

namespace qm {

ColorToolCommands::ColorToolCommands(IFrame& frame) : QObject(frame.Window()), frame(frame)
{
    setObjectName("ColorToolCommands");
}

void ColorToolCommands::mnuToolRGB_Click()
{
    ShowReported("mnuToolRGB_Click", [this] {
        ShowToolWindowMade(colors, frame.Window(), [this](QWidget* owner) {
            return new frmColor(frame.StatusLine(), owner);
        });
    });
}

void ColorToolCommands::mnuColorNames_Click()
{
    ShowToolWindow(names, nullptr, true);
}

void ColorToolCommands::mnuToolTE_Click()
{
    MakeAPITextEditor(frame.Windows());
}

} // namespace qm
