#pragma once
// A code window's document: the editing component's document, which it makes and holds a reference
// to, holding the bytes exactly as read (code page 0, CR LF); the file it belongs to and how that
// file stood on disk; its load and save; and the undo step that stands for a loaded text. It lives
// without a window: it is loaded, changed and saved before any view shows it. The code-window
// manager makes it, asks its close questions and hands it to the code window (frmDocument) that
// shows it, which takes its views from it.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

#include "core/DiskStamp.h"
#include "editor/DocumentPreload.h"
#include "platform/FileResult.h"

class QWidget;
class QsciScintilla;

namespace qm {

class CodeDocument : public QObject {
    Q_OBJECT
public:
    // An empty document with the options of the code windows, counted as saved.
    explicit CodeDocument(QObject* parent = nullptr);
    ~CodeDocument() override;

    // A new view of the document, a child of `parent`, for the window that shows it, set up by
    // `setUp` before it takes the document: what walks the whole text as it is set (a lexer colours
    // it all) then finds none. While it lasts, the first view made is the one through which the
    // document is read and changed.
    QsciScintilla* NewView(QWidget* parent, const std::function<void(QsciScintilla* view)>& setUp = {});
    // The editing component's document; the document holds a reference of its own to it.
    void* Handle() const { return own.Document(); }

    // The file the document is saved to; empty while it has none, when a save asks the user for a name.
    const QString& FilePath() const { return filePath; }
    bool HasFile() const { return !filePath.isEmpty(); }
    // What its window shows as the caption: the file's path, or the name of a document without a
    // file ("Document 3" as its window is made, "untitled.bas" for a new or generated program).
    const QString& Caption() const { return HasFile() ? filePath : untitledName; }
    // The document's file is `path` from now on. Another file than the one it knew is known as it
    // stands now, its text unseen.
    void SetFilePath(const QString& path);
    // The document has no file, and is called `name`.
    void SetUntitled(const QString& name = QStringLiteral("untitled.bas"));

    // The bytes, exactly as held.
    QByteArray Text() const;
    // Whether the text differs from its file's: changed since the last load or save, or kept
    // through a change of the file (FileState::kept).
    bool IsModified() const;
    // The text as it stands is the saved one.
    void MarkSaved();

    // Puts the code file `path` in place of the text, counted as saved: the document `readAhead`
    // read of that file when it holds one and the file still stands as it was read, otherwise the
    // file read afresh (a regular file of a size a code window opens). The path stays as it is.
    // loaded() follows a good load.
    FileResult<> Load(const QString& path, DocumentPreload* readAhead = nullptr);
    // The text as a code file, followed by `appended` and a line end where there is any.
    QByteArray FileBytes(const QByteArray& appended = {}) const;
    // Writes the text to `path` as a code file, followed by `appended` and a line end where there
    // is any (a program's include files), in one write; gives the bytes written. The document
    // itself does not change: what the write makes of it is for the open documents' owner
    // (CodeDocuments), through which every write of a document goes. Bytes too many for a code
    // window to open again are refused before anything is written.
    FileResult<QByteArray> Write(const QString& path, const QByteArray& appended = {}) const;
    // How the document stands to its file: the file as the document last knew it, whether the
    // document has seen that file's text (loaded it, wrote it or took it over), and whether the
    // text is kept apart from it (the user declined a reload, or another window wrote other text).
    struct FileState {
        QString path;           // the file this knowledge is about
        DiskStamp known;        // that file as the document last knew it
        DiskStamp declined;     // a later version of it the document is not to be offered again
        bool seen = false;      // the document loaded or wrote that file, or took its text over
        bool kept = false;      // the text is not the file's, however unchanged since the last save
        bool otherWindowWrote = false;  // another window of the program wrote that file over this text
    };
    const FileState& File() const { return file; }

