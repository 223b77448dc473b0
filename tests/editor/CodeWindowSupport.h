#pragma once
// Shared by the code-window behaviour tests that need the whole program: the program started as
// the user would start it, and new code windows in its main window; the short ways to ask the main
// view come from CodeWindowStage.h.
#include "editor/CodeWindowStage.h"

#include "app/Startup.h"
#include "editor/DocumentFiles.h"
#include "mainwindow/frmMain.h"

namespace qm::test {

// Starts the program once, with its main window shown.
inline void StartProgram()
{
    if (!MainForm)
        QVERIFY(Main({}));
    QVERIFY(ActivateWindow(MainForm));
}

// Closes every child window without questions.
inline void CloseAllWindows()
{
    CloseAllWindowsOf(MainForm->WindowArea());
}

// A new, active code window holding `text` as the editor's bytes, counted as saved.
inline frmDocument* NewCodeWindow(const QByteArray& text = {})
{
    return NewCodeWindowOf(MainForm->Windows(), text);
}

} // namespace qm::test
