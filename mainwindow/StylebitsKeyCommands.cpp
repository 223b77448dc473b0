// The Tools menu commands that open the stylebits wizard, the key-code previewer and the ASCII chart.
#include "mainwindow/StylebitsKeyCommands.h"

#include "mainwindow/IFrame.h"

#include "mainwindow/ErrorReports.h"
#include "core/ToolWindows.h"
#include "tools/frmASCII.h"
#include "tools/frmKey.h"
#include "tools/frmStylebits.h"

namespace qm {

StylebitsKeyCommands::StylebitsKeyCommands(IFrame& frame) : QObject(frame.Window()), frame(frame)
{
    setObjectName("StylebitsKeyCommands");
}

void StylebitsKeyCommands::mnuToolStylebit_Click()
{
    ShowReported("mnuToolStylebit_Click", [this] {
        ShowToolWindow(stylebits, frame.Window(), true);
    });
}

void StylebitsKeyCommands::mnuToolKeyCode_Click()
{
    ShowToolWindow(keys, frame.Window());
}

void StylebitsKeyCommands::mnuToolAscii_Click()
{
    frmASCII::ShowChart(frame.Window());
}

} // namespace qm
