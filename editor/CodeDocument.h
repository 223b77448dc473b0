#pragma once
// A code window's document: the bytes both of the window's views show, held exactly as read (code
// page 0, CR LF), the file's stamp on disk, the undo step that stands for a loaded text, and the
// questions asked before the document goes. The code window (frmDocument) owns it and its views.
#include <QByteArray>
#include <QObject>
#include <functional>

#include "core/DiskStamp.h"

class QsciScintilla;

namespace qm {

class CodeDocument : public QObject {
public:
    // `editor`: the view through which the document is read and changed (the window's main view;
    // the other view shows the same document).
    CodeDocument(QsciScintilla* editor, QObject* parent);

    // The bytes, exactly as held.
    QByteArray Text() const;
    bool IsModified() const;
    // The text as it stands is the saved one.
    void MarkSaved();

    // The file as it stood on disk when the document was last loaded or saved.
    DiskStamp diskStamp;
    // A changed version of the file that the user chose not to reload.
    DiskStamp declinedStamp;

    // What the document keeps for both views, not each view: bytes as they are, CR LF line ends,
    // blanks for tabs, the tab width of the options, the word characters.
    void ApplyOptions();

    // A file's text as a load puts it in: the undo history is emptied first, so the first Undo
    // after it takes the text out again.
    void LoadText(const QByteArray& text);
    // The same for a text that came in with a document of the editing component the views have
    // just taken over, unrecorded: a step of the document's own stands for it in the undo history.
    void TakeOverText();

    // The questions before the document of the window captioned `caption` goes: the update comment,
    // then whether to save it, by `save`, to its file or to one the user names. False when the
    // user asked for the work to be kept and it was not written: the window stays open.
    bool AgreesToClose(const QString& caption, const std::function<bool(const QString& path)>& save);
    // Asks for an update comment and writes it, dated, below the program's include lines.
    void DoUpdateSave();

private:
    // The stand-in step was undone or redone: its undo and redo take the text out and put it back.
    void LoadedTextUndoneOrRedone(int modificationType, int token);
    // A new text: no earlier load's text is taken out or waiting to go back.
    void ForgetLoadedText();
    void SyncLoadedText();

    QsciScintilla* editor;
    bool loadedTextWanted = true;  // the undo history stands past the taken-over text's step
    bool loadedTextOut = false;    // that text is taken out of the document, into loadedTextTaken
    QByteArray loadedTextTaken;
};

} // namespace qm
