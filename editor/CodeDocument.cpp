#include "editor/CodeDocument.h"

#include "core/CodeFiles.h"
#include "core/FileHelpers.h"
#include "core/Options.h"
#include "editor/CodeView.h"
#include "editor/SciLines.h"
#include "editor/UpdateComments.h"
#include "platform/safewrite/AtomicFile.h"
#include "platform/safewrite/UserFile.h"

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

CodeDocument::CodeDocument(QObject* parent) : QObject(parent), own(EmptyCodeDocument(HiddenView()))
{
    // A document made to be filled unseen records no undo; one a user edits does.
    View().SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 1UL);
    ApplyOptions();
}

CodeDocument::~CodeDocument()
{
    LeaveHiddenView();
}

QsciScintilla* CodeDocument::NewView(QWidget* parent, const std::function<void(QsciScintilla* view)>& setUp)
{
    auto* view = new CodeView(parent);
    if (setUp)
        setUp(view);
    view->SendScintilla(Sci::SCI_SETDOCPOINTER, 0UL, Handle());
    views.removeIf([](const QPointer<QsciScintilla>& made) { return made.isNull(); });
    if (views.isEmpty())
        connect(view, &QsciScintillaBase::SCN_MODIFIED, this,
                [this](int, int type, const char*, int, int, int, int, int, int token) {
                    LoadedTextUndoneOrRedone(type, token);
                });
    views.append(view);
    LeaveHiddenView();  // the document has a view of its own now
    return view;
}

QsciScintillaBase& CodeDocument::View() const
{
    for (const QPointer<QsciScintilla>& view : views)
        if (view)
            return *view;
    QsciScintillaBase& hidden = HiddenView();
    if (hidden.SendScintillaPtrResult(Sci::SCI_GETDOCPOINTER) != Handle())
        hidden.SendScintilla(Sci::SCI_SETDOCPOINTER, 0UL, Handle());
    return hidden;
}

void CodeDocument::LeaveHiddenView() const
{
    if (QsciScintillaBase* hidden = HiddenViewIfMade(); hidden && hidden->SendScintillaPtrResult(Sci::SCI_GETDOCPOINTER) == Handle())
        hidden->SendScintilla(Sci::SCI_SETDOCPOINTER, 0UL, static_cast<void*>(nullptr));
}

void CodeDocument::SetFilePath(const QString& path)
{
    if (file.path.isEmpty() || !SameFile(path, file.path))
        file = {.path = path, .known = DiskStamp::Of(path), .declined = {}, .seen = false, .kept = false,
                .otherWindowWrote = false};
    filePath = path;
    emit captionChanged(path);
}

void CodeDocument::SetUntitled(const QString& name)
{
    filePath.clear();
    untitledName = name;
    emit captionChanged(name);
}

FileResult<> CodeDocument::Load(const QString& path, DocumentPreload* readAhead)
{
    if (std::optional<PreloadedDocument> preloaded = readAhead ? readAhead->Take(path) : std::nullopt) {
        TakeOver(std::move(preloaded->document));
        file = {.path = path, .known = preloaded->stamp, .declined = {}, .seen = true, .kept = false,
                .otherWindowWrote = false};
    } else {
        // Only a regular file is read: a pipe would wait for a writer, a device give bytes without end.
        const DiskStamp stamp = DiskStamp::Of(path);
        FileResult<QByteArray> read = ReadUserFile(path, MaxCodeFileSize);
        if (!read)
            return FileFailure{read.error()};
        LoadText(CodeFileText(std::move(*read)));
        file = {.path = path, .known = stamp, .declined = {}, .seen = true, .kept = false,
                .otherWindowWrote = false};
    }
    updateCommented = false;  // the loaded text holds no comment of this document's
    MarkSaved();
    emit loaded();
    return {};
}

QByteArray CodeDocument::FileBytes(const QByteArray& appended) const
{
    QByteArray bytes = CodeFileBytes(Text());
    if (!appended.isEmpty())
        bytes += appended + "\r\n";
    return bytes;
}

FileResult<QByteArray> CodeDocument::Write(const QString& path, const QByteArray& appended) const
{
    QByteArray bytes = FileBytes(appended);
    if (FileResult<> fits = CheckSaveSize(path, bytes.size()); !fits)
        return FileFailure{fits.error()};
    if (FileResult<> written = WriteFileAtomically(path, bytes); !written)
        return FileFailure{written.error()};
    return bytes;
}

void CodeDocument::KnowsFileAs(const DiskStamp& now, bool sawText)
{
    file = {.path = filePath, .known = now, .declined = {}, .seen = sawText, .kept = file.kept,
            .otherWindowWrote = false};
}

void CodeDocument::TakeWritten(const QByteArray& bytes, const DiskStamp& now)
{
    LoadText(CodeFileText(bytes));
    updateCommented = false;
    KnowsFileAs(now);
    MarkSaved();
    emit loaded();
}

void CodeDocument::KeepOverOtherWindow(const DiskStamp& now)
{
    file = {.path = filePath, .known = now, .declined = {}, .seen = false, .kept = true,
            .otherWindowWrote = true};
}

void CodeDocument::DeclineChange(const DiskStamp& now)
{
    file.declined = now;
    file.kept = true;
}

bool CodeDocument::ChangedOnDisk() const
{
    return HasFile() && ChangedSince(DiskStamp::Of(filePath));
}

