// The main window's file commands on code windows.
#include "mainwindow/FileCommands.h"

#include "mainwindow/IFrame.h"

#include "core/CodeFiles.h"
#include "core/Ansi.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/Options.h"
#include "core/ToolWindows.h"
#include "editor/CodeWindows.h"
#include "editor/DocumentFiles.h"
#include "editor/frmDocument.h"
#include "platform/FileDialog.h"
#include "platform/MsgBox.h"

#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <algorithm>

namespace qm {

namespace {
const QString kSaveAsFilter = QStringLiteral("VUVAR code (*.bas),(*.bak)|*.bas;*.bak|All Files (*.*)| *.*");

void NoCodeWindow()
{
    MsgBox("No code window is active!", vbCritical);
}
} // namespace

FileCommands::FileCommands(IFrame& frame) : QObject(frame.Window()), frame(frame)
{
    setObjectName("FileCommands");
}

void FileCommands::mnuFileNew_Click()
{
    frame.Windows().Open(QString(), CurrentOptions.AddComments ? ToAnsi(GetComments()) : QByteArray());
}

void FileCommands::mnuFileOpenCode_Click()
{
    // A choice of several files names none and opens nothing.
    const QString path = ChosenFile(ShowOpenDialog("VUVAR Code (*.bas)(*.eva)(*.bak)|*.BAS;*.EVA;*.BAK",
                                                   frame.CurrentFolder(), true, false, "BAS"));
    if (path.isEmpty())
        return;
    static_cast<void>(frame.Windows().OpenFile(path, OpenOrigin::Menu));  // it reports its own failure
}

void FileCommands::mnuFileMRU_Click(int index)
{
    const QString path = frame.Windows().Documents().Recent().At(index - 1);
    if (!QFileInfo(path).isFile()) {
        MsgBox("Cannot find " + path);
        return;
    }
    static_cast<void>(frame.Windows().OpenFile(path, OpenOrigin::RecentList));  // it reports its own failure
}

void FileCommands::mnuFileExit_Click()
{
    frame.Window()->close();
}

void FileCommands::mnuFileClose_Click()
{
    if (!frame.ActiveForm())
        return;
    if (!frame.ActiveDocument()) {
        NoCodeWindow();
        return;
    }
    frame.ActiveDocument()->close();
}

bool FileCommands::SaveAs(frmDocument* doc, const QString& title, const QString& filter, const QString& initialDir)
{
    const ToolCommand saving(doc);
    const QString path = RunFileDialog(SaveFileRequest(title, filter, initialDir));
    // A window closed under its dialog writes nothing.
    return !path.isEmpty() && !saving.ToolClosed() && frame.Windows().Documents().SaveAs(doc->Document(), path);
}

void FileCommands::mnuFileSave_Click()
{
    frmDocument* doc = frame.ActiveDocument();
    if (!doc) {
        NoCodeWindow();
        return;
    }
    if (!doc->Document().HasFile())
        SaveAs(doc, "Save", "VUVAR code (*.bas)(*.bak)|*.bas;*.bak", QString());
    else
        frame.Windows().Documents().Save(doc->Document());
}

void FileCommands::mnuFileSaveAs_Click()
{
    frmDocument* doc = frame.ActiveDocument();
    if (!doc) {
        NoCodeWindow();
        return;
    }
    SaveAs(doc, "Save As", kSaveAsFilter, frame.CurrentFolder());
}

void FileCommands::mnuFileInsert_Click()
{
    frmDocument* doc = frame.ActiveDocument();
    if (!doc)
        return;
    const QString path =
        RunFileDialog(OpenFileRequest("Open", "VUVAR code |*.bas;*.bak;*.rtf;", frame.CurrentFolder()));
    if (path.isEmpty())
        return;
    const FileResult<QByteArray> read =
        ReadAFile(path, [](const QString&) { MsgBox("Error inserting file.", vbCritical); });
    if (!read)
        return;
    const QByteArray& bytes = *read;
    // Lines end at CR LF or a lone CR; each goes in with CR LF, the last one too.
    QByteArray text;
    text.reserve(bytes.size() + 2);
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype cr = bytes.indexOf('\r', start);
        if (cr < 0)
            cr = bytes.size();
        text += bytes.mid(start, cr - start) + "\r\n";
        start = cr + ((cr + 1 < bytes.size() && bytes[cr + 1] == '\n') ? 2 : 1);
    }
    doc->Document().AddText(text);
}

