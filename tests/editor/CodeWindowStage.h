#pragma once
// The code windows without the program around them: a bare window area, shown, with its
// code-window manager, made with the test object. A test of the code window that needs no
// main window starts here and links the editor's own layer (qm_widgets); the short ways to ask
// the main view are shared with the tests that start the whole program (CodeWindowSupport.h).
#include "TestEnv.h"
#include "editor/CodeWindowProbe.h"

#include "core/Globals.h"
#include "core/Options.h"
#include "editor/CodeWindows.h"
#include "editor/KeywordTables.h"
#include "editor/frmDocument.h"

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStringList>
#include <Qsci/qsciscintilla.h>

namespace qm::test {

using Sci = QsciScintillaBase;

inline long Send(QsciScintilla* view, unsigned int msg, unsigned long w = 0, long l = 0)
{
    return view->SendScintilla(msg, w, l);
}

// A new, active code window of `windows` holding `text` as the editor's bytes, counted as saved.
inline frmDocument* NewCodeWindowOf(CodeWindows& windows, const QByteArray& text = {})
{
    windows.Open();
    frmDocument* doc = windows.Active();
    if (!doc)
        return nullptr;
    Probe(doc).sci()->SendScintilla(Sci::SCI_SETTEXT, 0UL, text.constData());
    Probe(doc).sci()->SendScintilla(Sci::SCI_SETSAVEPOINT);
    Probe(doc).sci()->SendScintilla(Sci::SCI_GOTOPOS, 0UL);
    return doc;
}

// Closes every child window of `area` without questions.
inline void CloseAllWindowsOf(QMdiArea& area)
{
    const bool quitQuery = CurrentOptions.QuitQuery;
    CurrentOptions.QuitQuery = false;
    for (QMdiSubWindow* child : area.subWindowList())
        child->close();
    CurrentOptions.QuitQuery = quitQuery;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The bare stage, a member of the test class: what the program's start gives the code windows
// (the keyword tables), a shown window area and the manager over it.
class CodeWindowStage {
public:
    CodeWindowStage()
    {
        BuildKeywordLists();
        area.resize(800, 600);
        area.show();
        ActivateWindow(&area);
    }
    QMdiArea& Area() { return area; }
    CodeWindows& Windows() { return windows; }
    frmDocument* NewCodeWindow(const QByteArray& text = {}) { return NewCodeWindowOf(windows, text); }
    void CloseAllWindows() { CloseAllWindowsOf(area); }

private:
    QMdiArea area;
    CodeWindows windows{&area};
};

// A test class working on one code window of the manager it names and its selection.
class CodeWindowFixture : public QObject {
protected:
    frmDocument* doc = nullptr;

    virtual CodeWindows& Windows() = 0;
    long Anchor() const { return Send(Probe(doc).sci(), Sci::SCI_GETANCHOR); }
    long Caret() const { return Send(Probe(doc).sci(), Sci::SCI_GETCURRENTPOS); }
    void Select(long anchor, long caret) { Send(Probe(doc).sci(), Sci::SCI_SETSEL, anchor, caret); }
    // A fresh window holding `text`, with nothing to undo.
    void Open(const QByteArray& text)
    {
        doc = NewCodeWindowOf(Windows(), text);
        Send(Probe(doc).sci(), Sci::SCI_EMPTYUNDOBUFFER);
    }
};

// `count` lines "line 0" ... joined by CR LF, for documents where only the length matters.
inline QByteArray NumberedLines(int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += (i ? "\r\n" : "") + QByteArray("line ") + QByteArray::number(i);
    return text;
}

inline int CaretLine(frmDocument* doc)
{
    return int(Send(Probe(doc).sci(), Sci::SCI_LINEFROMPOSITION, Send(Probe(doc).sci(), Sci::SCI_GETCURRENTPOS)));
}

inline void PutCaretOnLine(frmDocument* doc, int line)
{
    Send(Probe(doc).sci(), Sci::SCI_GOTOLINE, static_cast<unsigned long>(line));
}

inline bool IsBookmarked(frmDocument* doc, int line)
{
    return (Send(Probe(doc).sci(), Sci::SCI_MARKERGET, static_cast<unsigned long>(line)) & (1 << 1)) != 0;
}

inline QList<int> BookmarkedLines(frmDocument* doc)
{
    QList<int> lines;
    for (long line = Send(Probe(doc).sci(), Sci::SCI_MARKERNEXT, 0, 1 << 1); line >= 0;
         line = Send(Probe(doc).sci(), Sci::SCI_MARKERNEXT, static_cast<unsigned long>(line + 1), 1 << 1))
        lines.append(int(line));
    return lines;
}

inline QStringList Items(const QComboBox* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items.append(list->itemText(i));
    return items;
}

// The text of one line with its line end, as bytes.
inline QByteArray LineBytes(frmDocument* doc, int line)
{
    const long length = Send(Probe(doc).sci(), Sci::SCI_LINELENGTH, static_cast<unsigned long>(line));
    QByteArray text(length + 1, '\0');
    Probe(doc).sci()->SendScintilla(Sci::SCI_GETLINE, static_cast<unsigned long>(line), text.data());
    text.resize(length);
    return text;
}

} // namespace qm::test
