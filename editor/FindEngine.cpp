#include "editor/FindEngine.h"

#include "core/Ansi.h"
#include "core/ToolWindows.h"
#include "editor/CodeDocument.h"
#include "platform/MsgBox.h"

#include <Qsci/qsciscintilla.h>
#include <array>
#include <exception>

namespace qm {

namespace {
using Sci = QsciScintillaBase;

const QString kFindFailed = QStringLiteral("Error in Find Procedure!");
const QString kReplaceFailed = QStringLiteral("Error Replacing Text!");

// One search text in one editor, under the given search flags.
//
// The editor's own search steps through the document one character at a time, which takes tens
// of milliseconds over a long file. So the document's bytes are scanned here first for places
// where the text could match, comparing bytes folded more loosely than the editor folds them
// (ASCII letters without case, and all bytes from 128 up alike, unless the case must match);
// the editor's target search then decides each such place, with its own case and word rules.
class Searcher {
public:
    Searcher(QsciScintillaBase* sci, const QString& text, int flags) : sci(sci), text(ToAnsi(text))
    {
        Send(Sci::SCI_SETSEARCHFLAGS, flags);
        const bool matchCase = flags & Sci::SCFIND_MATCHCASE;
        for (int c = 0; c < 256; ++c)
            loose[c] = matchCase ? uchar(c) : c >= 0x80 ? uchar(0x80) : uchar(c >= 'A' && c <= 'Z' ? c + 32 : c);
        for (const char c : this->text)
            pattern += char(loose[uchar(c)]);
    }

    // The first match in [from, to), or -1; a match is left in the target.
    long Find(long from, long to) const
    {
        const long length = long(text.size());
        const long last = to - length;  // the last place a match can start
        if (length == 0 || last < from)
            return -1;
        const auto* bytes = reinterpret_cast<const uchar*>(Send(Sci::SCI_GETRANGEPOINTER, from, to - from));
        const auto* want = reinterpret_cast<const uchar*>(pattern.constData());
        for (long pos = from; pos <= last; ++pos) {
            const uchar* at = bytes + (pos - from);
            if (loose[*at] != want[0])
                continue;
            long i = 1;
            while (i < length && loose[at[i]] == want[i])
                ++i;
            if (i < length)
                continue;
            Send(Sci::SCI_SETTARGETSTART, pos);
            Send(Sci::SCI_SETTARGETEND, pos + length);
            if (sci->SendScintilla(Sci::SCI_SEARCHINTARGET, uintptr_t(length), text.constData()) == pos)
                return pos;
        }
        return -1;
    }
    long FindFrom(long from) const { return Find(from, Send(Sci::SCI_GETLENGTH)); }
    long MatchEnd() const { return Send(Sci::SCI_GETTARGETEND); }

    long SelectionStart() const { return Send(Sci::SCI_GETSELECTIONSTART); }
    long SelectionEnd() const { return Send(Sci::SCI_GETSELECTIONEND); }
    void Select(long anchor, long caret) const { Send(Sci::SCI_SETSEL, anchor, caret); }

    // Where the next search begins: the end of the selection, left there without a selection.
    long CollapseToSelectionEnd() const
    {
        const long here = SelectionEnd();
        Select(here, here);
        return here;
    }

private:
    long Send(unsigned int message, long wParam = 0, long lParam = 0) const
    {
        return sci->SendScintilla(message, static_cast<unsigned long>(wParam), lParam);
    }

