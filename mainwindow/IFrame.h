#pragma once
// What the command areas use of the main window: the window that owns them and their dialogs, its
// child windows, its menu items and toolbar, and the design surface's part in running and closing.
// The main window implements it; an area sees nothing else of the main window.
#include "platform/FileResult.h"

#include <QByteArray>
#include <QString>
#include <QWidget>
#include <functional>

class QAction;
class QDockWidget;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace qm {

class CodeWindows;
class frmDocument;

class IFrame {
public:
    // The main window itself: the parent of the areas, the owner of their dialogs.
    virtual QWidget* Window() = 0;

    // The code windows and the area that holds every child window.
    virtual CodeWindows& Windows() const = 0;
    virtual QMdiArea& WindowArea() const = 0;
    // The active child window, or null; the active code window, or null.
    virtual QMdiSubWindow* ActiveForm() const = 0;
    virtual frmDocument* ActiveDocument() const = 0;
    // The include text of the active code window, gathered for the file `program`: each include
    // file named at its top, looked up in `folder`; a failure when an include file could not be
    // read.
    virtual FileResult<QByteArray> CheckIncludes(const QString& folder, const QString& program) const = 0;
    // File > New: a new, empty code window.
    virtual void NewCodeWindow() = 0;

    // The current folder: where the file dialogs start, which a chosen file's folder becomes, and
    // where a program started with no folder of its own runs. The code documents' owner holds it
    // (CodeDocuments::CurrentFolder), apart from the process's working folder.
    virtual QString CurrentFolder() const = 0;
    virtual void SetCurrentFolder(const QString& folder) = 0;
    // The current folder as a function, for the windows the areas make.
    std::function<QString()> FolderSource() const
    {
        return [this] { return CurrentFolder(); };
    }

    // Any menu item or menu by its object name. The frame itself turns them on and off, as the
    // active child and the state of the code windows and the design surface say.
    virtual QAction* Action(const QString& name) const = 0;
    virtual QMenu* Menu(const QString& name) const = 0;

    // Replaces the text of the status line.
    virtual void SetStatusText(const QString& text) = 0;
    // The same as a function, for the windows the areas make.
    std::function<void(const QString&)> StatusLine()
    {
        return [this](const QString& text) { SetStatusText(text); };
    }

    // The top toolbar: whether it shows, and showing or hiding it with the Options menu's check mark.
    virtual bool ToolbarOn() const = 0;
    virtual void ShowToolbar(bool on) = 0;
    // Puts what the frame keeps beside the options into the settings store, as a save of the
    // settings writes it: whether the toolbar and the design palette show, and the last folder
    // used. The caller flushes the store.
    virtual void StoreFrameSettings() const = 0;
    // The toolbar button or drop-down item with that key (compared without regard to case), or null.
    virtual QAction* ToolbarItem(const QString& key) const = 0;
    // Docks a tool palette at the window's left edge.
    virtual void AddPalette(QDockWidget* dock) = 0;

    // The design surface when it is open, else null.
    virtual QMdiSubWindow* DesignSurface() const = 0;
    // When the design surface is the active child, writes its program into a new code window,
    // which becomes active; false when another child is active.
    virtual bool CompileDesignIfActive() = 0;

protected:
    ~IFrame() = default;
};

} // namespace qm
