// The main window's launchers of the variables viewer and the code explorer.
#include "mainwindow/ExplorerCommands.h"

#include "mainwindow/IFrame.h"

#include "core/Globals.h"
#include "core/RecentFiles.h"
#include "editor/dlgShowVar.h"
#include "editor/frmCodeExplorer.h"

#include <QFileInfo>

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
    frmCodeExplorer explorer(frame.Window());
    if (explorer.exec() != QDialog::Accepted)
        return;
    const QString path = explorer.OpenedFile();
    if (!frame.OpenInNewWindow(path))
        return;
    // The file's folder as the path names it, with its trailing separator.
    LastDir = path.chopped(QFileInfo(path).fileName().size());
    AddRecentFile(path);
    frame.ShowOpenedStatus(path);
}

} // namespace qm
