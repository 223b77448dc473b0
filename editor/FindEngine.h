#pragma once
// Find and replace in a code window (none: the command ends with its error message). The search runs on the document's bytes with the
// editor's target search, under the engine's search flags; the search text is converted to the ANSI code page.
// Each search continues where the last one left off: at the end of the selection, which is the
// caret when nothing is selected and the end of the match after a Find.
#include <QByteArray>
#include <QString>

class QsciScintillaBase;

namespace qm {
class frmDocument;
}

namespace qm {

// The searches of one run and what they share: the find dialog's options, the last search text
// (for Find Again) and where the last search ended. The code-window manager owns the one engine.
class FindEngine {
public:
    int SearchFlags = 0;         // the editor's SCFIND_MATCHCASE and SCFIND_WHOLEWORD
    bool FindFromStart = true;   // the next Find or Replace All searches the whole document
    QString LastFindText;
    long FoundPos = -1;          // the last match, -1 when the last search found none

    // Finds the next match, in the whole document when FindFromStart is set. Sets LastFindText
    // and FoundPos, selects the match with the caret at its end; reports when there is none.
    void FindText(frmDocument* doc, const QString& text);
    // Finds the next match from the caret and selects it with the caret at its start; with none,
    // reports and puts the caret at the top, so the next search starts there. Sets FoundPos.
    void FindAgain(frmDocument* doc, const QString& text);
    // Replaces the selection when it is a match, then asks at each further match.
    void ReplaceText(frmDocument* doc, const QString& text, const QString& replacement);
    // Replaces every match, asking at each when the user wants that, as one undo step, and
    // reports how many were replaced.
    void ReplaceAll(frmDocument* doc, const QString& text, const QString& replacement);
};

// The selected bytes of `sci`, without the NUL the editor appends.
QByteArray SelectedBytes(QsciScintillaBase* sci);

} // namespace qm
