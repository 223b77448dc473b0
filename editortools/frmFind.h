#pragma once
// The "Find and Replace" dialog: collects the search and replacement texts and the options and
// runs the find engine on the active code window. One instance, owned by the main window, hidden
// rather than closed, so its history and options last for the whole run.
#include <QDialog>
#include <QVector>

class QCheckBox;
class QsciScintilla;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qm {

class CodeDocument;
class CodeWindows;

class frmFind : public QDialog {
    Q_OBJECT
public:
    // The dialog, loaded at its first use, working on the active one of `windows`.
    static frmFind* Instance(CodeWindows* windows, QWidget* owner);
    // Shows the dialog in front, loading it first.
    static frmFind* Show(CodeWindows* windows, QWidget* owner);
    // The dialog when it is loaded, else null.
    static frmFind* Loaded();

    QLabel* Label1 = nullptr;
    QComboBox* cboFind = nullptr;  // its list is the find history
    QLabel* Label2 = nullptr;
    QLineEdit* Text2 = nullptr;
    QCheckBox* Check2 = nullptr;  // whole word
    QCheckBox* Check1 = nullptr;  // case sensitive
    QVector<QRadioButton*> optStart;  // 0 "From Start", 1 "From Current"
    QPushButton* OKButton = nullptr;
    QPushButton* cmdReplace = nullptr;
    QPushButton* cmdReplaceAll = nullptr;
    QPushButton* CancelButton = nullptr;

    // Each time the dialog becomes active: the selection of the active code window, or else the
    // last search text, goes into the search box.
    void Form_Activate();
    void OKButton_Click();
    void cmdReplace_Click();
    void cmdReplaceAll_Click();
    void CancelButton_Click();

    // Escape and the close box hide the dialog as Cancel does.
    void reject() override;

protected:
    bool event(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    frmFind(CodeWindows* windows, QWidget* parent);
    QsciScintilla* ActiveEditor() const;
    // The document of the active code window, which the replacements change.
    CodeDocument* ActiveDocument() const;

    CodeWindows* windows;
    void Form_Load();
    void AddFindHistory();
    void SetSearchFlags();
    // Whether the texts a command needs are there; tells the user what is missing.
    bool TextsGiven(bool needReplacement);

    // While a command of the dialog runs, its own message boxes take the activation away;
    // getting it back from them is not a fresh activation.
    bool commandRunning = false;
    bool backFromMessage = false;
};

} // namespace qm
