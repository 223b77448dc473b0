#pragma once
// Shared by the code-window behaviour tests: the program started as the user would start it, new
// code windows with a given text, and short ways to ask the main view.
#include "TestEnv.h"
#include "editor/CodeWindowProbe.h"

#include "editor/CodeWindows.h"
#include "editor/DocumentFiles.h"
#include "core/Globals.h"
#include "core/Options.h"
#include "app/Startup.h"
#include "editor/frmDocument.h"
#include "mainwindow/frmMain.h"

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

// Starts the program once, with its main window shown.
inline void StartProgram()
{
    if (!MainForm)
        QVERIFY(Main({}));
    QApplication::setActiveWindow(MainForm);
}

// Closes every child window without questions.
inline void CloseAllWindows()
{
    const bool quitQuery = CurrentOptions.QuitQuery;
    CurrentOptions.QuitQuery = false;
    for (QMdiSubWindow* child : MainForm->WindowArea().subWindowList())
        child->close();
    CurrentOptions.QuitQuery = quitQuery;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A new, active code window holding `text` as the editor's bytes, counted as saved.
inline frmDocument* NewCodeWindow(const QByteArray& text = {})
{
    MainForm->Windows().Open();
    frmDocument* doc = MainForm->ActiveDocument();
    if (!doc)
        return nullptr;
    Probe(doc).sci()->SendScintilla(Sci::SCI_SETTEXT, 0UL, text.constData());
    Probe(doc).sci()->SendScintilla(Sci::SCI_SETSAVEPOINT);
    Probe(doc).sci()->SendScintilla(Sci::SCI_GOTOPOS, 0UL);
    return doc;
}

// A test class working on one code window and its selection.
class CodeWindowFixture : public QObject {
protected:
    frmDocument* doc = nullptr;

    long Anchor() const { return Send(Probe(doc).sci(), QsciScintillaBase::SCI_GETANCHOR); }
    long Caret() const { return Send(Probe(doc).sci(), QsciScintillaBase::SCI_GETCURRENTPOS); }
    void Select(long anchor, long caret) { Send(Probe(doc).sci(), QsciScintillaBase::SCI_SETSEL, anchor, caret); }
    // A fresh window holding `text`, with nothing to undo.
    void Open(const QByteArray& text)
    {
        doc = NewCodeWindow(text);
        Send(Probe(doc).sci(), QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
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
