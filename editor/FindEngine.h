#pragma once
// Find and replace in a code window's main view (none: the command ends with its error message). The search runs on the document's bytes with the
// editor's target search, under the engine's search flags; the search text is converted to the ANSI code page.
// Each search continues where the last one left off: at the end of the selection, which is the
// caret when nothing is selected and the end of the match after a Find.
#include <QByteArray>
#include <QPointer>
#include <QString>
#include <functional>

class QsciScintillaBase;

namespace qm {

class CodeDocument;

// The searches of one run and what they share: the find dialog's options, the last search text
// (for Find Again) and where the last search ended. The code-window manager owns the one engine.
class FindEngine {
public:
    // What the find dialog does as the engine works: it goes out of the way before a replacement's
    // questions and when a search ends, and a search from the top leaves it on "From Current".
    struct DialogHooks {
        std::function<void()> hide;
        std::function<void()> fromCurrent;
    };

    explicit FindEngine(int searchFlags = 0, bool findFromStart = true)
        : searchFlags(searchFlags), findFromStart(findFromStart) {}

    // The editor's SCFIND_MATCHCASE and SCFIND_WHOLEWORD.
    int SearchFlags() const { return searchFlags; }
    void SetSearchFlags(int flags) { searchFlags = flags; }
    // Whether the next Find or Replace All searches the whole document.
    bool FindFromStart() const { return findFromStart; }
    void SetFindFromStart(bool on) { findFromStart = on; }
    const QString& LastFindText() const { return lastFindText; }
    void SetLastFindText(const QString& text) { lastFindText = text; }
    // The last match, -1 when the last search found none.
    long FoundPos() const { return foundPos; }

    // The find dialog `dialog` takes part in the searches while it exists.
    void AttachDialog(QObject* dialog, DialogHooks hooks);

    // Finds the next match, in the whole document when FindFromStart is set. Sets LastFindText
    // and FoundPos, selects the match with the caret at its end; reports when there is none.
    void FindText(QsciScintillaBase* view, const QString& text);
    // Finds the next match from the caret and selects it with the caret at its start; with none,
    // reports and puts the caret at the top, so the next search starts there. Sets FoundPos.
    void FindAgain(QsciScintillaBase* view, const QString& text);
    // Replaces the selection without a question, then asks at each further match. The
    // replacements are edits of `document`, the document `view` shows.
    void ReplaceText(CodeDocument* document, QsciScintillaBase* view, const QString& text, const QString& replacement);
    // Replaces every match, asking at each when the user wants that, as one undo step, and
    // reports how many were replaced; the replacements as ReplaceText makes them.
    void ReplaceAll(CodeDocument* document, QsciScintillaBase* view, const QString& text, const QString& replacement);

private:
    void HideDialog() const;
    void StartFromTop() const;

    int searchFlags;
    bool findFromStart;
    QString lastFindText;
    long foundPos = -1;
    QPointer<QObject> dialog;
    DialogHooks dialogHooks;
};

// The selected bytes of `sci`, without the NUL the editor appends.
QByteArray SelectedBytes(QsciScintillaBase* sci);

} // namespace qm
