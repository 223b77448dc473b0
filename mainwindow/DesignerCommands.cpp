#include "mainwindow/DesignerCommands.h"

#include "core/Ansi.h"
#include "core/CodeFiles.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/Options.h"
#include "designer/GuiGenerator.h"
#include "designer/GuiPalette.h"
#include "designer/frmGui.h"
#include "editor/CodeWindows.h"
#include "mainwindow/IFrame.h"
#include "platform/FileDialog.h"
#include "platform/MsgBox.h"

#include <QAction>
#include <QCursor>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QMdiArea>
#include <QToolButton>

namespace qm {

DesignerCommands::DesignerCommands(IFrame& frame) : QObject(frame.Window()), frame(frame)
{
    setObjectName("DesignerCommands");
    palette = new GuiPalette;
    paletteDock = new QDockWidget(frame.Window());
    paletteDock->setObjectName("picGuiDock");
    paletteDock->setTitleBarWidget(new QWidget(paletteDock));
    paletteDock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    paletteDock->setWidget(palette);
    frame.AddPalette(paletteDock);
    paletteDock->hide();
    connect(palette, &GuiPalette::toolClicked, this, &DesignerCommands::cmdTools_Click);
    connect(palette, &GuiPalette::gridChanged, this, [this](bool on) { LoadedSurface()->SetGridOn(on); });
    connect(palette, &GuiPalette::lockChanged, this, [this](bool locked) { LoadedSurface()->SetControlsLocked(locked); });
    connect(palette, &GuiPalette::closed, this, [this] { ShowPalette(false); });
}

void DesignerCommands::ShowPalette(bool show)
{
    paletteDock->setVisible(show);
    if (QAction* item = frame.Action("mnuViewGuiBar"))
        item->setChecked(show);
}

bool DesignerCommands::PaletteOn() const
{
    return paletteDock->isVisibleTo(frame.Window());
}

QString DesignerCommands::GenerateProgram(GuiDesign& design, bool outline)
{
    GuiCodeOptions options;
    options.Outline = outline ? -1 : 0;
    options.TwipsPerPixelX = TwipsPerPixelX;
    options.TwipsPerPixelY = TwipsPerPixelY;
    options.AddComments = CurrentOptions.AddComments;
    if (CurrentOptions.AddComments)
        options.Comments = GetComments();
    const GuiCode code = GenerateGuiCode(design, options);
    if (!code.MissingBitmaps.isEmpty())
        MsgBox(MissingBitmapWarning());
    return code.Program;
}

frmGui* DesignerCommands::ShowGuiDesigner()
{
    if (!gui) {
        DesignerServices services;
        services.setStatusText = frame.StatusLine();
        services.enableMenuEditor = [this](bool on) { palette->cmdTools[16]->setEnabled(on); };
        // The close question saves the design whichever child is active: the close goes on only
        // once the design the user chose to keep is written.
        services.saveDesign = [this] { return SaveDesign(); };
        services.generateProgram = [this](GuiDesign& design, bool outline) { return GenerateProgram(design, outline); };
        services.openCodeWindow = [this](const QString& text) { frame.Windows().Open(QString(), ToAnsi(text)); };
        gui = new frmGui(services, settings);
        connect(gui, &frmGui::unloaded, this, [this](const GuiDesign& design) {
            settings = design;
            // The closed surface is deleted later; the next use opens a new one at once.
            gui = nullptr;
            emit surfaceClosed();
        });
        frame.Windows().AddChild(gui);
        // The surface opens at the top-left corner of the window area, wherever the area would
        // place a new child: its place is the designed window's own.
        gui->move(0, 0);
        gui->SetGridOn(palette->GridOn());
        gui->SetControlsLocked(palette->ControlsLocked());
    }
    frame.WindowArea().setActiveSubWindow(gui);
    ShowPalette(true);
    return gui;
}

void DesignerCommands::NewGuiForm(bool unloadFirst)
{
    // A close the user cancelled, or stopped because the design the user chose to save was not
    // written, leaves the old design open as it was, changes and all, brought forward.
    if (unloadFirst && gui && !gui->close()) {
        ShowGuiDesigner();
        return;
    }
    // A new surface starts unchanged; a design left open (Gui Builder does not close it) keeps
    // its changed mark, so that the next close still asks before dropping it.
    const bool newSurface = !gui;
    frmGui* surface = ShowGuiDesigner();
    if (newSurface)
        surface->UpdateDesign([](GuiDesign& d) { d.guiChanged = false; });
}

bool DesignerCommands::ReadGuiForm(const QString& path)
{
    return ShowGuiDesigner()->ReadForm(path);
}

void DesignerCommands::LoadGuiForm()
{
    const QString path = ChosenFile(ShowOpenDialog("Gui Form (*.evf)|*.EVF", frame.CurrentFolder(), true, false, "EVF"));
    if (path.isEmpty())
        return;
    frame.SetCurrentFolder(QFileInfo(path).absolutePath());  // where the next dialog starts
    if (!path.contains("evf", Qt::CaseInsensitive)) {
        // A file that is no form file closes the surface (its close question included).
        if (gui)
            gui->close();
        return;
    }
    QCursor::setPos(10, 10);
    ReadGuiForm(path);  // a failed read says why itself; its folder is the last used all the same
    frame.Windows().Documents().SetLastFolder(frame.CurrentFolder());
}

bool DesignerCommands::guiSave()
{
    if (!frame.ActiveForm()) {
        MsgBox("No gui form to save!", vbCritical);
        return false;
    }
    if (frame.ActiveForm() != gui)
        return false;
    return SaveDesign();
}

bool DesignerCommands::SaveDesign()
{
    FileDialogRequest request = SaveFileRequest("Save Gui Form As", "Gui Form (*.evf)|*.evf", frame.CurrentFolder());
    const QString path = RunFileDialog(request);
    if (path.isEmpty())
        return false;
    frame.SetCurrentFolder(QFileInfo(path).absolutePath());  // where the next dialog starts
    if (!gui->WriteForm(path))
        return false;
    frame.Windows().Documents().SetLastFolder(frame.CurrentFolder());
    return true;
}

bool DesignerCommands::CompileIfActive()
{
    if (!gui || frame.ActiveForm() != gui)
        return false;
    gui->Compile(-1);
    return true;
}

frmGui* DesignerCommands::LoadedSurface()
{
    return gui ? gui.data() : ShowGuiDesigner();
}

void DesignerCommands::cmdTools_Click(int index)
{
    // An open surface is not brought forward, so Save does nothing while another window is the
    // active child.
    if (LoadedSurface()->cmdTools_Click(index))
        return;
    switch (index) {
    case 0: NewGuiForm(true); break;
    case 2: LoadGuiForm(); break;
    case 3: guiSave(); break;
    default: break;
    }
}

void DesignerCommands::mnuGui_Click()
{
    NewGuiForm(false);
}

void DesignerCommands::mnuFileNewGui_Click()
{
    NewGuiForm(true);
}

void DesignerCommands::mnuFileLoadGui_Click()
{
    LoadGuiForm();
}

void DesignerCommands::mnuFileSaveGui_Click()
{
    guiSave();
}

void DesignerCommands::mnuViewGuiBar_Click()
{
    ShowPalette(!paletteDock->isVisible());
}

} // namespace qm
