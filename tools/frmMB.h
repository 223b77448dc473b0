#pragma once
// The message-box maker: designs a message box, shows the VUVAR code that beeps and shows it,
// previews it and puts the code on the clipboard.
#include <QDialog>
#include <QVector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace qm {

class frmMB : public QDialog {
    Q_OBJECT
public:
    explicit frmMB(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLineEdit* txtTitle = nullptr;
    QLabel* Label2 = nullptr;
    QPlainTextEdit* txtMessage = nullptr;
    QGroupBox* grpButtons = nullptr;
    QVector<QRadioButton*> optOK;
    QGroupBox* grpIcon = nullptr;
    QToolButton* optNone = nullptr;
    QToolButton* optInfo = nullptr;
    QToolButton* optQuestion = nullptr;
    QToolButton* optExclaim = nullptr;
    QToolButton* optCritical = nullptr;
    QLabel* Label3 = nullptr;
    QPlainTextEdit* txtCode = nullptr;
    QPushButton* cmdCreate = nullptr;
    QPushButton* cmdTest = nullptr;
    QPushButton* cmdCopy = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdCreate_Click();
    void cmdTest_Click();
    void cmdCopy_Click();

protected:
    void changeEvent(QEvent* event) override;

private:
    // The selected icon (0 none to 4 critical) and button set (0 to 5).
    int SelectedIcon() const;
    int SelectedButtons() const;

    QVector<QToolButton*> icons;  // in the order of MBIcons
};

} // namespace qm
