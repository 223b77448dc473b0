// The main window's launchers of the variables viewer and the code explorer.
#include "mainwindow/ExplorerCommands.h"

#include "mainwindow/IFrame.h"

#include "core/ToolWindows.h"
#include "editor/CodeWindows.h"
#include "editortools/dlgShowVar.h"
#include "editortools/frmCodeExplorer.h"

namespace qm {

// The main window is the Qt parent, so this object is deleted with it.
ExplorerCommands::ExplorerCommands(IFrame& frame) : QObject(frame.Window()), frame(frame)
{
    setObjectName("ExplorerCommands");
}

void ExplorerCommands::mnuToolShowVar_Click()
{
    // The dialog is built on whichever code window is active when it is made; ActiveDocument may
    // be null when none is.
    ShowToolWindowMade(variables, frame.Window(), [this](QWidget* owner) { return new dlgShowVar(frame.ActiveDocument(), owner); },
                       true);
}

void ExplorerCommands::mnuFileExplore_Click()
{
    // Stays empty unless the explorer is accepted.
    QString chosen;
    ShowToolWindowMade(explorer, frame.Window(), [this, &chosen](QWidget* owner) {
        auto* made = new frmCodeExplorer(frame.CurrentFolder(), owner);
        // On acceptance, the explorer's opened file is copied into chosen, which the lambda holds
        // by reference.
        connect(made, &QDialog::accepted, made, [made, &chosen] { chosen = made->OpenedFile(); });
        return made;
    }, true);
    // An empty name means nothing was picked, so nothing opens.
    if (!chosen.isEmpty())
        static_cast<void>(frame.Windows().OpenFile(chosen, OpenOrigin::Explorer));  // it reports its own failure
}

} // namespace qm