    QsciScintillaBase* sci;
    QByteArray text;
    QByteArray pattern;  // the text folded loosely
    std::array<uchar, 256> loose{};
};

// Groups every change made during its life into one undo step.
class UndoAction {
public:
    explicit UndoAction(QsciScintillaBase* sci) : sci(sci) { sci->SendScintilla(Sci::SCI_BEGINUNDOACTION); }
    ~UndoAction() { sci->SendScintilla(Sci::SCI_ENDUNDOACTION); }
    UndoAction(const UndoAction&) = delete;
    UndoAction& operator=(const UndoAction&) = delete;

private:
    QsciScintillaBase* sci;
};

// Runs `body` on the code window's view; with no code window, or when the body fails, the
// routine ends with `failure`.
template <class Body> void OnEditor(QsciScintillaBase* view, const QString& failure, Body body)
{
    if (!view) {
        MsgBox(failure, vbCritical);
        return;
    }
    try {
        body(view);
    } catch (const std::exception&) {
        MsgBox(failure, vbCritical);
    }
}

void ReportNotFound(const QString& text)
{
    MsgBox("Searched to end of document.\r\nNo more instances of <" + text + ">  found.");
}
} // namespace

void FindEngine::AttachDialog(QObject* findDialog, DialogHooks hooks)
{
    dialog = findDialog;
    dialogHooks = std::move(hooks);
}

void FindEngine::HideDialog() const
{
    if (dialog && dialogHooks.hide)
        dialogHooks.hide();
}

// A search that covered the whole document leaves the dialog on "From Current".
void FindEngine::StartFromTop() const
{
    if (dialog && dialogHooks.fromCurrent)
        dialogHooks.fromCurrent();
}

void FindEngine::FindText(QsciScintillaBase* view, const QString& text)
{
    lastFindText = text;
    foundPos = -1;
    OnEditor(view, kFindFailed, [&](QsciScintillaBase* sci) {
        const Searcher search(sci, text, searchFlags);
        long from = search.CollapseToSelectionEnd();
        if (findFromStart) {
            from = 0;
            StartFromTop();
        }
        findFromStart = false;
        foundPos = search.FindFrom(from);
        if (foundPos >= 0) {
            search.Select(foundPos, search.MatchEnd());
            return;
        }
        ReportNotFound(text);
        HideDialog();
    });
}

void FindEngine::FindAgain(QsciScintillaBase* view, const QString& text)
{
    foundPos = -1;
    OnEditor(view, kFindFailed, [&](QsciScintillaBase* sci) {
        const Searcher search(sci, text, searchFlags);
        foundPos = search.FindFrom(search.CollapseToSelectionEnd());
        if (foundPos >= 0) {
            search.Select(search.MatchEnd(), foundPos);
        } else {
            search.Select(0, 0);
            ReportNotFound(text);
        }
        HideDialog();
    });
}

void FindEngine::ReplaceText(CodeDocument* document, QsciScintillaBase* view, const QString& text,
                             const QString& replacement)
{
    HideDialog();
    OnEditor(document ? view : nullptr, kReplaceFailed, [&](QsciScintillaBase* sci) {
        const ToolCommand replacing(sci);
        const Searcher search(sci, text, searchFlags);
        const QByteArray with = ToAnsi(replacement);
        if (search.SelectionStart() != search.SelectionEnd()) {  // whatever it holds
            const long end = document->Replace(search.SelectionStart(), search.SelectionEnd(), with);
            search.Select(end, end);
        }
        for (;;) {
            foundPos = search.FindFrom(search.CollapseToSelectionEnd());
            if (foundPos < 0)
                break;
            const long match = foundPos;
            const long matchEnd = search.MatchEnd();
            search.Select(matchEnd, match);
            const int answer = MsgBox("Replace?", vbYesNoCancel | vbQuestion);
            // A window closed under the question is left as it is.
            if (answer == vbCancel || replacing.ToolClosed())
                return;
            const long next = answer == vbYes ? document->Replace(match, matchEnd, with) : matchEnd;
            search.Select(next, next);
        }
        search.Select(0, 1);  // the first character
        MsgBox("Text not found.");
    });
}

void FindEngine::ReplaceAll(CodeDocument* document, QsciScintillaBase* view, const QString& text,
                            const QString& replacement)
{
    HideDialog();
    const bool confirm = MsgBox("Confirm each replacement?", vbYesNo | vbQuestion, "Confirm?") == vbYes;
    OnEditor(document ? view : nullptr, kReplaceFailed, [&](QsciScintillaBase* sci) {
        const ToolCommand replacing(sci);
        const Searcher search(sci, text, searchFlags);
        const QByteArray with = ToAnsi(replacement);
        lastFindText = text;
        long from = search.CollapseToSelectionEnd();
        if (findFromStart) {
            from = 0;
            StartFromTop();
        }
        findFromStart = false;
        int count = 0;
        bool cancelled = false;
        {
            const UndoAction oneStep(sci);
            // Each search starts after the text just put in, so a replacement that contains the
            // search text is never searched again.
            while ((foundPos = search.FindFrom(from)) >= 0) {
                const long matchEnd = search.MatchEnd();
                if (confirm) {
                    search.Select(foundPos, matchEnd);
                    const int answer = MsgBox("Replace this selection?", vbYesNoCancel | vbQuestion, "Replace?");
                    if (answer == vbCancel || replacing.ToolClosed()) {
                        cancelled = true;
                        break;
                    }
                    if (answer == vbNo) {
                        from = matchEnd;
                        continue;
                    }
                }
                from = document->Replace(foundPos, matchEnd, with);
                ++count;
            }
        }
        search.Select(0, 0);
        if (cancelled)
            return;
        ReportNotFound(text);
        MsgBox("Number of replacements made:  " + QString::number(count), vbInformation, "Finished");
    });
}

QByteArray SelectedBytes(QsciScintillaBase* sci)
{
    // The editor counts the NUL it appends in the size it reports.
    const long size = sci->SendScintilla(Sci::SCI_GETSELTEXT, 0UL, static_cast<void*>(nullptr));
    QByteArray bytes(std::max(size, 1L), '\0');
    sci->SendScintilla(Sci::SCI_GETSELTEXT, 0UL, static_cast<void*>(bytes.data()));
    if (bytes.endsWith('\0'))
        bytes.chop(1);
    return bytes;
}

} // namespace qm