    // The document's own file now stands as `now`, holding what the document last wrote or took;
    // `sawText`: the document's text is that file's or made from it (not a run copy put there).
    void KnowsFileAs(const DiskStamp& now, bool sawText = true);
    // The document's own file was written with `bytes` from another window, standing as `now`
    // afterwards: the document takes that text in place of its own, counted as saved.
    void TakeWritten(const QByteArray& bytes, const DiskStamp& now);
    // The document's own file was written with other text from another window, standing as `now`
    // afterwards: the document keeps its text, counted as changed, and knows the file as that
    // window's, not as another program's change.
    void KeepOverOtherWindow(const DiskStamp& now);

    // True when the document's file now stands otherwise than the document last knew it: another
    // program or window wrote it since, or made it where there was none.
    bool ChangedOnDisk() const;
    // How the document's file now stands, when it changed since the document loaded or saved it
    // and the user has not declined to reload it as it stands; nothing otherwise.
    std::optional<DiskStamp> UnseenChange() const;
    // The document keeps its text through the file standing as `now` (the user declined to reload
    // it, or another window wrote other text there): the text no longer is the file's, and that
    // version is not offered for reloading.
    void DeclineChange(const DiskStamp& now);

    // What the document keeps for both views, not each view: bytes as they are, CR LF line ends,
    // blanks for tabs, the tab width of the options, the word characters.
    void ApplyOptions();

    // A file's text as a load puts it in, a read-only document's too: the undo history is
    // emptied first, so the first Undo after it takes the text out again.
    void LoadText(const QByteArray& text);

    // Puts `text` in at the caret of the view the document is changed through, the caret after it.
    void AddText(const QByteArray& text);
    // Puts `text` in place of the bytes from `from` to `to`, as one edit; gives where what was put
    // in ends (`from` where a read-only document took nothing).
    long Replace(long from, long to, const QByteArray& text);
    // Empties the text, as one edit that Undo takes back.
    void ClearAll();
    // The Edit menu's changes of the text, made in the view the document is changed through:
    // Undo and Redo, and Cut, Paste and Delete at its selection.
    enum class MenuEdit { Undo, Redo, Cut, Paste, Delete };
    void Edit(MenuEdit edit);
    // Whether the text can be changed: a library opened for reading cannot.
    void SetReadOnly(bool readOnly);

    // Writes the update comment `comment`, dated `date`, below the program's include lines.
    void AddUpdateComment(const QString& date, const QString& comment);
    // Whether an update comment was written into the document.
    bool HasUpdateComment() const { return updateCommented; }

signals:
    // The caption changed: the document got another file, or none.
    void captionChanged(const QString& caption);
    // A load has put a file's text in.
    void loaded();

private:
    // The view the editing component reaches the document through: the first view made while it
    // lasts, otherwise the hidden view, which then shows the document until another needs it.
    QsciScintillaBase& View() const;
    // The hidden view stops showing the document, if it does.
    void LeaveHiddenView() const;
    // The views show `taken`, a document of the editing component that no view showed yet, in
    // place of the document's own; its text comes in as a loaded file's text, unrecorded: a step
    // of the document's own stands for it in the undo history.
    void TakeOver(LoadedDocument taken);
    // Whether the document's file, standing as `now`, is not as the document last knew it.
    bool ChangedSince(const DiskStamp& now) const;
    // The stand-in step was undone or redone: its undo and redo take the text out and put it back.
    void LoadedTextUndoneOrRedone(int modificationType, int token);
    // A new text: no earlier load's text is taken out or waiting to go back.
    void ForgetLoadedText();
    void SyncLoadedText();

    LoadedDocument own;
    QList<QPointer<QsciScintilla>> views;
    QString filePath;
    QString untitledName;  // the caption while the document has no file
    FileState file;
    bool loadedTextWanted = true;  // the undo history stands past the taken-over text's step
    bool loadedTextOut = false;    // that text is taken out of the document, into loadedTextTaken
    QByteArray loadedTextTaken;
    bool updateCommented = false;
};

} // namespace qm
