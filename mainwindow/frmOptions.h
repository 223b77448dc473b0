#pragma once
// The options dialog: the editor font and tab size, display flags, start-up choices, the paths
// of the language's programs, the syntax colours, the save question, the programmer's comments,
// the user applications and the file associations. It edits a copy of the options in force that
// is applied on Apply or OK; Cancel drops it. Restore Default Colors alone acts on the options in
// force at once.
#include "core/Options.h"

#include <QDialog>
#include <QVector>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabBar;

namespace qm {

class IFrame;

class frmOptions : public QDialog {
    Q_OBJECT
public:
    // Apply recolours the code windows of `frame`.
    explicit frmOptions(IFrame& frame, QWidget* parent = nullptr);

    QTabBar* tbsOptions = nullptr;
    QVector<QWidget*> picOptions;  // the four pages
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdApply = nullptr;

    // Editor
    QLabel* lblFontName = nullptr;
    QLineEdit* txtFontName = nullptr;
    QPushButton* cmdFont = nullptr;
    QLineEdit* txtFontSize = nullptr;
    QCheckBox* chkBold = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtTabSize = nullptr;
    QGroupBox* frmSample = nullptr;
    QVector<QLabel*> lblSample;
    QCheckBox* chkLinenums = nullptr;
    QCheckBox* chkIndent = nullptr;
    QCheckBox* chkHighlight = nullptr;
    QCheckBox* chkIndentGuides = nullptr;
    QCheckBox* chkFile = nullptr;
    QCheckBox* chkUpdateSave = nullptr;
    QCheckBox* chkNew = nullptr;

    // Paths
    QLabel* lblZudadivExe = nullptr;
    QLineEdit* txtEvexe = nullptr;
    QPushButton* cmdEvexe = nullptr;
    QLabel* lblEvRuntime = nullptr;
    QLineEdit* txtEvRuntime = nullptr;
    QPushButton* cmdEvRuntime = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtEvHelp = nullptr;
    QPushButton* cmdEvHelp = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* txtEvTessaform = nullptr;
    QPushButton* cmdEvTessaform = nullptr;
    QLabel* lblOptionalHelp = nullptr;
    QLineEdit* txtOptionalHelp = nullptr;
    QPushButton* cmdOptionalHelp = nullptr;

    // Syntax Coloring
    QLabel* lblTextColor = nullptr;
    QLabel* lblTextBackgroundColor = nullptr;
    QLabel* lblComments = nullptr;
    QLabel* lblCommentback = nullptr;
    QLabel* lblHighlight = nullptr;
    QLabel* lblKeywords = nullptr;
    QLabel* lblQuote = nullptr;
    QLabel* lblBranch = nullptr;
    QLabel* lblHandle = nullptr;
    QLabel* lblNumber = nullptr;
    QLabel* Label6 = nullptr;
    QRadioButton* optColorOn = nullptr;
    QCheckBox* chkDefaultColors = nullptr;
    QLabel* Label7 = nullptr;
    QRadioButton* optColorOff = nullptr;
    QVector<QFrame*> Shape1;

    // Customize
    QPushButton* cmdUser = nullptr;
    QLabel* Label8 = nullptr;
    QPushButton* cmdAssoc = nullptr;
    QLabel* Label9 = nullptr;
    QCheckBox* chkQuery = nullptr;
    QCheckBox* chkComments = nullptr;
    QLabel* Label4 = nullptr;
    QPlainTextEdit* txtComments = nullptr;

    // Paints the ten colour samples from the colours being edited.
    void ColorLabelColors();
    // Asks for the optional help file.
    void OFindOptionalHelp();


protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildEditorPage(QWidget* page);
    void BuildPathsPage(QWidget* page);
    void BuildColorPage(QWidget* page);
    void BuildCustomizePage(QWidget* page);
    void Form_Load();

    void ShowFontSample();
    void OFindZudadiv();
    void OFindTessaform();
    void OFindHelp();
    void OFindRuntime();
    // One path picker: the open dialog preset with `path`; `missing` is shown with `icon` when
    // the result is empty.
    void FindPath(QString& path, const QString& filter, const QString& preset, const QString& missing, int icon);
    void ShowPaths();
    void ColorLabel_Click(QLabel* label);
    // Gives the text sample and the plain ones the back sample's back colour, and the back sample the
    // text sample's fore colour.
    void MatchLabelBackColors();

    void tbsOptions_Click();
    void cmdFont_Click();
    void txtTabSize_Change();
    void chkFile_Click();
    void chkNew_Click();
    void chkDefaultColors_Click();
    void cmdApply_Click();
    void cmdOK_Click();
    void cmdUser_Click();
    void cmdAssoc_Click();

    IFrame& frame;
    Options working;  // the options being edited
    QLabel* queryCaption = nullptr;  // the wrapped caption of chkQuery
};

// Shows the options dialog owned by `frame`'s window: modal, or modeless (brought to the front
// when it is already open).
void ShowOptions(IFrame& frame, bool modal);
// On the first run for this user, offers the options dialog.
void AskFirstRun(IFrame& frame);

} // namespace qm
