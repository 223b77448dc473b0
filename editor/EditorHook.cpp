#include "editor/EditorHook.h"

#include "core/Globals.h"
#include "mainwindow/frmMain.h"

#include <QAction>
#include <QMenu>

namespace qm {

void EnableDocCommands(bool enabled)
{
    if (!MainForm)
        return;
    frmMain& m = *MainForm;
    for (const char* key : {"Save", "Print", "Cut", "Copy", "Paste", "Find"})
        m.SetToolbarButtonEnabled(key, enabled);
    for (QAction* a : {m.mnuFileClose, m.mnuFileSave, m.mnuFileSaveAs, m.mnuFileSaveAll, m.mnuFileCloseAll,
                       m.mnuFileInsert, m.mnuFilePrint, m.mnuFileProject, m.mnuToolShowVar})
        m.SetCommandEnabled(a, enabled);
    m.mnuEditTools->menuAction()->setEnabled(enabled);
    m.mnuEdit->menuAction()->setEnabled(enabled);
}

void EnableRunCommands(bool enabled)
{
    if (!MainForm)
        return;
    frmMain& m = *MainForm;
    for (const char* key : {"Run", "Debug"})
        m.SetToolbarButtonEnabled(key, enabled);
    for (QAction* a : {m.mnuRun, m.mnuTKN, m.mnuDebug})
        m.SetCommandEnabled(a, enabled);
}

void HookWindow(QsciScintilla* window, bool hook)
{
    if (hook) {
        HookedWnd = window;
        IsHooked = true;
    } else if (IsHooked && window == HookedWnd) {
        HookedWnd = nullptr;
        IsHooked = false;
    }
}

} // namespace qm
