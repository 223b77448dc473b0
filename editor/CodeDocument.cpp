#include "editor/CodeDocument.h"

#include "core/CodeFiles.h"
#include "core/FileHelpers.h"
#include "core/Options.h"
#include "editor/DocumentPreload.h"
#include "platform/AtomicFile.h"
#include "platform/UserFile.h"

#include <QMetaObject>
#include <Qsci/qsciscintilla.h>
#include <algorithm>
#include <utility>

namespace qm {

namespace {
using Sci = QsciScintillaBase;

// The undo step that stands for a taken-over document's text.
constexpr unsigned long kLoadedTextStep = 1;
} // namespace

CodeDocument::CodeDocument(QObject* parent) : QObject(parent) {}

CodeDocument::~CodeDocument()
{
    Hold(nullptr);
}

void CodeDocument::ShowIn(QsciScintilla* main, QsciScintilla* splitView)
{
    editor = main;
    split = splitView;
    split->setDocument(editor->document());
    Hold(reinterpret_cast<void*>(editor->SendScintilla(Sci::SCI_GETDOCPOINTER)));
    connect(editor, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int, int type, const char*, int, int, int, int, int, int token) {
                LoadedTextUndoneOrRedone(type, token);
            });
}

void CodeDocument::Hold(void* next)
{
    if (!editor)
        return;
    if (next)
        editor->SendScintilla(Sci::SCI_ADDREFDOCUMENT, 0UL, next);
    if (handle)
        editor->SendScintilla(Sci::SCI_RELEASEDOCUMENT, 0UL, handle);
    handle = next;
}

void CodeDocument::SetFilePath(const QString& path)
{
    filePath = path;
    madeName = false;
    emit filePathChanged(path);
}

void CodeDocument::SetMadeName(const QString& name)
{
    SetFilePath(name);
    madeName = true;
}

bool CodeDocument::Untitled() const
{
    return madeName || filePath.compare("untitled.bas", Qt::CaseInsensitive) == 0;
}

FileResult<> CodeDocument::Load(const QString& path, DocumentPreload* readAhead)
{
    if (std::optional<PreloadedDocument> preloaded = readAhead ? readAhead->Take(path) : std::nullopt) {
        TakeOver(preloaded->document.Document());
        diskStamp = preloaded->stamp;
    } else {
        // Only a regular file is read: a pipe would wait for a writer, a device give bytes without end.
        const DiskStamp stamp = DiskStamp::Of(path);
        FileResult<QByteArray> read = ReadUserFile(path, MaxCodeFileSize);
        if (!read)
            return FileFailure{read.error()};
        LoadText(CodeFileText(std::move(*read)));
        diskStamp = stamp;
    }
    MarkSaved();
    emit loaded();
    return {};
}

FileResult<> CodeDocument::Save(const QString& path, bool markSaved)
{
    if (FileResult<> written = WriteFileAtomically(path, CodeFileBytes(Text())); !written)
        return written;
    if (markSaved) {
        MarkSaved();
        diskStamp = DiskStamp::Of(path);
    }
    return {};
}

bool CodeDocument::ChangedOnDisk(const QString& path) const
{
    return diskStamp.IsFile() && SameFile(path, filePath) && ChangedSince(DiskStamp::Of(path));
}

std::optional<DiskStamp> CodeDocument::UnseenChange() const
{
    // The document's own file: its stamp is taken once, and no path needs comparing.
    if (!diskStamp.IsFile())
        return std::nullopt;
    const DiskStamp now = DiskStamp::Of(filePath);
    return ChangedSince(now) && now != declinedStamp ? std::optional(now) : std::nullopt;
}

bool CodeDocument::ChangedSince(const DiskStamp& now) const
{
    return now.IsFile() && now != diskStamp;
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
    // The component takes a negative width for a huge one and fails at the next Tab: none is sent
    // (0, which it ignores, stands in). The option keeps what the settings hold.
    editor->SendScintilla(Sci::SCI_SETTABWIDTH, static_cast<unsigned long>(std::max(0, CurrentOptions.TabSize)));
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

void CodeDocument::TakeOver(void* taken)
{
    for (QsciScintilla* view : {editor.data(), split.data()})
        view->SendScintilla(Sci::SCI_SETDOCPOINTER, 0UL, taken);
    Hold(taken);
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