std::optional<DiskStamp> CodeDocument::UnseenChange() const
{
    // Only a file the document knew is offered for reloading; its stamp is taken once, and no
    // path needs comparing.
    if (!file.known.IsFile())
        return std::nullopt;
    const DiskStamp now = DiskStamp::Of(filePath);
    return ChangedSince(now) && now != file.declined ? std::optional(now) : std::nullopt;
}

bool CodeDocument::ChangedSince(const DiskStamp& now) const
{
    return now.IsFile() && now != file.known;
}

QByteArray CodeDocument::Text() const
{
    const long length = View().SendScintilla(Sci::SCI_GETLENGTH);
    QByteArray text(length + 1, Qt::Uninitialized);
    View().SendScintilla(Sci::SCI_GETTEXT, static_cast<unsigned long>(length + 1), text.data());
    text.resize(length);
    return text;
}

bool CodeDocument::IsModified() const
{
    return file.kept || View().SendScintilla(Sci::SCI_GETMODIFY) != 0;
}

void CodeDocument::MarkSaved()
{
    file.kept = false;
    View().SendScintilla(Sci::SCI_SETSAVEPOINT);
}

void CodeDocument::ApplyOptions()
{
    View().SendScintilla(Sci::SCI_SETCODEPAGE, 0UL);  // bytes as they are
    View().SendScintilla(Sci::SCI_SETEOLMODE, Sci::SC_EOL_CRLF);
    View().SendScintilla(Sci::SCI_SETUSETABS, 0UL);
    View().SendScintilla(Sci::SCI_SETBACKSPACEUNINDENTS, 1UL);
    // The component takes a negative width for a huge one and fails at the next Tab: none is sent
    // (0, which it ignores, stands in). The option keeps what the settings hold.
    View().SendScintilla(Sci::SCI_SETTABWIDTH, static_cast<unsigned long>(std::max(0, CurrentOptions.TabSize)));
    View().SendScintilla(Sci::SCI_SETWORDCHARS, 0UL,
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
    // A read-only document refuses every change, a load's too: it would keep the old text while
    // it counts as holding the file's.
    const auto readOnly = static_cast<unsigned long>(View().SendScintilla(Sci::SCI_GETREADONLY));
    View().SendScintilla(Sci::SCI_SETREADONLY, 0UL);
    // Emptied after the old text goes, whose removal it would otherwise hold as a step of its own.
    View().SendScintilla(Sci::SCI_CLEARALL);
    View().SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
    View().SendScintilla(Sci::SCI_ADDTEXT, static_cast<unsigned long>(text.size()), text.constData());
    View().SendScintilla(Sci::SCI_SETREADONLY, readOnly);
}

void CodeDocument::TakeOver(LoadedDocument taken)
{
    LeaveHiddenView();
    own = std::move(taken);
    for (const QPointer<QsciScintilla>& view : views)
        if (view)
            view->SendScintilla(Sci::SCI_SETDOCPOINTER, 0UL, Handle());
    ApplyOptions();
    ForgetLoadedText();
    View().SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 1UL);
    View().SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
    View().SendScintilla(Sci::SCI_ADDUNDOACTION, kLoadedTextStep, 0L);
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
    View().SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 0UL);
    if (loadedTextOut) {
        View().SendScintilla(Sci::SCI_APPENDTEXT, static_cast<unsigned long>(loadedTextTaken.size()),
                              loadedTextTaken.constData());
        loadedTextTaken.clear();
    } else {
        loadedTextTaken = Text();
        View().SendScintilla(Sci::SCI_DELETERANGE, 0UL, long(loadedTextTaken.size()));
    }
    View().SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 1UL);
    loadedTextOut = !loadedTextOut;
}

void CodeDocument::AddText(const QByteArray& text)
{
    View().SendScintilla(Sci::SCI_ADDTEXT, static_cast<unsigned long>(text.size()), text.constData());
}

long CodeDocument::Replace(long from, long to, const QByteArray& text)
{
    View().SendScintilla(Sci::SCI_SETTARGETSTART, static_cast<unsigned long>(from));
    View().SendScintilla(Sci::SCI_SETTARGETEND, static_cast<unsigned long>(to));
    View().SendScintilla(Sci::SCI_REPLACETARGET, uintptr_t(text.size()), text.constData());
    return View().SendScintilla(Sci::SCI_GETTARGETEND);
}

void CodeDocument::ClearAll()
{
    View().SendScintilla(Sci::SCI_CLEARALL);
}

void CodeDocument::Edit(MenuEdit edit)
{
    switch (edit) {
    case MenuEdit::Undo: View().SendScintilla(Sci::SCI_UNDO); return;
    case MenuEdit::Redo: View().SendScintilla(Sci::SCI_REDO); return;
    case MenuEdit::Cut: View().SendScintilla(Sci::SCI_CUT); return;
    case MenuEdit::Paste: View().SendScintilla(Sci::SCI_PASTE); return;
    case MenuEdit::Delete: View().SendScintilla(Sci::SCI_CLEAR); return;
    }
}

void CodeDocument::SetReadOnly(bool readOnly)
{
    View().SendScintilla(Sci::SCI_SETREADONLY, static_cast<unsigned long>(readOnly));
}

void CodeDocument::AddUpdateComment(const QString& date, const QString& comment)
{
    const SciLines lines(&View());
    int line = 0;
    while (line < lines.Count() && IsIncludeLine(lines.LineWithEnd(line)))
        ++line;
    const long at = lines.Start(line);
    View().SendScintilla(Sci::SCI_INSERTTEXT, static_cast<unsigned long>(at),
                         UpdateBlock(date, comment, at == 0).constData());
    updateCommented = true;
}

} // namespace qm
