/*
 * Opens the image tools, the sprite game generator, the packaging wizard and the sound, media and
 * video previewers. Each tool is held in a QPointer field that ShowToolWindowMade fills through a
 * factory lambda when the field is null. The lambdas hand each tool its links back to the frame:
 * the current folder, the status line, the code windows and the recent-file list. The game wizard
 * reuses the bitmap, mask and sound previewers held in these fields rather than making its own.
 */
#include "mainwindow/ToolCommands.h"

#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/Options.h"
#include "core/ToolWindows.h"
#include "editor/CodeWindows.h"
#include "core/Ansi.h"
#include "gamegen/frmGQS.h"
#include "imaging/dlgToolbar.h"
#include "imaging/frmBitmap.h"
#include "imaging/frmIcon.h"
#include "imaging/frmMask.h"
#include "mainwindow/ErrorReports.h"
#include "run/Finders.h"
#include "media/frmAVI.h"
#include "media/frmMedia.h"
#include "media/frmWav.h"
#include "mainwindow/IFrame.h"
#include "packaging/frmPackage.h"
#include "platform/FileDialog.h"

#include <QDir>

namespace qm {

ToolCommands::ToolCommands(IFrame& frame) : QObject(frame.Window()), frame(frame)
{
    setObjectName("ToolCommands");
}

void ToolCommands::mnuToolIcon_Click()
{
    ShowToolWindowMade(icon, frame.Window(), [this](QWidget* owner) {
        // DataFolder is read each time the icon editor asks for it, not when the editor is made.
        return new frmIcon(IconEditorServices{[] { return DataFolder; }, frame.FolderSource()}, owner);
    });
}

frmMask* ToolCommands::ShowMaskMaker(QWidget* owner)
{
    // Returns the window so the game wizard's link gets the same mask maker the menu shows.
    return ShowToolWindowMade(mask, owner, [this](QWidget* o) { return new frmMask(frame.FolderSource(), o); });
}

void ToolCommands::mnuToolMask_Click()
{
    ShowMaskMaker(frame.Window());
}

void ToolCommands::mnuToolbar_Click()
{
    ShowToolWindowMade(toolbar, frame.Window(), [this](QWidget* owner) {
        ToolbarMakerServices services;
        services.ShowCode = [this](const QString& path, const QString& code) {
            // Code from the toolbar maker is converted by ToAnsi before it opens in a code window
            // at `path`.
            frame.Windows().Open(path, ToAnsi(code));
        };
        services.AddRecentFile = [this](const QString& path) { frame.Windows().Documents().Recent().Add(path); };
        services.CurrentFolder = frame.FolderSource();
        return new dlgToolbar(services, owner);
    }, true);
}

frmBitmap* ToolCommands::ShowBitmapPreviewer(QWidget* owner)
{
    return ShowToolWindowMade(bitmap, owner, [this](QWidget* o) {
        BitmapPreviewerServices services;
        services.SetStatusText = frame.StatusLine();
        services.SaveResItemToDisk = SaveResItemToDisk;
        services.CurrentFolder = frame.FolderSource();
        return new frmBitmap(services, o);
    });
}

void ToolCommands::mnuToolBitmap_Click()
{
    ShowBitmapPreviewer(frame.Window());
}

void ToolCommands::mnuToolGame_Click()
{
    ShowToolWindowMade(
        game, frame.Window(),
        [this](QWidget* owner) {
            GameWizardLinks links;
            links.interpreterPath = [] { return CurrentOptions.EvPath; };
            links.currentFolder = frame.FolderSource();
            // The previewers the wizard opens have no owner, so they do not belong to the main
            // window.
            links.bitmapPreviewer = [this] { return ShowBitmapPreviewer(nullptr); };
            links.maskMaker = [this] { return ShowMaskMaker(nullptr); };
            links.soundPreviewer = [this] { return ShowSoundPreviewer(false); };
            links.closeToolWindows = [this] {
                // A closed tool's QPointer is null, so only tools still open are closed.
                for (QWidget* tool : std::initializer_list<QWidget*>{bitmap, mask, sound})
                    if (tool)
                        tool->close();
            };
            return new frmGQS(links, owner);
        });
}

void ToolCommands::mnuPackage_Click()
{
    // A wizard still loaded, shown or hidden by its run, comes back as it was, with its program.
    QString path;
    // A TKN file is asked for only when no wizard is loaded; otherwise `path` stays empty.
    if (!package) {
        path = RunFileDialog(OpenFileRequest("Choose TKN", "Razoraz EVOZE TKN (*.tkn)|*.tkn", frame.CurrentFolder()));
        // Only the last three letters are checked, in any case: "game.TKN" passes and "game.txt"
        // returns; an empty answer returns too.
        if (path.right(3).toLower() != "tkn")
            return;
    }
    ShowToolWindowMade(package, frame.Window(), [this, &path](QWidget* owner) {
        return frmPackage::LoadPackagingWizard(path, frame.FolderSource(), owner, FindZudadiv);
    });
}

frmWav* ToolCommands::ShowSoundPreviewer(bool modal)
{
    return ShowToolWindowMade(
        sound, nullptr, [this](QWidget* o) { return new frmWav(frame.CurrentFolder(), frame.StatusLine(), o); },
        modal);
}

// The previewer exists once: while the game wizard has it open beside the main window, the menu
// cannot show it modally as well.
void ToolCommands::mnuToolWav_Click()
{
    // Reports failure 400 rather than showing a second copy.
    if (sound) {
        ReportFailure(400, "Form already displayed; can't show modally", "mnuToolWav_Click");
        return;
    }
    ShowSoundPreviewer(true);
}

void ToolCommands::mnuToolMedia_Click()
{
    ShowToolWindowMade(media, frame.Window(), [this](QWidget* o) { return new frmMedia(frame.FolderSource(), o); });
}

void ToolCommands::mnuToolAVI_Click()
{
    ShowToolWindow(avi, nullptr, true);
}

} // namespace qm
