// The Tools menu commands that open the stylebits wizard, the key-code previewer and the ASCII chart.
#include "mainwindow/StylebitsKeyCommands.h"

#include "mainwindow/frmMain.h"

#include "mainwindow/ErrorReports.h"
#include "core/ToolWindows.h"
#include "tools/frmASCII.h"
#include "tools/frmKey.h"
#include "tools/frmStylebits.h"

namespace qm {

StylebitsKeyCommands::StylebitsKeyCommands(frmMain& main) : QObject(&main), main(main)
{
    setObjectName("StylebitsKeyCommands");
}

void StylebitsKeyCommands::mnuToolStylebit_Click()
{
    ShowReported("mnuToolStylebit_Click", [this] {
        frmStylebits wizard(&main);
        wizard.exec();
    });
}

void StylebitsKeyCommands::mnuToolKeyCode_Click()
{
    ShowToolWindow(keys, &main);
}

void StylebitsKeyCommands::mnuToolAscii_Click()
{
    frmASCII::ShowChart(&main);
}

} // namespace qm
