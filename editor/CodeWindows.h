#pragma once
// The code windows of the run, in the main window's window area: creates them in slots that are
// never reused (the first window takes number 2; slots 0 and 1 stay empty), opens files in them,
// hands back the window it made, tells which child window is active and when a code window asks
// its close questions, and as a code window becomes active asks once about every open file another
// program changed. The main window hosts the windows and asks this manager;
// generators and File > New open their windows through it.
#include "editor/CodeDocuments.h"
#include "editor/FindEngine.h"
#include "platform/FileResult.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVector>
#include <memory>

class QMdiArea;
class QMdiSubWindow;

namespace qm {

class CodeDocument;
class DocumentPreload;
class frmDocument;

// Where a code file being opened comes from; each origin has its own steps around the load.
enum class OpenOrigin {
    Menu,         // File > Open Code File: the file's folder becomes the current one and LastDir
    RecentList,   // a recent-files menu item
    CommandLine,  // a name on the command line, captioned with its full path
    HandOver,     // a name a second start handed over, as the command line
    Drop,         // dropped on the main window; a file that cannot be read is reported as no code
    Explorer,     // the code explorer's Open: the file's folder becomes LastDir
    StartUp,      // the last file, reopened as the program starts: the recent list stays as it is
    Library,      // a library of the data folder (snippets, API wrapper, printer): no recent list, no status text
};

class CodeWindows : public QObject {
    Q_OBJECT
public:
    explicit CodeWindows(QMdiArea* area, QObject* parent = nullptr);
    ~CodeWindows() override;

    // A new code window, shown and active, captioned "Document " and its slot number.
    frmDocument* Open();
    // A new code window holding `text` (generated code, a new program's comments), caret at the
    // top, whose document's file is `path`; an empty one gives a document without a file,
    // captioned "untitled.bas". The window shows once its document is complete.
    frmDocument* Open(const QString& path, const QByteArray& text);
    // Opens the code file `path` in a new code window, shown and active, as `origin` asks: the
    // size check, the load (taking the read-ahead's document when it holds the file), the caption,
    // and where the origin asks for them the current folder, the last folder, the recent-files
    // list and the file-opened status text. The same file opened twice gives two windows. The file is
    // loaded before a window is made: a failure has been reported to the user, and makes none.
    FileResult<frmDocument*> OpenFile(const QString& path, OpenOrigin origin);
    // The start-up's read-ahead of the command line's files, whose documents the opens take while
    // the manager holds it. A null one drops the one held: what it did not hand out goes, and its
    // reads have ended when this returns.
    void SetReadAhead(std::unique_ptr<DocumentPreload> files);
    // Adds a child window of another kind (the designer), shown and active.
    void AddChild(QMdiSubWindow* child);

    QMdiSubWindow* ActiveChild() const;
    // The child the area last activated; null while it has deactivated one without activating another.
    QMdiSubWindow* Activated() const;
    // A code window is asking its close questions.
    bool AskingToClose() const { return askingToClose; }
    // Every child window in the order closing takes them: the active one first, then each in turn
    // as it would become active when the one before it closed.
    QList<QMdiSubWindow*> ChildrenActiveFirst() const;
    frmDocument* Active() const;
    QList<frmDocument*> All() const;
    // Empties the slots (the main window's load).
    void ResetSlots();
    // The searches in the code windows, with what they share over the run.
    FindEngine& Finder() { return finder; }
    // The open documents' writes, the recent-files list and the folders the opens and saves move.
    CodeDocuments& Documents() { return documents; }

    // The questions before a code window's `document` goes (DocumentClose.cpp): the update
    // comment (once for a document), then whether to save it, to its file or to one the user
    // names, which a good write puts on the recent list. False when the user asked for the work
    // to be kept and it was not written: the window stays open.
    bool AgreesToClose(CodeDocument& document);
    // Asks for an update comment and writes it, dated, below the program's include lines.
    void DoUpdateSave(CodeDocument& document);

signals:
    // Text for the main window's status line (a file opened or saved).
    void statusText(const QString& text);
    // The active child changed (null: none).
    void activeChanged(QMdiSubWindow* child);
    // What the frame's commands follow changed: the child the area activated, or whether a code
    // window asks its close questions. Sent before the newly active code window takes the focus.
    void commandStateChanged();

private:
    // A new code window showing `document`, shown and active.
    frmDocument* Show(std::unique_ptr<CodeDocument> document);
    void ChildActivated(QMdiSubWindow* child);
    void SetAskingToClose(bool asking);

    QMdiArea* area;
    QVector<QPointer<frmDocument>> windows;
    QPointer<QMdiSubWindow> lastActive;
    bool askingToClose = false;
    FindEngine finder;
    CodeDocuments documents;
    std::unique_ptr<DocumentPreload> readAhead;
};

// Sends the current colouring list to every open code window, in the order they were made.
void RefreshCodeWindows(const CodeWindows* windows);

} // namespace qm
