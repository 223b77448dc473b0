#include "editor/CodeDocuments.h"

#include "core/FileHelpers.h"
#include "core/Settings.h"
#include "editor/CodeDocument.h"
#include "platform/MsgBox.h"

#include <QDir>
#include <QFileInfo>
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
};

CodeDocuments::CodeDocuments(QObject* parent) : QObject(parent), currentFolder(QDir::currentPath()) {}

void CodeDocuments::Add(CodeDocument& document)
{
    open.removeIf([](const QPointer<CodeDocument>& gone) { return gone.isNull(); });
    open.append(&document);
}

bool CodeDocuments::Write(CodeDocument& document, const QString& path, const Effect& effect, const QByteArray& appended)
{
    if (Holds(document, path) && document.ChangedOnDisk()) {
        const int answer = MsgBox("The file\r\n" + QDir::toNativeSeparators(path)
                                      + "\r\nhas been changed by another program since it was opened or saved here."
                                        "\r\n\r\nSave over it anyway?",
                                  vbYesNo | vbExclamation, "File Changed on Disk");
        if (answer != vbYes)
            return false;
    }
    const FileResult<QByteArray> written = document.Write(path, appended);
    if (!written) {
        MsgBox(written.error(), vbCritical, "Error Saving File");
        return false;
    }
    if (effect.markSaved)
        document.MarkSaved();
    if (effect.takesFile)
        document.SetFilePath(path);
    // Every document of the file, the writer's included, takes the file as it now stands: none
    // takes this write for another program's, and another counts as saved only where its text is
    // what the file holds.
    if (Holds(document, path))
        document.WroteOwnFile();
    for (CodeDocument* other : std::as_const(open))
        if (other && other != &document && Holds(*other, path))
            other->OtherWrote(*written);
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
    if (!Write(document, path, {.takesFile = true}))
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
    return Write(document, path, {});
}

bool CodeDocuments::SaveRunCopy(CodeDocument& document, const QString& path, const QByteArray& includes)
{
    // An older run copy left from before must not be run when this one could not be written.
    return Write(document, path, {.markSaved = false}, includes) && QFileInfo(path).isFile();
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
    if (!includes || !Write(document, path, {.markSaved = false, .takesFile = true}, *includes) ||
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
