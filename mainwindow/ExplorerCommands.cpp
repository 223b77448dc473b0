// The main window's launchers of the variables viewer and the code explorer.
#include "mainwindow/ExplorerCommands.h"

#include "mainwindow/IFrame.h"

#include "editor/CodeWindows.h"
#include "editortools/dlgShowVar.h"
#include "editortools/frmCodeExplorer.h"

namespace qm {

ExplorerCommands::ExplorerCommands(IFrame& frame) : QObject(frame.Window()), frame(frame)
{
    setObjectName("ExplorerCommands");
}

void ExplorerCommands::mnuToolShowVar_Click()
{
    dlgShowVar viewer(frame.ActiveDocument(), frame.Window());
    viewer.exec();
}

void ExplorerCommands::mnuFileExplore_Click()
{
    frmCodeExplorer explorer(frame.CurrentFolder(), frame.Window());
    if (explorer.exec() != QDialog::Accepted)
        return;
    static_cast<void>(frame.Windows().OpenFile(explorer.OpenedFile(), OpenOrigin::Explorer));  // it reports its own failure
}

} // namespace qm
