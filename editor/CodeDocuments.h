#pragma once
// The open code documents and their files. Every write of a document goes through here, named by
// what it is for (Save, Save As, a copy, the run copy, the project): each asks before writing over
// a file that changed since the document knew it, reports a failure, and after a good write brings
// every open document of that file up to date with it. It asks about the files other programs
// changed as a window becomes active. It also keeps what the opens and saves move: the
// recent-files list, the last folder used and the current folder.
#include "core/RecentFiles.h"
#include "editor/DiskChanges.h"
#include "platform/FileResult.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

namespace qm {

class CodeDocument;

class CodeDocuments : public QObject {
    Q_OBJECT
public:
    // The current folder starts as the process's working folder.
    explicit CodeDocuments(QObject* parent = nullptr);

    // `document` is open: the writes of the others reach it for as long as it lives.
    void Add(CodeDocument& document);

    // File > Save of a document with a file: writes it to that file. After a good write the status
    // line says so, the file goes on top of the recent list and the current folder becomes the
    // last folder. False when it was not written (refused or failed).
    bool Save(CodeDocument& document);
    // Save As `path`, a name the user chose: its folder becomes the current folder, then the text
    // is written there and `path` becomes the document's file, followed by what Save does.
    bool SaveAs(CodeDocument& document, const QString& path);
    // Writes the text to `path`, which then counts as saved; the document's file stays as it was
    // (Save All, the save as a window closes).
    bool SaveCopy(CodeDocument& document, const QString& path);
    // The run copy: the program followed by `includes`, its include files' text, written to
    // `path`; the text counts as saved or changed as before. `path` is the document's own file only
    // where the run gave a document without a file the shared run file of unsaved code (RunFileFor).
    bool SaveRunCopy(CodeDocument& document, const QString& path, const QByteArray& includes);
    // Save Project to `path`, a name the user chose: the program followed by `includes` in one
    // write (an include file that could not be read writes nothing). The document's own source is
    // refused; otherwise the current folder moves to `path`'s folder, and a good write makes `path`
    // the document's file (its text stays changed) and does what Save does after it.
    void SaveProject(CodeDocument& document, const QString& path, const FileResult<QByteArray>& includes);

    // As the code window of `active` becomes active: asks about the open documents' files that
    // another program changed since (DiskChanges), each window about its own changes.
    void CheckDiskChanges(const CodeDocument& active);

    // Whether Save All writes `document`: it writes each file once, from a window of it the user
    // changed, or from its first window where none was changed. A window it passes over takes the
    // written text as any other window of the file does. Every window without a file is written.
    bool SavesInSaveAll(const CodeDocument& document) const;

    // Reads the recent-files list and the last folder from the settings store, as the main window
    // loads; the current folder moves to the last folder where that names an existing folder.
    void Load();

    // The recent-files list: files opened and saved go on top.
    RecentFileList& Recent() { return recent; }

    // The current folder: where the file dialogs start, which a chosen file's folder becomes, and
    // where a program started with no folder of its own runs; apart from the process's working
    // folder, which the program never changes.
    const QString& CurrentFolder() const { return currentFolder; }
    void SetCurrentFolder(const QString& folder) { currentFolder = folder; }

    // The last folder used, "LastDir" in the settings store ("app.path" until one is used): an
    // opened file's folder with "/" at its end, the current folder after a save. It goes into the
    // store only with the other settings (StoreLastFolder, from the frame's StoreFrameSettings), when
    // the program closes or the options are applied.
    const QString& LastFolder() const { return lastFolder; }
    void SetLastFolder(const QString& folder) { lastFolder = folder; }
    void StoreLastFolder() const;

signals:
    // Text for the main window's status line (a file saved).
    void statusText(const QString& text);

private:
    struct Effect;
    // Whether `document` may write its text, followed by `appended`, over `path`: asks first where
    // `path` is its own file and it changed since the document knew it (by another program, or
    // by another window's write over the document's own text), or where the document took that
    // name without its text while another window holds the file with other text. The text is made
    // into the file's bytes only for that comparison.
    bool AgreesToWrite(const CodeDocument& document, const QString& path, const QByteArray& appended) const;
    // Writes the document's text to `path`, followed by `appended`, and does `effect`; then every
    // open document of that file knows it as written (AgreesToWrite asked first). A No gives false
    // without a word, a failure is reported.
    bool Write(CodeDocument& document, const QString& path, const Effect& effect, const QByteArray& appended = {});
    // Writes the text to `path`, which becomes the document's file, then does what a good save does
    // (Saved); Save and Save As.
    bool SaveTo(CodeDocument& document, const QString& path);
    // After a good Save or Save As to `path`: the status line, the recent list, the last folder.
    void Saved(const QString& path);

    QList<QPointer<CodeDocument>> open;
    DiskChanges diskChanges;
    RecentFileList recent;
    QString currentFolder;
    QString lastFolder;
};

} // namespace qm
