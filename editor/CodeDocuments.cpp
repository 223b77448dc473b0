#include "editor/CodeDocuments.h"

#include "core/CodeFiles.h"
#include "core/FileHelpers.h"
#include "core/Settings.h"
#include "editor/CodeDocument.h"
#include "platform/MsgBox.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <utility>

namespace qm {

namespace {
// Whether `path` is the document's own file: the same device and inode where both exist (through
// links and the file's other names), the same clean absolute path otherwise.
bool Holds(const CodeDocument& document, const QString& path)
{
    return document.HasFile() && SameFile(path, document.FilePath());
}
} // namespace

// What a write does to the document besides writing its text.
struct CodeDocuments::Effect {
    bool markSaved = true;   // the text counts as saved
    bool takesFile = false;  // the file written is the document's own from now on
    bool runCopy = false;    // the program put where the interpreter runs it: asks nothing, and the
                             // text put there is no one's saved text
};

CodeDocuments::CodeDocuments(QObject* parent) : QObject(parent), currentFolder(QDir::currentPath()) {}

void CodeDocuments::Add(CodeDocument& document)
{
    open.removeIf([](const QPointer<CodeDocument>& gone) { return gone.isNull(); });
    open.append(&document);
}

bool CodeDocuments::AgreesToWrite(const CodeDocument& document, const QString& path, const QByteArray& appended) const
{
    if (!Holds(document, path))
        return true;  // a name the user chose, or a copy beside the file
    // Another window that holds the file as it stands, the text it last saw there.
    const auto holdsAsSeen = [&](const QPointer<CodeDocument>& other) {
        return other && other != &document && Holds(*other, path) && other->File().seen && !other->ChangedOnDisk();
    };
    QString question;
    if (document.ChangedOnDisk()) {
        question = "\r\nhas been changed by another program since it was opened or saved here.";
    } else if (document.File().otherWindowWrote) {
        question = "\r\nhas been saved from another window since it was opened or saved here.";
    } else if (!document.File().seen && std::ranges::any_of(open, holdsAsSeen)) {
        // The document took the file's name without its text (an unsaved program that was run),
        // while another window holds that file: asked where that window's text is another.
        const QByteArray bytes = document.FileBytes(appended);
        if (std::ranges::any_of(open, [&](const QPointer<CodeDocument>& other) {
                return holdsAsSeen(other) && CodeFileBytes(other->Text()) != bytes;
            }))
            question = "\r\nis open in another window with other text.";
    }
    if (question.isEmpty())
        return true;
    return MsgBox("The file\r\n" + QDir::toNativeSeparators(path) + question + "\r\n\r\nSave over it anyway?",
                  vbYesNo | vbExclamation, "File Changed on Disk") == vbYes;
}

bool CodeDocuments::Write(CodeDocument& document, const QString& path, const Effect& effect, const QByteArray& appended)
{
    // Windows that follow the file take this text only from a writer that replaces the text they
    // show: one that knew the file as it stood, or wrote a name the user chose. A write over a
    // text the writer never saw (another program's, another window's) leaves theirs kept.
    const bool writerReplaces = !Holds(document, path) || (document.File().seen && !document.ChangedOnDisk());
    if (!effect.runCopy && !AgreesToWrite(document, path, appended))
        return false;
    const FileResult<QByteArray> written = document.Write(path, appended);
    if (!written) {
        MsgBox(written.error(), vbCritical, "Error Saving File");
        return false;
    }
    if (effect.markSaved)
        document.MarkSaved();
    if (effect.takesFile)
        document.SetFilePath(path);
    // Every document of the file, the writer's included, knows the file as it now stands, so none
    // takes this write for another program's. Another window whose text is what was written
    // counts as saved. Past a save, a window the user left untouched takes the written text where
    // the writer replaced the text it shows; any other keeps its text, counted as changed, and is
    // asked before its next write over the file, which names the other window. A run copy leaves
    // every other window's text kept, counted as changed where it is not what the copy holds.
    const DiskStamp now = DiskStamp::Of(path);
    if (Holds(document, path))
        document.KnowsFileAs(now, !effect.runCopy || document.File().seen);
    for (CodeDocument* other : std::as_const(open)) {
        if (!other || other == &document || !Holds(*other, path))
            continue;
        if (CodeFileBytes(other->Text()) == *written) {
            other->MarkSaved();
            other->KnowsFileAs(now);
        } else if (effect.runCopy) {
            other->KnowsFileAs(now, other->File().seen);
            other->DeclineChange(now);
        } else if (writerReplaces && !other->IsModified()) {
            other->TakeWritten(*written, now);
        } else {
            other->KeepOverOtherWindow(now);
        }
    }
    return true;
}

void CodeDocuments::CheckDiskChanges(const CodeDocument& active)
{
    QList<CodeDocument*> documents;
    for (const QPointer<CodeDocument>& document : std::as_const(open))
        if (document)
            documents.append(document);
    diskChanges.Check(documents, active);
}

bool CodeDocuments::SavesInSaveAll(const CodeDocument& document) const
{
    if (!document.HasFile() || document.IsModified())
        return true;
    // Untouched: its file is written from a window of it the user changed, or else from the first.
    const qsizetype at = open.indexOf(&document);
    for (qsizetype i = 0; i < open.size(); ++i) {
        const CodeDocument* other = open[i];
        if (other && other != &document && Holds(*other, document.FilePath()) && (other->IsModified() || i < at))
            return false;
    }
    return true;
}

void CodeDocuments::Saved(const QString& path)
{
    emit statusText("File saved as " + path);
    recent.Add(path);
    SetLastFolder(currentFolder);
}

bool CodeDocuments::SaveTo(CodeDocument& document, const QString& path)
{
    // The caption, status line, recent files and last folder follow only a good write.
    if (!Write(document, path, {.markSaved = true, .takesFile = true, .runCopy = false}))
        return false;
    Saved(path);
    return true;
}

bool CodeDocuments::Save(CodeDocument& document)
{
    return SaveTo(document, document.FilePath());
}

bool CodeDocuments::SaveAs(CodeDocument& document, const QString& path)
{
    currentFolder = QFileInfo(path).absolutePath();
    return SaveTo(document, path);
}

bool CodeDocuments::SaveCopy(CodeDocument& document, const QString& path)
{
    return Write(document, path, {.markSaved = true, .takesFile = false, .runCopy = false});
}

bool CodeDocuments::SaveRunCopy(CodeDocument& document, const QString& path, const QByteArray& includes)
{
    // An older run copy left from before must not be run when this one could not be written.
    return Write(document, path, {.markSaved = false, .takesFile = false, .runCopy = true}, includes) &&
           QFileInfo(path).isFile();
}

void CodeDocuments::SaveProject(CodeDocument& document, const QString& path, const FileResult<QByteArray>& includes)
{
    // The project goes to a file of its own: writing it over the document's source would append
    // the include files to the source itself.
    if (Holds(document, path)) {
        MsgBox("A project cannot be saved over its own source file. Please choose another name.", vbExclamation,
               "Saving Project");
        return;
    }
    currentFolder = QFileInfo(path).absolutePath();
    // The document stands for the project file from then on, and stays changed.
    if (!includes || !Write(document, path, {.markSaved = false, .takesFile = true, .runCopy = false}, *includes) ||
        !QFileInfo(path).isFile()) {
        MsgBox("Error saving project.", vbCritical);
        return;
    }
    if (includes->isEmpty())
        MsgBox("There were no 'include' files to add to this file. The file was saved as \r\n\r\n" + path,
               vbInformation);
    Saved(path);
}

void CodeDocuments::Load()
{
    recent.Load();
    SetLastFolder(StoredSetting("LastDir", "app.path"));
    if (QFileInfo(lastFolder).isDir())
        currentFolder = QDir::cleanPath(lastFolder);  // as the folder's own path, without "/" at its end
}

void CodeDocuments::StoreLastFolder() const
{
    StoreSetting("LastDir", lastFolder);
}

} // namespace qm
