#include "editor/CodeDocument.h"

#include "core/Options.h"

#include <QMetaObject>
#include <Qsci/qsciscintilla.h>
#include <algorithm>

namespace qm {

namespace {
using Sci = QsciScintillaBase;

// The undo step that stands for a taken-over document's text.
constexpr unsigned long kLoadedTextStep = 1;
} // namespace

CodeDocument::CodeDocument(QsciScintilla* editor, QObject* parent) : QObject(parent), editor(editor)
{
    connect(editor, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int, int type, const char*, int, int, int, int, int, int token) {
                LoadedTextUndoneOrRedone(type, token);
            });
}

QByteArray CodeDocument::Text() const
{
    const long length = editor->SendScintilla(Sci::SCI_GETLENGTH);
    QByteArray text(length + 1, Qt::Uninitialized);
    editor->SendScintilla(Sci::SCI_GETTEXT, static_cast<unsigned long>(length + 1), text.data());
    text.resize(length);
    return text;
}

bool CodeDocument::IsModified() const
{
    return editor->SendScintilla(Sci::SCI_GETMODIFY) != 0;
}

void CodeDocument::MarkSaved()
{
    editor->SendScintilla(Sci::SCI_SETSAVEPOINT);
}

void CodeDocument::ApplyOptions()
{
    editor->SendScintilla(Sci::SCI_SETCODEPAGE, 0UL);  // bytes as they are
    editor->SendScintilla(Sci::SCI_SETEOLMODE, Sci::SC_EOL_CRLF);
    editor->SendScintilla(Sci::SCI_SETUSETABS, 0UL);
    editor->SendScintilla(Sci::SCI_SETBACKSPACEUNINDENTS, 1UL);
    editor->SendScintilla(Sci::SCI_SETTABWIDTH, static_cast<unsigned long>(std::max(1, CurrentOptions.TabSize)));
    editor->SendScintilla(Sci::SCI_SETWORDCHARS, 0UL,
                          "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!$?");
}

void CodeDocument::ForgetLoadedText()
{
    loadedTextWanted = true;
    loadedTextOut = false;
    loadedTextTaken.clear();
}

void CodeDocument::LoadText(const QByteArray& text)
{
    ForgetLoadedText();
    editor->SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
    editor->SendScintilla(Sci::SCI_CLEARALL);
    editor->SendScintilla(Sci::SCI_ADDTEXT, static_cast<unsigned long>(text.size()), text.constData());
}

void CodeDocument::TakeOverText()
{
    ApplyOptions();
    ForgetLoadedText();
    editor->SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 1UL);
    editor->SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
    editor->SendScintilla(Sci::SCI_ADDUNDOACTION, kLoadedTextStep, 0L);
}

void CodeDocument::LoadedTextUndoneOrRedone(int modificationType, int token)
{
    if (!(modificationType & Sci::SC_MOD_CONTAINER) || token != int(kLoadedTextStep))
        return;
    loadedTextWanted = (modificationType & Sci::SC_PERFORMED_REDO) != 0;
    // The component refuses changes to the text while it is undoing.
    QMetaObject::invokeMethod(this, &CodeDocument::SyncLoadedText, Qt::QueuedConnection);
}

void CodeDocument::SyncLoadedText()
{
    if (loadedTextWanted != loadedTextOut)
        return;
    // Unrecorded, so the redo of the step (and of what followed it) stays as it was. Before the
    // step the document was empty, and after it, it held exactly the loaded text.
    editor->SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 0UL);
    if (loadedTextOut) {
        editor->SendScintilla(Sci::SCI_APPENDTEXT, static_cast<unsigned long>(loadedTextTaken.size()),
                              loadedTextTaken.constData());
        loadedTextTaken.clear();
    } else {
        loadedTextTaken = Text();
        editor->SendScintilla(Sci::SCI_DELETERANGE, 0UL, long(loadedTextTaken.size()));
    }
    editor->SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 1UL);
    loadedTextOut = !loadedTextOut;
}

} // namespace qm
