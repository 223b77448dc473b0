#pragma once
// The stylebits wizard: picks a kind of window or control and the style bits to add or remove,
// and copies the matching stylebits statement to the clipboard.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace qm {

class frmStylebits : public QDialog {
    Q_OBJECT
public:
    explicit frmStylebits(QWidget* parent = nullptr);

    QLabel* lblObject = nullptr;
    QComboBox* cboObject = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdCopy = nullptr;
    QCheckBox* chkEx = nullptr;
    QRadioButton* optAdd = nullptr;
    QRadioButton* optRemove = nullptr;
    QLabel* lblBits = nullptr;
    QListWidget* lstBits = nullptr;

    // Each appends its group of style entries to lstBits.
    void AddCommonStyles();
    void AddWindowStyles();
    void AddButtonStyles();
    void AddComboboxStyles();
    void AddListboxStyles();
    void AddTextboxStyles();
    void AddStatictextStyles();
    void AddDialogStyles();
    void AddExWindowStyles();
    void AddExCommonStyles();

private:
    void Form_Load();
    void cboObject_Click();
    void chkEx_Click();
    void cmdCopy_Click();
    void cmdHelp_Click();
    void cmdCancel_Click();
    // Empties lstBits and fills it for the chosen kind and the state of Extended Styles.
    void FillBits();
    void AddEntries(const QStringList& entries);
};

} // namespace qm
