#pragma once
// The batch sprite masker: masks every bitmap of a folder through the mask maker and writes each
// masked bitmap over its file. Cancel ends the batch after the file in hand.
#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace qm {

class FolderLists;
class frmMask;

class frmBatch : public QDialog {
    Q_OBJECT
public:
    explicit frmBatch(frmMask* maker);

    QLabel* Label1 = nullptr;
    QComboBox* Drive1 = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* Dir1 = nullptr;
    QLabel* Label4 = nullptr;
    QListWidget* File1 = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QLabel* Label3 = nullptr;

    bool CancelBatch = false;

    void OKButton_Click();
    void CancelButton_Click();

protected:
    void reject() override;  // Esc and the close box act as Cancel
    void closeEvent(QCloseEvent* event) override;

private:
    frmMask* maker;
    FolderLists* lists = nullptr;
    bool running = false;
};

} // namespace qm
