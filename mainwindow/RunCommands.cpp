// The run pipeline: the active code window's program run, debugged or tokenized by the
// interpreter, tokenized programs run by the run-time engine, the interpreter on its own,
// Tessaform, and the finders that ask where those programs and the help files are.
#include "mainwindow/frmMain.h"

#include "core/CodeFiles.h"
#include "editor/CodeWindows.h"
#include "mainwindow/DesignerCommands.h"
#include "editor/DocumentFiles.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "editor/frmDocument.h"
#include "mainwindow/ErrorReports.h"
#include "mainwindow/RunFile.h"
#include "platform/FileDialog.h"
#include "platform/MsgBox.h"
#include "platform/Shell.h"

#include <QDir>
#include <QFileInfo>
#include <Qsci/qsciscintilla.h>
#include <functional>

namespace qm {

namespace {
// Error numbers the failure reports show.
constexpr int kFileNotFound = 53;
constexpr int kFileAccess = 75;

struct Failure {
    int number;
    QString description;
};

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// What a finder says and does when nothing was chosen.
struct Finder {
    QString question;  // asked first with OK and Cancel when not empty; Cancel ends the finder
    QString missing;   // shown when nothing was chosen
    int missingStyle;
    bool clearWhenMissing;  // nothing chosen empties the path; otherwise it stays as it was
};

// Asks for a file through `ask` (the chosen path, "" when cancelled, no result when the dialog
// failed) and puts it in `path`.
void Find(QString& path, const Finder& finder, const std::function<std::optional<QString>()>& ask)
{
    if (!finder.question.isEmpty() && MsgBox(finder.question, vbQuestion | vbOKCancel) != vbOK)
        return;
    const std::optional<QString> chosen = ask();
    if (!chosen)
        return;
    if (!chosen->isEmpty()) {
        path = *chosen;
        return;
    }
    MsgBox(finder.missing, finder.missingStyle);
    if (finder.clearWhenMissing)
        path.clear();
}

// The main window's open dialog for the finders: it starts in the folder it was last in.
std::function<std::optional<QString>()> OpenDialog(const QString& title, const QString& filter)
{
    return [title, filter]() -> std::optional<QString> {
        return RunFileDialog(OpenFileRequest(title, filter));
    };
}

void FindRuntime()
{
    Find(EvRuntimePath,
         {"Find Razoraz EVOZE Runtime Engine?",
          "Razoraz EVOZE Runtime Engine was not found.  Be sure to specify the path to Razoraz EVOZE in Options!",
          vbOKOnly, false},
         [] {
             std::optional<QString> chosen = ShowOpenDialog("Runtime Engine (run.exe))|*.EXE;RUN.EXE",
                                                            QDir::currentPath(), true, false, "BAS");
             if (chosen && !chosen->isEmpty())
                 chosen->chop(1);  // the terminating character of a multiple-selection result
             return chosen;
         });
}

// Whether the interpreter can be started, after asking for it when it cannot.
bool InterpreterReady(frmMain& main)
{
    if (!UsablePath(EvPath))
        main.FindZudadiv();
    return UsablePath(EvPath);
}

// Starts the run-time engine on the tokenized program `tkn` and sends the main window to the back.
void RunTkn(frmMain& main, const QString& tkn)
{
    if (!UsablePath(EvRuntimePath))
        FindRuntime();
    if (!UsablePath(EvRuntimePath))
        return;
    ShellStart(EvRuntimePath, {tkn});  // a failed start goes unreported
    main.lower();
}

// Run, Debug and Make TKN: writes the active code window's program with its include files to
// the run file and starts the interpreter on it. Expected trouble is reported here; a failure
// comes back for the command to report in its own way.
std::optional<Failure> RunActiveCode(frmMain& main, RunMode mode)
{
    if (!main.ActiveForm())
        return std::nullopt;
    main.designer->CompileIfActive();  // the designed window runs as its generated program
    frmDocument* doc = main.ActiveDocument();
    if (!doc) {
        MsgBox("No code window is active!", vbCritical);
        return std::nullopt;
    }
    if (!InterpreterReady(main))
        return std::nullopt;
    const RunFile run = RunFileFor(doc->Caption(), DataFolder);
    doc->setCaption(run.caption);
    // An older run copy left from before must not be run when this one could not be written.
    if (!SaveAFile(run.path, false, doc) || !QFileInfo(run.path).isFile()) {
        MsgBox("Error creating file to run.", vbCritical);
        return std::nullopt;
    }
    const std::optional<QByteArray> includes = main.CheckIncludes(QFileInfo(run.path).absolutePath() + '/');
    if (!includes)
        return Failure{kFileAccess, "An include file of " + Native(run.path) + " could not be read."};
    if (!includes->isEmpty() && !AppendToFile(run.path, *includes))
        return Failure{kFileAccess, "The include files could not be added to " + Native(run.path) + '.'};
    if (!ShellStart(EvPath, InterpreterArguments(mode, run.path)))
        return Failure{kFileNotFound, Native(EvPath) + " could not be started."};
    main.lower();
    return std::nullopt;
}
} // namespace

void frmMain::mnuRun_Click()
{
    if (const auto failure = RunActiveCode(*this, RunMode::Run))
        ReportFailure(failure->number, failure->description, "mnuRun_Click");
}

void frmMain::mnuDebug_Click()
{
    if (const auto failure = RunActiveCode(*this, RunMode::Debug))
        ReportUnexpected(failure->number, failure->description, "frmMain", "mnuDebug_Click");
}

void frmMain::mnuTKN_Click()
{
    if (const auto failure = RunActiveCode(*this, RunMode::MakeTkn))
        ReportFailure(failure->number, failure->description, "mnuTKN_Click");
}

void frmMain::mnuRunTKN_Click()
{
    const QString path = RunFileDialog(OpenFileRequest("Open", "EVOZE Token (*.tkn)|*.tkn", QDir::currentPath()));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).isFile())
        RunTkn(*this, path);
    else
        MsgBox("Error running TKN.", vbCritical);
}

