// The Options, Edit Tools and Tools menu commands that open the editor's tools: the custom-keywords
// editor, the syntax viewer and the snippet manager.
#include "mainwindow/EditorToolCommands.h"

#include "mainwindow/IFrame.h"

#include "editortools/frmKeywords.h"
#include "editortools/frmSnip.h"
#include "editortools/frmSyntax.h"
#include "core/ToolWindows.h"

namespace qm {

EditorToolCommands::EditorToolCommands(IFrame& frame) : QObject(frame.Window()), frame(frame)
{
    setObjectName("EditorToolCommands");
}

void EditorToolCommands::mnuOptionsKeywords_Click()
{
    frmKeywords keywords(&frame.Windows(), frame.Window());
    keywords.exec();
}

void EditorToolCommands::mnuSyntaxViewer_Click()
{
    ShowToolWindow(syntax, frame.Window());
}

void EditorToolCommands::mnuToolSnipWork_Click()
{
    ShowToolWindow(snippets, frame.Window(), NewToolPlace::System);
}

} // namespace qm
