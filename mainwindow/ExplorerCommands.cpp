// The main window's launchers of the variables viewer and the code explorer.
#include "mainwindow/ExplorerCommands.h"

#include "mainwindow/frmMain.h"

#include "core/Globals.h"
#include "core/RecentFiles.h"
#include "editor/dlgShowVar.h"
#include "editor/frmCodeExplorer.h"

#include <QFileInfo>

namespace qm {

ExplorerCommands::ExplorerCommands(frmMain& main) : QObject(&main), main(main)
{
    setObjectName("ExplorerCommands");
}

void ExplorerCommands::mnuToolShowVar_Click()
{
    dlgShowVar viewer(main.ActiveDocument(), &main);
    viewer.exec();
}

void ExplorerCommands::mnuFileExplore_Click()
{
    frmCodeExplorer explorer(&main);
    if (explorer.exec() != QDialog::Accepted)
        return;
    const QString path = explorer.OpenedFile();
    if (!main.OpenInNewWindow(path))
        return;
    // The file's folder as the path names it, with its trailing separator.
    LastDir = path.chopped(QFileInfo(path).fileName().size());
    AddRecentFile(path);
    main.ShowOpenedStatus(path);
}

} // namespace qm
