#pragma once
// The GUI designer's commands: the one design surface, its tool palette docked at the left, the
// GUI form file commands and the hand-over of generated programs to new code windows.
#include "designer/GuiDesign.h"
#include "designer/frmGui.h"

#include <QObject>
#include <QPointer>

class QDockWidget;

namespace qm {

class frmGui;
class IFrame;
class GuiPalette;

class DesignerCommands : public QObject {
    Q_OBJECT
public:
    explicit DesignerCommands(IFrame& frame);

    // The design surface when it is open, else null.
    frmGui* Surface() const { return gui; }
    GuiPalette* Palette() const { return palette; }
    // Opens the design surface when it is not open, shows the palette and makes it the active child.
    frmGui* ShowGuiDesigner();
    // The new-GUI-form command (the surface is unloaded first when `unloadFirst`).
    void NewGuiForm(bool unloadFirst);
    // Reads a form file into the design surface; false after a message when it could not.
    bool ReadGuiForm(const QString& path);
    // Asks for a form file and opens it.
    void LoadGuiForm();
    // Asks for a file name and writes the active design there; true only when it was written.
    bool guiSave();
    // When the design surface is the active child, writes its program with the handler outline into
    // a new code window, which becomes active; false when another child is active.
    bool CompileIfActive();
    // Shows or hides the palette; the GUI Toolbar check mark follows.
    void ShowPalette(bool show);
    // Whether the palette shows (or will, once the main window shows).
    bool PaletteOn() const;

    // The menu items' handlers.
    void mnuGui_Click();
    void mnuFileNewGui_Click();
    void mnuFileLoadGui_Click();
    void mnuFileSaveGui_Click();
    void mnuViewGuiBar_Click();

signals:
    // The design surface closed (it opens as the active child).
    void surfaceClosed();

private:
    void cmdTools_Click(int index);
    // The design surface, opened when it is not open; an open one stays where it is among the children.
    frmGui* LoadedSurface();
    // Asks for a file name and writes the design surface's design there; true only when it was written.
    bool SaveDesign();
    QString GenerateProgram(GuiDesign& design, bool outline);

    IFrame& frame;
    QPointer<frmGui> gui;
    GuiDesign settings;       // the window settings the next design starts from
    GuiPalette* palette = nullptr;
    QDockWidget* paletteDock = nullptr;
};

} // namespace qm
