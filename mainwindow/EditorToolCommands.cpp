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
    ShowToolWindowMade(keywords, frame.Window(), [this](QWidget* owner) { return new frmKeywords(&frame.Windows(), owner); },
                       true);
}

void EditorToolCommands::mnuSyntaxViewer_Click()
{
    ShowToolWindow(syntax, frame.Window());
}

void EditorToolCommands::mnuToolSnipWork_Click()
{
    ShowToolWindow(snippets, frame.Window());
}

} // namespace qm
