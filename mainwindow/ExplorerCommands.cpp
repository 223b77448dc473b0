// The main window's launchers of the variables viewer and the code explorer.
#include "mainwindow/frmMain.h"

#include "core/Globals.h"
#include "core/RecentFiles.h"
#include "editor/dlgShowVar.h"
#include "editor/frmCodeExplorer.h"

#include <QFileInfo>

namespace qm {

void frmMain::mnuToolShowVar_Click()
{
    dlgShowVar viewer(ActiveDocument(), this);
    viewer.exec();
}

void frmMain::mnuFileExplore_Click()
{
    frmCodeExplorer explorer(this);
    if (explorer.exec() != QDialog::Accepted)
        return;
    const QString path = explorer.OpenedFile();
    if (!OpenInNewWindow(path))
        return;
    // The file's folder as the path names it, with its trailing separator.
    LastDir = path.chopped(QFileInfo(path).fileName().size());
    AddRecentFile(path);
    ShowOpenedStatus(path);
}

} // namespace qm
