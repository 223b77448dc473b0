// The main window's file commands on code windows.
#include "mainwindow/frmMain.h"

#include "core/CodeFiles.h"
#include "core/DocWindows.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/RecentFiles.h"
#include "editor/frmDocument.h"
#include "platform/FileDialog.h"
#include "platform/MsgBox.h"

#include <QDir>
#include <QFileInfo>
#include <QMdiSubWindow>

namespace qm {

namespace {
const QString kUntitled = QStringLiteral("untitled.bas");
const QString kSaveAsFilter = QStringLiteral("VUVAR code (*.bas),(*.bak)|*.bas;*.bak|All Files (*.*)| *.*");

void NoCodeWindow()
{
    MsgBox("No code window is active!", vbCritical);
}
} // namespace

void frmMain::mnuFileNew_Click()
{
    LoadNewDoc();
    if (!ActiveDocument())
        return;
    if (AddComments)
        PutCodeInEditor(kUntitled, GetComments());
    ActiveDocument()->setCaption(kUntitled);
}

void frmMain::mnuFileOpenCode_Click()
{
    const auto chosen = ShowOpenDialog("VUVAR Code (*.bas)(*.eva)(*.bak)|*.BAS;*.EVA;*.BAK", QDir::currentPath(),
                                       true, false, "BAS");
    if (!chosen || chosen->isEmpty())
        return;
    const QString path = chosen->left(chosen->size() - 1);
    if (!QFileInfo(path).isFile())
        return;
    LoadNewDoc();
    if (!ActiveDocument() || !LoadAFile(path))
        return;
    ActiveDocument()->setCaption(path);
    LastDir = QFileInfo(path).absolutePath() + '/';
    AddRecentFile(path);
    ShowOpenedStatus(path);
}

void frmMain::mnuFileMRU_Click(int index)
{
    const QString path = RecentFiles[index - 1];
    if (!QFileInfo(path).isFile()) {
        MsgBox("Cannot find " + path);
        return;
    }
    LoadNewDoc();
    if (!ActiveDocument() || !LoadAFile(path))
        return;
    ActiveDocument()->setCaption(path);
    ShowOpenedStatus(path);
    AddRecentFile(path);
}

void frmMain::mnuFileClose_Click()
{
    if (!ActiveForm())
        return;
    if (!ActiveDocument()) {
        NoCodeWindow();
        return;
    }
    ActiveDocument()->close();
}

bool frmMain::SaveAs(frmDocument* doc, const QString& title, const QString& filter, const QString& initialDir)
{
    FileDialogRequest r;
    r.kind = FileDialogRequest::Save;
    r.title = title;
    r.filter = filter;
    r.initialDir = initialDir;
    r.overwritePrompt = true;
    const QString path = RunFileDialog(r);
    if (path.isEmpty())
        return false;
    QDir::setCurrent(QFileInfo(path).absolutePath());
    return SaveDocumentAs(doc, path);
}

bool frmMain::SaveDocumentAs(frmDocument* doc, const QString& path)
{
    // The caption, status line, recent files and last folder follow only a good write.
    if (!SaveAFile(path, true, doc))
        return false;
    doc->setCaption(path);
    SetStatusText("File saved as " + path);
    AddRecentFile(path);
    LastDir = QDir::currentPath();
    return true;
}

void frmMain::mnuFileSave_Click()
{
    frmDocument* doc = ActiveDocument();
    if (!doc) {
        NoCodeWindow();
        return;
    }
    if (doc->Caption().compare(kUntitled, Qt::CaseInsensitive) == 0)
        SaveAs(doc, "Save", "VUVAR code (*.bas)(*.bak)|*.bas;*.bak", QString());
    else
        SaveDocumentAs(doc, doc->Caption());
}

void frmMain::mnuFileSaveAs_Click()
{
    frmDocument* doc = ActiveDocument();
    if (!doc) {
        NoCodeWindow();
        return;
    }
    SaveAs(doc, "Save As", kSaveAsFilter, QDir::currentPath());
}

} // namespace qm
