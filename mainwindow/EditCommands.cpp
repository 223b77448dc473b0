// The main window's Edit and Edit Tools commands on the active code window.
#include "mainwindow/EditCommands.h"

#include "mainwindow/IFrame.h"

#include "core/Ansi.h"
#include "core/CodeFiles.h"
#include "core/Settings.h"
#include "editor/CodeWindows.h"
#include "editor/FindEngine.h"
#include "editor/LineText.h"
#include "editor/SciLines.h"
#include "editor/frmDocument.h"
#include "editortools/frmFind.h"
#include "platform/InputBox.h"
#include "platform/MsgBox.h"

#include <QRegularExpression>
#include <Qsci/qsciscintilla.h>
#include <algorithm>
#include <cmath>
#include <limits>

namespace qm {

namespace {
using Sci = QsciScintillaBase;

// The active code window for a command that needs one: none with no child window open, and
// none, after telling the user, when the active child is another kind of window.
frmDocument* CodeWindowRequired(const IFrame& frame)
{
    if (!frame.ActiveForm())
        return nullptr;
    frmDocument* doc = frame.ActiveDocument();
    if (!doc)
        MsgBox("No code window is active!", vbCritical);
    return doc;
}

// Copy and Select All, which leave the text as it is, go to the main view; what changes the text
// goes through the document.
void SendToCodeWindow(const IFrame& frame, unsigned int message)
{
    if (frmDocument* doc = CodeWindowRequired(frame))
        doc->MainView()->SendScintilla(message);
}

void EditCodeWindow(const IFrame& frame, CodeDocument::MenuEdit edit)
{
    if (frmDocument* doc = CodeWindowRequired(frame))
        doc->Document().Edit(edit);
}

// The number an answer begins with by the store's rule, blanks anywhere in it skipped and "D" an
// exponent mark as "E" is: "12abc" is 12, "1 5" is 15, "1d3" is 1000; no number is 0, one too
// large for a double infinite. Past the number a letter changes nothing, so every "D" may become "E".
double LeadingNumberSkippingBlanks(QString answer)
{
    answer.remove(QRegularExpression(QStringLiteral("[ \\t\\r\\n]")));
    return LeadingNumberUnbounded(answer.replace(QLatin1Char('d'), QLatin1Char('e')).replace(QLatin1Char('D'), QLatin1Char('e')));
}

// The line (from 1) an answer names: rounded half to even, held within 32 bits.
qint32 AnsweredLine(const QString& answer)
{
    const double n = std::nearbyint(LeadingNumberSkippingBlanks(answer));
    return qint32(std::clamp(n, double(std::numeric_limits<qint32>::min()), double(std::numeric_limits<qint32>::max())));
}

bool IsCommentLine(QByteArrayView text)
{
    const QByteArrayView code = TrimBlanks(text);
    return code.startsWith('\'') || StartsWithNoCase(code, "rem");
}

// The line without its first "'" when, past its indentation, it begins with one; then without a
// "rem " at its very start.
QByteArray Uncommented(QByteArrayView text)
{
    QByteArray line = text.toByteArray();
    qsizetype indent = 0;
    while (indent < line.size() && line[indent] == ' ')
        ++indent;
    if (indent < line.size() && line[indent] == '\'')
        line.remove(indent, 1);
    if (StartsWithNoCase(line, "rem "))
        line.remove(0, 4);
    return line;
}

// Comments the lines the window's selection touches, or uncomments them when the first is a
// comment, as one edit of its document. A selection that ends in the first two columns of a line
// leaves that line out.
void BlockComment(frmDocument& doc)
{
    QsciScintilla* sci = doc.MainView();
    const long selStart = sci->SendScintilla(Sci::SCI_GETSELECTIONSTART);
    const long selEnd = sci->SendScintilla(Sci::SCI_GETSELECTIONEND);
    const int first = int(sci->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(selStart)));
    const int last = std::max(
        first, int(sci->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(std::max(0L, selEnd - 2)))));
    const long from = sci->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(first));
    const long to = sci->SendScintilla(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(last));

    const SciLines lines(sci);
    const bool uncomment = IsCommentLine(lines.Line(first));
    QByteArray changed;
    for (int line = first; line <= last; ++line) {
        const QByteArrayView text = lines.Line(line);
        changed += uncomment ? Uncommented(text) : '\'' + text.toByteArray();
        if (line < last)
            changed.append(lines.LineWithEnd(line).sliced(text.size()));
    }
    // The caret goes to the end of what was put in: where the lines began when a read-only
    // document took nothing.
    const long end = doc.Document().Replace(from, to, changed);
    sci->SendScintilla(Sci::SCI_SETSEL, static_cast<unsigned long>(end), end);
}
} // namespace

