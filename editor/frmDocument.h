#pragma once
// The code window: two editing views over one document (CodeDocument), with a tool row above them.
#include <QMdiSubWindow>
#include <QPointer>
#include <QVector>
#include <memory>

#include "editor/CodeDocument.h"

class QsciScintilla;
class QComboBox;

namespace qm {

class CodeWindows;
class DocumentToolRow;
class EditorHook;
class VuvarLexer;

class frmDocument : public QMdiSubWindow {
    Q_OBJECT
public:
    // Shows the document `shown` in views it takes from it, keeps it and shows its path as the
    // caption; `manager`: the manager that made the window, which asks the close questions.
    frmDocument(std::unique_ptr<CodeDocument> shown, CodeWindows& manager, QWidget* parent = nullptr);

    CodeDocument& Document() const { return *document; }
    // The main view, which the commands work in, and the split view, shown while the window is split.
    QsciScintilla* MainView() const { return sci; }
    QsciScintilla* SplitView() const { return sciSplit; }

    // The document's bytes, exactly as held, and whether they changed since the last save.
    QByteArray Text() const { return document->Text(); }
    bool IsModified() const { return document->IsModified(); }
    bool SplitOn() const { return splitOn; }

    // Applies font, colours, tab width and the line-number margin to one view.
    void SetSciColors(QsciScintilla* view);
    // Sizes the line-number margin of both views for the document's line count.
    void SizeLineNumberMargin();
    // Sends the keyword list again and recolours both views.
    void UpdateKeywords();

    // The window became the active child (the hook, the focus) and stopped being it (the hook).
    void Form_GotFocus();
    void Form_Deactivate();

    // Branch-label lists and bookmarks (DocumentBranches.cpp).
    // Rebuilds both branch lists and marks every 'bookmark line again.
    void FillBranchBox();
    // The same once the window has had its turn to paint: the text of a file just loaded shows
    // at once, and the fill lets the user type while it runs.
    void FillBranchBoxSoon();
    void cmdToggle_Click();
    void cmdNext_Click();
    void cmdPrev_Click();
    void cmdClear_Click();

    // A file's text has come into the document: the margin fits it, the first screenful is
    // coloured, the caret goes to the top, the window shows, and the branch lists fill.
    void ShowLoadedText();

    // Work after each Enter typed in the main view: indentation, block closers, lists (DocumentIndent.cpp).
    void AddTab();

    // Language help (DocumentSyntax.cpp).
    void ShowSyntax();
    void HideSyntax();
    void InsertKeyword();

    // The close questions, which the manager asks. `cancel` comes back true when the window must
    // stay open.
    void Form_QueryUnload(bool& cancel);

    void cmdSplit_Click();
    void cmdZoomSmall_Click();
    void cmdZoomDefault_Click();
    void cmdZoomBig_Click();
    void chkWrap_Click();

signals:
    // A close begins: the close questions come; then either the window stays open
    // (unloadCancelled) or it goes (unloaded).
    void queryUnload();
    void unloadCancelled();
    void unloaded();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Where the caret (the selection's start) and the view stand.
    struct ViewPlace {
        long caret = 0;
        long firstVisibleLine = 0;
    };

    // Sets up the view named `name` before it shows the document.
    void InitScintilla(QsciScintilla* view, const QString& name);
    void Layout();
    void Form_Unload();
    int LineNumberWidth(QsciScintilla* view) const;

    void cboLabels_Click(int index);
    void cboSorted_Click(int index);
    void cmdSort_Click();
    void JumpToBranch(const QString& item);
    QComboBox* VisibleBranchList() const;
    void EndBookmarkCommand();
    int CaretLine() const;
    ViewPlace RememberPlace() const;
    void RestorePlace(const ViewPlace& place);
    void ShowLineAtTop(int line);
    void GrabEditorFocus();

    std::unique_ptr<CodeDocument> document;  // the document both views show
    CodeWindows& windows;                    // the manager that made the window
    EditorHook* hook = nullptr;
    QWidget* body = nullptr;
    QsciScintilla* sci = nullptr;
    QsciScintilla* sciSplit = nullptr;
    DocumentToolRow* row = nullptr;
    QVector<VuvarLexer*> lexers;
    bool splitOn = false;
    bool fillingBranches = false;  // FillBranchBox is running (and may be yielding)
    bool refillBranches = false;   // asked for again meanwhile
    bool queryingClose = false;    // the close questions are showing
    bool closing = false;          // the window has agreed to close
};

} // namespace qm
