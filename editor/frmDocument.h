#pragma once
// The code window: two editing views over one document, with a tool row above them.
#include <QMdiSubWindow>
#include <QVector>

class QsciScintilla;
class QCheckBox;
class QComboBox;
class QPushButton;
class QToolButton;

namespace qm {

class VuvarLexer;

class frmDocument : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit frmDocument(QWidget* parent = nullptr);

    QsciScintilla* sci = nullptr;       // the main view
    QsciScintilla* sciSplit = nullptr;  // the split view, shown while the window is split
    void* pDoc = nullptr;               // the document both views show

    QToolButton* cmdToggle = nullptr;
    QToolButton* cmdNext = nullptr;
    QToolButton* cmdPrev = nullptr;
    QToolButton* cmdClear = nullptr;
    QComboBox* cboLabels = nullptr;
    QComboBox* cboSorted = nullptr;
    QPushButton* cmdBranch = nullptr;
    QPushButton* cmdSort = nullptr;
    QCheckBox* chkWrap = nullptr;
    QPushButton* cmdSplit = nullptr;
    QPushButton* cmdZoomSmall = nullptr;
    QPushButton* cmdZoomDefault = nullptr;
    QPushButton* cmdZoomBig = nullptr;

    // The caption is the path of the window's file.
    QString Caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }

    // The document's bytes, exactly as held.
    QByteArray Text() const;
    bool IsModified() const;
    bool SplitOn() const { return splitOn; }

    // Applies font, colours, tab width and the line-number margin to one view.
    void SetSciColors(QsciScintilla* view);
    // Sizes the line-number margin of both views for the document's line count.
    void SizeLineNumberMargin();
    // Sends the keyword list again and recolours both views.
    void UpdateKeywords();

    void Form_GotFocus();
    void Form_Deactivate();

    void cmdSplit_Click();
    void cmdZoomSmall_Click();
    void cmdZoomDefault_Click();
    void cmdZoomBig_Click();
    void chkWrap_Click();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitScintilla(QsciScintilla* view);
    void Layout();
    void Form_Unload();
    int LineNumberWidth(QsciScintilla* view) const;

    QWidget* body = nullptr;
    QVector<VuvarLexer*> lexers;
    bool splitOn = false;
};

// Puts prepared text into the active code window under `caption`.
void PutCodeInEditor(const QString& caption, const QString& text);

} // namespace qm
