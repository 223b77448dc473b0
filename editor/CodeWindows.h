#pragma once
// The code windows of the run, in the main window's window area: creates them in slots that are
// never reused (the first window takes number 2; slots 0 and 1 stay empty), hands back the
// window it made, and tells which child window is active. The main window hosts the windows and
// asks this manager; generators and File > New open their windows through it.
#include "editor/FindEngine.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVector>

class QMdiArea;
class QMdiSubWindow;

namespace qm {

class frmDocument;

class CodeWindows : public QObject {
    Q_OBJECT
public:
    explicit CodeWindows(QMdiArea* area, QObject* parent = nullptr);

    // A new code window, shown and active, captioned "Document " and its slot number.
    frmDocument* Open();
    // A new code window captioned `caption` holding `text` (generated code), caret at the top.
    frmDocument* Open(const QString& caption, const QByteArray& text);
    // Adds a child window of another kind (the designer), shown and active.
    void AddChild(QMdiSubWindow* child);

    QMdiSubWindow* ActiveChild() const;
    // Every child window in the order closing takes them: the active one first, then each in turn
    // as it would become active when the one before it closed.
    QList<QMdiSubWindow*> ChildrenActiveFirst() const;
    frmDocument* Active() const;
    QList<frmDocument*> All() const;
    // Every slot so far; a closed window's slot reads as null.
    const QVector<QPointer<frmDocument>>& Slots() const { return windows; }
    // Empties the slots (the main window's load).
    void ResetSlots();
    // Turns the commands on again for the active code window, as when it became active: windows
    // that closed beside it (before it refused to close) turned them off as they went.
    void ServeActive();
    // The searches in the code windows, with what they share over the run.
    FindEngine& Finder() { return finder; }

signals:
    // The active child changed (null: none).
    void activeChanged(QMdiSubWindow* child);
    // A code window asks for the document commands (file, edit, editor tools) on or off.
    void docCommandsEnabled(bool on);
    // A code window asks for the run commands (Run, Make TKN, Debug) on or off.
    void runCommandsEnabled(bool on);
    // A code window asks for the Edit menu on or off.
    void editMenuEnabled(bool on);

private:
    void ChildActivated(QMdiSubWindow* child);

    QMdiArea* area;
    QVector<QPointer<frmDocument>> windows;
    QPointer<QMdiSubWindow> lastActive;
    FindEngine finder;
};

// Sends the current colouring list to every open code window, in the order they were made.
void RefreshCodeWindows(const CodeWindows* windows);

} // namespace qm
