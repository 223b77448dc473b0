#include "run/Finders.h"

#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/Options.h"
#include "platform/FileDialog.h"
#include "platform/MsgBox.h"

#include <functional>

namespace qm {

namespace {
// What a finder says and does when nothing was chosen.
struct Finder {
    QString question;  // asked first with OK and Cancel when not empty; Cancel ends the finder
    QString missing;   // shown when nothing was chosen
    int missingStyle;
    bool clearWhenMissing;  // nothing chosen empties the path; otherwise it stays as it was
};

// Asks for a file through `ask` (the chosen path, "" when cancelled) and puts it in `path`.
void Find(QString& path, const Finder& finder, const std::function<QString()>& ask)
{
    if (!finder.question.isEmpty() && MsgBox(finder.question, vbQuestion | vbOKCancel) != vbOK)
        return;
    const QString chosen = ask();
    if (!chosen.isEmpty()) {
        path = chosen;
        return;
    }
    MsgBox(finder.missing, finder.missingStyle);
    if (finder.clearWhenMissing)
        path.clear();
}

// The main window's open dialog for the finders: it starts in the folder it was last in.
std::function<QString()> OpenDialog(const QString& title, const QString& filter)
{
    return [title, filter] { return RunFileDialog(OpenFileRequest(title, filter)); };
}

} // namespace

void FindRuntime(const QString& folder)
{
    Find(CurrentOptions.EvRuntimePath,
         {"Find Razoraz EVOZE Runtime Engine?",
          "Razoraz EVOZE Runtime Engine was not found.  Be sure to specify the path to Razoraz EVOZE in Options!",
          vbOKOnly, false},
         [&folder] {
             return ChosenFile(ShowOpenDialog("Runtime Engine (run.exe))|*.EXE;RUN.EXE", folder, true, false, "BAS"));
         });
}

void FindZudadiv()
{
    Find(CurrentOptions.EvPath,
         {QString(), "Razoraz EVOZE was not found.  Be sure to specify the path to Razoraz EVOZE in Options!",
          vbOKOnly, true},
         OpenDialog("Find Razoraz EVOZE", "Razoraz EVOZE |zudadiv.exe;*.exe;"));
}

void FindTessaform()
{
    Find(CurrentOptions.EvTessaformPath,
         {"Find Tessaform?", "Tessaform was not found.  Be sure to specify the path to Razoraz EVOZE in Options!",
          vbOKOnly, true},
         OpenDialog("Open", "Tessaform |*tf*.bas;*.bas;*.bak"));
}

void FindHelp()
{
    Find(CurrentOptions.EvHelpPath,
         {QString(), "Razoraz EVOZE help was not found.  Be sure to specify the path to Razoraz EVOZE in Options!",
          vbOKOnly, true},
         OpenDialog("Open", "Razoraz EVOZE Help|zudadiv.hlp;*.hlp;"));
}

void FindOptionalHelp()
{
    Find(CurrentOptions.OptionalHelpPath, {QString(), "The chosen Helpfile was not found.", vbCritical, false},
         OpenDialog("Open", "Programming Help|*.hlp;"));
}

} // namespace qm
