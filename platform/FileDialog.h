#pragma once
// The seam for every file-open, file-save and folder dialog. Tests install a responder that
// answers with a path ("" for Cancel) and records what was asked.
#include <QString>
#include <QStringList>
#include <functional>

namespace qm {

struct FileDialogRequest {
    enum Kind { Open, Save, Folder };
    Kind kind = Open;
    QString title;
    QString filter;      // description/pattern pairs separated by "|" or NUL
    QString initialDir;
    QString fileName;    // the name box's starting text
    QString defaultExt;  // without the dot
    bool multiSelect = false;
    bool severalFiles = false;  // an open dialog in which several files can be chosen at once
    bool overwritePrompt = false;
    bool fileMustExist = true;  // an open dialog that takes only existing files
    int filterIndex = 0;        // the filter pair selected at first, from 1; 0 for the first
    quintptr owner = 0;         // the owner window's id (QWidget::winId); 0 for the active window
    QString prompt;      // text above a folder tree
};

// An open dialog for an existing file, and a save dialog that asks before overwriting.
FileDialogRequest OpenFileRequest(const QString& title, const QString& filter, const QString& initialDir = {});
FileDialogRequest SaveFileRequest(const QString& title, const QString& filter, const QString& initialDir = {});

// What the dialog gave: the chosen path ("" when cancelled) and the filter pair it was chosen
// under, from 1 (0 where the dialog had no filter). Made from a path alone, the pair is the one the
// request selected.
struct FileDialogAnswer {
    FileDialogAnswer(QString path = {}, int filterIndex = 0) : path(std::move(path)), filterIndex(filterIndex) {}
    QString path;
    int filterIndex;
};

using FileDialogResponder = std::function<FileDialogAnswer(const FileDialogRequest&)>;

// Shows the dialog; returns the chosen path, or "" when cancelled. Where several files were
// chosen (severalFiles), it returns their folder, then each file's name, separated by NUL
// characters.
QString RunFileDialog(const FileDialogRequest& request);
// The same, with the filter pair the path was chosen under.
FileDialogAnswer AskFileDialog(const FileDialogRequest& request);
// The files an open dialog's answer names, each as the dialog gave it: the one path, or each of
// several names taken in the folder that comes before them (never in the process's working folder).
QStringList ChosenFiles(const QString& answer);
void SetFileDialogResponder(FileDialogResponder responder);

// Turns a "description|patterns|description|patterns" filter (NUL works as a separator too)
// into Qt name filters such as "VUVAR code (*.bas *.bak)", which the dialog shows by their
// descriptions alone. Patterns match without regard to case; a pattern in brackets counts as the
// bare pattern, and "*.*" as every file ("*").
QStringList QtNameFilters(const QString& filter);

} // namespace qm