EditCommands::EditCommands(IFrame& frame) : QObject(frame.Window()), frame(frame)
{
    setObjectName("EditCommands");
}

void EditCommands::mnuEditUndo_Click()
{
    EditCodeWindow(frame, CodeDocument::MenuEdit::Undo);
}

void EditCommands::mnuEditRedo_Click()
{
    EditCodeWindow(frame, CodeDocument::MenuEdit::Redo);
}

void EditCommands::mnuEditCut_Click()
{
    EditCodeWindow(frame, CodeDocument::MenuEdit::Cut);
}

void EditCommands::mnuEditCopy_Click()
{
    SendToCodeWindow(frame, Sci::SCI_COPY);
}

void EditCommands::mnuEditPaste_Click()
{
    EditCodeWindow(frame, CodeDocument::MenuEdit::Paste);
}

void EditCommands::mnuEditSelectAll_Click()
{
    SendToCodeWindow(frame, Sci::SCI_SELECTALL);
}

void EditCommands::mnuEditDelete_Click()
{
    EditCodeWindow(frame, CodeDocument::MenuEdit::Delete);
}

void EditCommands::mnuEditClear_Click()
{
    if (frmDocument* doc = CodeWindowRequired(frame))
        doc->Document().ClearAll();
}

void EditCommands::mnuEditFind_Click()
{
    if (!CodeWindowRequired(frame))
        return;
    frmFind::Show(&frame.Windows(), frame.Window());
}

void EditCommands::mnuEditFindAgain_Click()
{
    FindEngine& finder = frame.Windows().Finder();
    if (const frmDocument* doc = CodeWindowRequired(frame); doc && !finder.LastFindText().isEmpty())
        finder.FindAgain(doc->MainView(), finder.LastFindText());
}

void EditCommands::mnuLine_Click()
{
    frmDocument* doc = CodeWindowRequired(frame);
    if (!doc)
        return;
    const qint32 line = AnsweredLine(InputBox("Line number?", "Go to Line", "1"));
    // The editor holds a line past the end to the last line.
    doc->MainView()->SendScintilla(Sci::SCI_GOTOLINE, static_cast<unsigned long>(std::max(0L, long(line) - 1)));
    doc->MainView()->SendScintilla(Sci::SCI_GRABFOCUS);
}

void EditCommands::mnuEditComment_Click()
{
    if (frmDocument* doc = frame.ActiveDocument())
        BlockComment(*doc);
}

void EditCommands::mnuEditInsertComments_Click()
{
    if (frmDocument* doc = frame.ActiveDocument())
        doc->Document().AddText(ToAnsi(GetComments()));
}

void EditCommands::mnuEditInsert_Click()
{
    if (frmDocument* doc = CodeWindowRequired(frame))
        doc->InsertKeyword();
}

void EditCommands::mnuEditSyntax_Click()
{
    if (frmDocument* doc = frame.ActiveDocument())
        doc->ShowSyntax();
}

void EditCommands::mnuBookmarkToggle_Click()
{
    if (frmDocument* doc = frame.ActiveDocument())
        doc->cmdToggle_Click();
}

void EditCommands::mnuBookmarkNext_Click()
{
    if (frmDocument* doc = frame.ActiveDocument())
        doc->cmdNext_Click();
}

void EditCommands::mnuBookmarkPrev_Click()
{
    if (frmDocument* doc = frame.ActiveDocument())
        doc->cmdPrev_Click();
}

void EditCommands::mnuBookmarkClear_Click()
{
    if (frmDocument* doc = frame.ActiveDocument())
        doc->cmdClear_Click();
}

} // namespace qm