void FileCommands::mnuFileCloseAll_Click()
{
    // Every code window and the design surface in the order they were opened; one that stays
    // open (the designer's Cancel, work that could not be saved) leaves the others to close.
    for (QMdiSubWindow* child : frame.WindowArea().subWindowList(QMdiArea::CreationOrder))
        if (qobject_cast<frmDocument*>(child) || child == frame.DesignSurface())
            child->close();
}

FileCommands::SaveAllStep FileCommands::SaveDocument(frmDocument* doc)
{
    QString path = doc->Document().FilePath();
    if (!doc->Document().HasFile() || !QFileInfo(path).isFile()) {
        const ToolCommand saving(doc);
        path = RunFileDialog(SaveFileRequest("Save As", kSaveAsFilter, frame.CurrentFolder()));
        if (path.isEmpty() || saving.ToolClosed())
            return SaveAllStep::Skipped;
    }
    return frame.Windows().Documents().SaveCopy(doc->Document(), path) ? SaveAllStep::Written
                                                                       : SaveAllStep::NotWritten;
}

void FileCommands::mnuFileSaveAll_Click()
{
    // A window whose write failed or was refused has been told as it happened; after one, the end
    // does not tell of all saved, nor where a later write left a window's text in no file (two
    // windows of one file with changes of their own).
    CodeDocuments& documents = frame.Windows().Documents();
    bool allWritten = true;
    QList<QPointer<frmDocument>> inTheirFiles;  // the windows whose text should now be their file's
    for (QMdiSubWindow* child : frame.WindowArea().subWindowList()) {
        auto* doc = qobject_cast<frmDocument*>(child);
        if (!doc)
            continue;
        if (!documents.SavesInSaveAll(doc->Document())) {
            inTheirFiles.append(doc);
            continue;
        }
        switch (SaveDocument(doc)) {
        case SaveAllStep::Written: inTheirFiles.append(doc); break;
        case SaveAllStep::Skipped: break;
        case SaveAllStep::NotWritten: allWritten = false; break;
        }
    }
    const auto unsaved = [](const QPointer<frmDocument>& doc) { return doc && doc->IsModified(); };
    if (allWritten && std::ranges::none_of(inTheirFiles, unsaved))
        MsgBox("Documents saved to disk.", vbInformation, "Okay");
}

void FileCommands::mnuFileProject_Click()
{
    frmDocument* doc = frame.ActiveDocument();
    if (!doc) {
        NoCodeWindow();
        return;
    }
    if (MsgBox("This action will save the main source code file with all 'include' files appended to the end of "
               "it. It will not alter the main source code file nor the included files. Be sure that all "
               "'include' files have been saved to disk if you have made any changes.\r\n\r\nDo you want to "
               "continue this Save operation?",
               vbQuestion | vbYesNo, "Saving Project") != vbYes)
        return;
    const QString path = RunFileDialog(SaveFileRequest("Save As", kSaveAsFilter, frame.CurrentFolder()));
    if (path.isEmpty())
        return;
    frame.Windows().Documents().SaveProject(doc->Document(), path,
                                            frame.CheckIncludes(QFileInfo(path).absolutePath() + '/', path));
}

void FileCommands::OpenLibrary(const QString& fileName, const QString& missing)
{
    const QString path = DataFolder + '/' + fileName;
    if (!QFileInfo(path).isFile()) {
        MsgBox(missing, vbCritical);
        return;
    }
    // A file that does not load has been reported, and no window is left.
    if (const FileResult<frmDocument*> doc = frame.Windows().OpenFile(path, OpenOrigin::Library))
        (*doc)->Document().SetReadOnly(true);
}

void FileCommands::mnuWrapper_Click()
{
    OpenLibrary("wrapper32.bas", "Wrapper32.bas not found!");
}

void FileCommands::mnuToolPrinter_Click()
{
    OpenLibrary("printer32.bas", "Printer32.bas not found!");
}

void FileCommands::mnuToolSnippet_Click()
{
    CheckSnippetFiles();
    const QString path = SnippetLibraryPath();
    if (path.isEmpty()) {
        MsgBox(QDir::toNativeSeparators(DataFolder + "/Snippets.bas") + " not found!", vbCritical);
        return;
    }
    static_cast<void>(frame.Windows().OpenFile(path, OpenOrigin::Library));  // it reports its own failure
}

} // namespace qm
