#pragma once
// Start-up: from the program's entry to the main window shown with the command-line files open.
#include "app/SingleInstance.h"
#include "editor/DocumentPreload.h"

#include <QStringList>
#include <memory>

namespace qm {

// The program's entry: starts the read-ahead, makes the application object and runs the program.
// Every thread the start-up starts has ended before the application object goes.
int ProgramMain(int& argc, char** argv);
// Runs the program: hands the files to an instance already running, or starts up and runs the
// message loop. Returns the process's exit code. `readAhead` is dropped by the time the message
// loop runs, or before the program gives up.
int RunProgram(const QStringList& commandLine, std::unique_ptr<DocumentPreload> readAhead);
// What a start does first: the saves that ended programs never finished are put right
// (RestoreInterruptedWrites), and what that did is told, each message in a box; only once they are
// answered does what they told go.
void RestoreInterruptedSaves();
// What a start does before it makes any window: takes the lock, or hands `paths` to the copy that
// holds it (InstanceGuard::Start, which waits `waitMs` for that copy); a copy that is to run, with
// the lock or alone, then puts right the saves ended programs never finished (RestoreInterruptedSaves).
FileResult<InstanceGuard::Outcome> BeginStart(InstanceGuard& instance, const QStringList& paths, int waitMs = 30000);
// Start-up after the application object exists and the start began (BeginStart); false when
// start-up could not go on. The files
// `readAhead` read (the command line's) open from its documents; none: each file is read as it opens.
bool Main(const QStringList& commandLine, std::unique_ptr<DocumentPreload> readAhead = {});
// Makes the main window when there is none and shows it with the command line's files open; the
// code-window manager holds `readAhead` until they are.
void FinishLoad(const QStringList& commandLine, std::unique_ptr<DocumentPreload> readAhead);
void SetMainCaption();
// Splits the command line into file names: each argument, and each at every CR LF within it.
QStringList CommandLineNames(const QStringList& arguments);
// The command line's file names, each made absolute against the current folder as it is now.
QStringList CommandLinePaths(const QStringList& arguments);

} // namespace qm
