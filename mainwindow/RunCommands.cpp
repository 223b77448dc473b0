#include "mainwindow/RunCommands.h"

#include "mainwindow/IFrame.h"

#include "editor/CodeWindows.h"
#include "mainwindow/DesignerCommands.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/Options.h"
#include "editor/frmDocument.h"
#include "mainwindow/ErrorReports.h"
#include "run/Finders.h"
#include "run/RunFile.h"
#include "platform/FileDialog.h"
#include "platform/MsgBox.h"
#include "platform/Shell.h"

#include <QDir>
#include <QFileInfo>

namespace qm {

namespace {
// Error numbers the failure reports show.
constexpr int kFileNotFound = 53;
constexpr int kFileAccess = 75;

struct Failure {
    int number;
    QString description;
};

// Whether the interpreter can be started, after asking for it when it cannot.
bool InterpreterReady()
{
    if (!UsablePath(CurrentOptions.EvPath))
        FindZudadiv();
    return UsablePath(CurrentOptions.EvPath);
}

// Starts `program` in the frame's current folder; a failed start comes back with its reason.
std::optional<Failure> StartProgram(const IFrame& frame, const QString& program, const QStringList& arguments = {},
                                    WindowState window = WindowState::Normal)
{
    const FileResult<> started = ShellStart(program, arguments, frame.CurrentFolder(), PathForm::Long, window);
    if (started)
        return std::nullopt;
    return Failure{kFileNotFound, QDir::toNativeSeparators(program) + " could not be started: " + started.error()};
}

// The same, sending the main window to the back once the program runs.
std::optional<Failure> StartBehind(IFrame& frame, const QString& program, const QStringList& arguments = {})
{
    auto failure = StartProgram(frame, program, arguments);
    if (!failure)
        frame.Window()->lower();
    return failure;
}

// Starts `program` and sends the main window to the back, whether the program started or not: a
// failed start is not reported.
void StartIgnoringFailure(IFrame& frame, const QString& program, const QStringList& arguments = {})
{
    static_cast<void>(StartProgram(frame, program, arguments));
    frame.Window()->lower();
}

// Starts the run-time engine on the tokenized program `tkn`, after asking for the engine when it
// is not known.
void RunTkn(IFrame& frame, const QString& tkn)
{
    if (!UsablePath(CurrentOptions.EvRuntimePath))
        FindRuntime(frame.CurrentFolder());
    if (UsablePath(CurrentOptions.EvRuntimePath))
        StartIgnoringFailure(frame, CurrentOptions.EvRuntimePath, {tkn});
}

// Run, Debug and Make TKN: writes the active code window's program with its include files to
// the run file and starts the interpreter on it. Expected trouble is reported here; a failure
// comes back for the command to report in its own way.
std::optional<Failure> RunActiveCode(IFrame& frame, RunMode mode)
{
    if (!frame.ActiveForm())
        return std::nullopt;
    frame.CompileDesignIfActive();  // the designed window runs as its generated program
    frmDocument* doc = frame.ActiveDocument();
    if (!doc) {
        MsgBox("No code window is active!", vbCritical);
        return std::nullopt;
    }
    if (!InterpreterReady())
        return std::nullopt;
    const RunFile run = RunFileFor(doc->Document().FilePath(), !doc->Document().HasFile(), DataFolder);
    doc->Document().SetFilePath(run.caption);
    const FileResult<QByteArray> includes = frame.CheckIncludes(run.includeFolder, run.path);
    if (!includes)
        return Failure{kFileAccess, includes.error()};
    // The program and its include files in one write.
    if (!frame.Windows().Documents().SaveRunCopy(doc->Document(), run.path, *includes)) {
        MsgBox("Error creating file to run.", vbCritical);
        return std::nullopt;
    }
    return StartBehind(frame, CurrentOptions.EvPath, InterpreterArguments(mode, run.path));
}
} // namespace

RunCommands::RunCommands(IFrame& frame) : QObject(frame.Window()), frame(frame)
{
    setObjectName("RunCommands");
}

void RunCommands::mnuRun_Click()
{
    if (const auto failure = RunActiveCode(frame, RunMode::Run))
        ReportFailure(failure->number, failure->description, "mnuRun_Click");
}

void RunCommands::mnuDebug_Click()
{
    if (const auto failure = RunActiveCode(frame, RunMode::Debug))
        ReportUnexpected(failure->number, failure->description, "frmMain", "mnuDebug_Click");
}

void RunCommands::mnuTKN_Click()
{
    if (const auto failure = RunActiveCode(frame, RunMode::MakeTkn))
        ReportFailure(failure->number, failure->description, "mnuTKN_Click");
}

void RunCommands::mnuRunTKN_Click()
{
    const QString path = RunFileDialog(OpenFileRequest("Open", "EVOZE Token (*.tkn)|*.tkn", frame.CurrentFolder()));
    if (path.isEmpty())
        return;
    if (!QFileInfo(path).isFile())
        MsgBox("Error running TKN.", vbCritical);
    else
        RunTkn(frame, path);
}

void RunCommands::mnuRunEv_Click()
{
    if (InterpreterReady())
        StartIgnoringFailure(frame, CurrentOptions.EvPath);
}

void RunCommands::mnuToolTessaform_Click()
{
    if (!UsablePath(CurrentOptions.EvTessaformPath))
        FindTessaform();
    if (!UsablePath(CurrentOptions.EvTessaformPath) || !InterpreterReady())
        return;
    const QString kind = CurrentOptions.EvTessaformPath.right(3).toLower();
    if (kind == "bas") {
        // Tessaform comes up minimised, and the main window keeps its place.
        if (const auto failure =
                StartProgram(frame, CurrentOptions.EvPath,
                             InterpreterArguments(RunMode::Run, CurrentOptions.EvTessaformPath), WindowState::Minimized)) {
            ReportFailure(failure->number, failure->description, "mnuToolTessaform_Click");
            return;
        }
    } else if (kind == "tkn") {
        RunTkn(frame, CurrentOptions.EvTessaformPath);
    } else {
        MsgBox("Zudadiv Tessaform must be in *.bas or *.tkn form!", vbCritical);
        return;
    }
    // A window to paste Tessaform's output into.
    frame.Windows().Open(QString(), {})->Document().AddText("Paste Tessaform output here!");
}

} // namespace qm
