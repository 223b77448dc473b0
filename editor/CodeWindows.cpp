/*
 * Makes code windows around documents and places them, with the designer's windows, in the window
 * area. Show registers each document with the shared document set before the window is added, so
 * writes from other windows reach it. Show also ties the window's close signals to the
 * asking-to-close flag. Every activation goes through ChildActivated, which deactivates the
 * previous code window, focuses the new one and then checks disk changes for all open documents.
 * The slot list holds guarded pointers, so a closed window drops out of All without being removed.
 */
#include "editor/CodeWindows.h"

#include "editor/DocumentFiles.h"
#include "editor/DocumentPreload.h"
#include "editor/frmDocument.h"
#include "platform/MsgBox.h"

#include <QAction>
#include <QFileInfo>
#include <QMdiArea>
#include <algorithm>

namespace qm {

CodeWindows::CodeWindows(QMdiArea* area, QObject* parent) : QObject(parent), area(area)
{
    // Two null slots come first, so the first Open numbers its window 2; All skips them because
    // they are null.
    ResetSlots();
    connect(&documents, &CodeDocuments::statusText, this, &CodeWindows::statusText);
    connect(area, &QMdiArea::subWindowActivated, this, &CodeWindows::ChildActivated);
}

CodeWindows::~CodeWindows() = default;

void CodeWindows::ResetSlots()
{
    windows.clear();
    windows.resize(2);
}

frmDocument* CodeWindows::Open()
{
    auto document = std::make_unique<CodeDocument>();
    // The number is the slot count before Show appends: with the two empty slots and three windows
    // already made, this one is "Document 5".
    document->SetUntitled(QStringLiteral("Document %1").arg(windows.size()));
    return Show(std::move(document));
}

frmDocument* CodeWindows::Show(std::unique_ptr<CodeDocument> document)
{
    auto* doc = new frmDocument(std::move(document), *this);
    // This registration comes before AddChild because activation there runs CheckDiskChanges,
    // which should already see this document.
    documents.Add(doc->Document());
    connect(doc, &frmDocument::queryUnload, this, [this] { SetAskingToClose(true); });
    connect(doc, &frmDocument::unloadCancelled, this, [this] { SetAskingToClose(false); });
    // Both a cancelled and a finished unload clear the flag, and each change re-sends
    // commandStateChanged.
    connect(doc, &frmDocument::unloaded, this, [this] { SetAskingToClose(false); });
    windows.append(doc);
    AddChild(doc);
    return doc;
}

frmDocument* CodeWindows::Open(const QString& path, const QByteArray& text)
{
    auto document = std::make_unique<CodeDocument>();
    if (path.isEmpty())
        document->SetUntitled();
    else
        document->SetFilePath(path);
    document->LoadText(text);
    frmDocument* doc = Show(std::move(document));
    doc->FillBranchBox();
    return doc;
}

FileResult<frmDocument*> CodeWindows::OpenFile(const QString& path, OpenOrigin origin)
{
    using enum OpenOrigin;
    auto document = std::make_unique<CodeDocument>();
    const LoadReport report = origin == Drop ? LoadReport([&path](const QString&) {
        MsgBox("Cannot load file " + path + ".  It doesn't appear to be a source code or text file.");
    })
                                             : ReportLoadError;
    // The load runs before any window exists, so a failed load returns with no window and no entry
    // in the slots.
    if (const FileResult<> loaded = LoadAFile(path, *document, readAhead.get(), report); !loaded)
        return FileFailure{loaded.error()};
    const QFileInfo file(path);
    // The other origins keep `path` as given, relative or not.
    const QString caption = origin == CommandLine || origin == HandOver ? file.absoluteFilePath() : path;
    document->SetFilePath(caption);
    frmDocument* doc = Show(std::move(document));
    doc->ShowLoadedText();
    if (origin == Menu)
        documents.SetCurrentFolder(file.absolutePath());  // where the next open dialog starts
    // A root folder's absolute path already ends in "/", so it gets no second one.
    if (origin == Menu || origin == Explorer)  // the folder as a directory lookup gives it, "/" at its end
        documents.SetLastFolder(file.absolutePath().endsWith('/') ? file.absolutePath() : file.absolutePath() + '/');
    // StartUp and Library leave the recent list as it was.
    if (origin != StartUp && origin != Library)
        documents.Recent().Add(caption);
    if (origin != Library)
        emit statusText(FileOpenedText(caption));
    return doc;
}

void CodeWindows::SetReadAhead(std::unique_ptr<DocumentPreload> files)
{
    readAhead = std::move(files);
}

void CodeWindows::AddChild(QMdiSubWindow* child)
{
    // A window wider or taller than the area would be placed partly outside it, its left edge
    // (line numbers, bookmark buttons) hidden: it is made to fit before it is placed.
    if (area->isVisible())
        child->resize(child->size().boundedTo(area->viewport()->size()));
    // Ctrl+F4 is the frame's File > Exit. The toolkit gives it to each child's own Close as well,
    // and a key two actions share runs neither: the child's Close keeps its other key.
    for (QAction* action : child->actions()) {
        QList<QKeySequence> keys = action->shortcuts();
        if (keys.removeAll(QKeySequence(Qt::CTRL | Qt::Key_F4)))
            action->setShortcuts(keys);
    }
    area->addSubWindow(child);
    child->show();
    area->setActiveSubWindow(child);
    // When the area does activate the child, its subWindowActivated signal makes this same call.
    if (area->currentSubWindow() != child)  // not yet active while the frame is hidden
        ChildActivated(child);
}

QMdiSubWindow* CodeWindows::ActiveChild() const
{
    return area->currentSubWindow();
}

QList<QMdiSubWindow*> CodeWindows::ChildrenActiveFirst() const
{
    QList<QMdiSubWindow*> children = area->subWindowList(QMdiArea::ActivationHistoryOrder);
    // The area lists windows from the earliest activated to the latest, so reversing puts the
    // active one first.
    std::reverse(children.begin(), children.end());
    return children;
}

QMdiSubWindow* CodeWindows::Activated() const
{
    return lastActive;
}

frmDocument* CodeWindows::Active() const
{
    return qobject_cast<frmDocument*>(ActiveChild());
}

QList<frmDocument*> CodeWindows::All() const
{
    QList<frmDocument*> all;
    for (const QPointer<frmDocument>& doc : windows)
        if (doc)
            all.append(doc);
    return all;
}

void CodeWindows::SetAskingToClose(bool asking)
{
    askingToClose = asking;
    emit commandStateChanged();
}

void CodeWindows::ChildActivated(QMdiSubWindow* child)
{
    // A repeated activation of the same child neither refocuses it nor asks about disk changes
    // again.
    if (child == lastActive)
        return;
    // The cast gives null when the previous child was the designer or has been destroyed, so
    // nothing is deactivated then.
    if (auto* old = qobject_cast<frmDocument*>(lastActive.data()))
        old->Form_Deactivate();
    lastActive = child;
    emit commandStateChanged();
    if (auto* doc = qobject_cast<frmDocument*>(child)) {
        doc->Form_GotFocus();
        documents.CheckDiskChanges(doc->Document());
    }
    emit activeChanged(child);
}

void RefreshCodeWindows(const CodeWindows* windows)
{
    // A null manager leaves every window as it is.
    if (windows)
        for (frmDocument* doc : windows->All())
            doc->UpdateKeywords();
}

} // namespace qm
