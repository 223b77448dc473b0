#pragma once
// The "Variables" dialog: every assignment found in the active code window's program, by name
// and line, sortable by either column; Go To Line jumps to the chosen one. It scans when it
// loads and does not follow later edits.
#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;
class QsciScintilla;
class QTreeWidget;

namespace qm {

class frmDocument;

class dlgShowVar : public QDialog {
    Q_OBJECT
public:
    // Loads the dialog over the active code window; without one it closes itself at once.
    // The variables of the code window `doc` (none: the dialog does not open).
    dlgShowVar(frmDocument* doc, QWidget* parent);

    QLabel* Label1 = nullptr;
    QTreeWidget* lvVar = nullptr;  // columns: "Variable Name", "Line #"
    QPushButton* cmdGoto = nullptr;
    QPushButton* cmdExit = nullptr;

    // Shows the dialog modal, unless its load found no code window; then it returns at once.
    int exec() override;

    void cmdGoto_Click();
    void cmdExit_Click();
    // Sorts by `column` (0 or 1), in the direction opposite to the last sort.
    void lvVar_ColumnClick(int column);

private:
    frmDocument* doc;
    void Form_Load();
    void FillVariableList();

    QPointer<QsciScintilla> sci;  // the main view of the scanned code window
    bool loaded = false;
    Qt::SortOrder sortOrder = Qt::DescendingOrder;
};

} // namespace qm
