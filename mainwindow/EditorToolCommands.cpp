// The Options, Edit Tools and Tools menu commands that open the editor's tools: the custom-keywords
// editor, the syntax viewer and the snippet manager.
#include "mainwindow/EditorToolCommands.h"

#include "mainwindow/frmMain.h"

#include "editor/frmKeywords.h"
#include "editor/frmSnip.h"
#include "editor/frmSyntax.h"
#include "core/ToolWindows.h"

namespace qm {

EditorToolCommands::EditorToolCommands(frmMain& main) : QObject(&main), main(main)
{
    setObjectName("EditorToolCommands");
}

void EditorToolCommands::mnuOptionsKeywords_Click()
{
    frmKeywords keywords(main.codeWindows, &main);
    keywords.exec();
}

void EditorToolCommands::mnuSyntaxViewer_Click()
{
    ShowToolWindow(syntax, &main);
}

void EditorToolCommands::mnuToolSnipWork_Click()
{
    ShowToolWindow(snippets, &main, NewToolPlace::System);
}

} // namespace qm
