// How a file's text goes into a code window, and how the first Undo after it takes it out again.
#include "editor/frmDocument.h"

#include <QMetaObject>
#include <Qsci/qsciscintilla.h>

namespace qm {

using Sci = QsciScintillaBase;

namespace {
// The undo step that stands for a taken-over document's text.
constexpr unsigned long kLoadedTextStep = 1;
} // namespace

void frmDocument::ForgetLoadedText()
{
    loadedTextWanted = true;
    loadedTextOut = false;
    loadedTextTaken.clear();
}

void frmDocument::LoadText(const QByteArray& text)
{
    ForgetLoadedText();
    sci->SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
    sci->SendScintilla(Sci::SCI_CLEARALL);
    sci->SendScintilla(Sci::SCI_ADDTEXT, static_cast<unsigned long>(text.size()), text.constData());
}

void frmDocument::TakeDocument(void* document)
{
    for (QsciScintilla* view : {sci, sciSplit})
        view->SendScintilla(Sci::SCI_SETDOCPOINTER, 0UL, document);
    pDoc = document;
    SetDocumentOptions();
    ForgetLoadedText();
    sci->SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 1UL);
    sci->SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
    sci->SendScintilla(Sci::SCI_ADDUNDOACTION, kLoadedTextStep, 0L);
}

void frmDocument::LoadedTextUndoneOrRedone(int modificationType, int token)
{
    if (!(modificationType & Sci::SC_MOD_CONTAINER) || token != int(kLoadedTextStep))
        return;
    loadedTextWanted = (modificationType & Sci::SC_PERFORMED_REDO) != 0;
    // The component refuses changes to the text while it is undoing.
    QMetaObject::invokeMethod(this, &frmDocument::SyncLoadedText, Qt::QueuedConnection);
}

void frmDocument::SyncLoadedText()
{
    if (loadedTextWanted != loadedTextOut)
        return;
    // Unrecorded, so the redo of the step (and of what followed it) stays as it was. Before the
    // step the document was empty, and after it, it held exactly the loaded text.
    sci->SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 0UL);
    if (loadedTextOut) {
        sci->SendScintilla(Sci::SCI_APPENDTEXT, static_cast<unsigned long>(loadedTextTaken.size()),
                           loadedTextTaken.constData());
        loadedTextTaken.clear();
    } else {
        loadedTextTaken = Text();
        sci->SendScintilla(Sci::SCI_DELETERANGE, 0UL, long(loadedTextTaken.size()));
    }
    sci->SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 1UL);
    loadedTextOut = !loadedTextOut;
}

} // namespace qm