void frmMain::mnuRunEv_Click()
{
    if (!InterpreterReady(*this))
        return;
    ShellStart(EvPath);  // a failed start goes unreported
    lower();
}

void frmMain::mnuToolTessaform_Click()
{
    if (!UsablePath(EvTessaformPath))
        FindTessaform();
    if (!UsablePath(EvTessaformPath) || !InterpreterReady(*this))
        return;
    const QString kind = EvTessaformPath.right(3).toLower();
    if (kind == "bas") {
        // Tessaform's window comes up over the main window, which keeps its place.
        if (!ShellStart(EvPath, InterpreterArguments(RunMode::Run, EvTessaformPath))) {
            ReportFailure(kFileNotFound, Native(EvPath) + " could not be started.", "mnuToolTessaform_Click");
            return;
        }
    } else if (kind == "tkn") {
        RunTkn(*this, EvTessaformPath);
    } else {
        MsgBox("Zudadiv Tessaform must be in *.bas or *.tkn form!", vbCritical);
        return;
    }
    // A window to paste Tessaform's output into.
    frmDocument* doc = codeWindows->Open();
    doc->setCaption("untitled.bas");
    const QByteArray text("Paste Tessaform output here!");
    doc->sci->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, static_cast<unsigned long>(text.size()), text.constData());
}

void frmMain::FindZudadiv()
{
    Find(EvPath,
         {QString(), "Razoraz EVOZE was not found.  Be sure to specify the path to Razoraz EVOZE in Options!",
          vbOKOnly, true},
         OpenDialog("Find Razoraz EVOZE", "Razoraz EVOZE |zudadiv.exe;*.exe;"));
}

void frmMain::FindTessaform()
{
    Find(EvTessaformPath,
         {"Find Tessaform?", "Tessaform was not found.  Be sure to specify the path to Razoraz EVOZE in Options!",
          vbOKOnly, true},
         OpenDialog("Open", "Tessaform |*tf*.bas;*.bas;*.bak"));
}

void frmMain::FindHelp()
{
    Find(EvHelpPath,
         {QString(), "Razoraz EVOZE help was not found.  Be sure to specify the path to Razoraz EVOZE in Options!",
          vbOKOnly, true},
         OpenDialog("Open", "Razoraz EVOZE Help|zudadiv.hlp;*.hlp;"));
}

void frmMain::FindOptionalHelp()
{
    Find(OptionalHelpPath, {QString(), "The chosen Helpfile was not found.", vbCritical, false},
         OpenDialog("Open", "Programming Help|*.hlp;"));
}

} // namespace qm
