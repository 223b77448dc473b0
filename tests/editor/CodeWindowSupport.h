#pragma once
// Shared by the code-window behaviour tests that need the whole program: the program started as
// the user would start it, and new code windows in its main window; the short ways to ask the main
// view come from CodeWindowStage.h.
#include "editor/CodeWindowStage.h"

#include "app/Startup.h"
#include "editor/DocumentFiles.h"
#include "mainwindow/frmMain.h"

namespace qm::test {

// Starts the program once, with its main window shown.
inline void StartProgram()
{
    if (!MainForm)
        QVERIFY(Main({}));
    QVERIFY(ActivateWindow(MainForm));
}

// Closes every child window without questions.
inline void CloseAllWindows()
{
    CloseAllWindowsOf(MainForm->WindowArea());
}

// A new, active code window holding `text` as the editor's bytes, counted as saved.
inline frmDocument* NewCodeWindow(const QByteArray& text = {})
{
    return NewCodeWindowOf(MainForm->Windows(), text);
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

} // namespace qm::test
