#pragma once
// "Manage Add-ins": the list of user applications, edited and written back to the slots on OK,
// which also shows them on the frame's toolbar.
#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace qm {

class IFrame;

class frmUser : public QDialog {
    Q_OBJECT
public:
    explicit frmUser(IFrame& frame, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QListWidget* lstApps = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdRemove = nullptr;

private:
    void UpdateButtons();
    void cmdAdd_Click();
    void cmdRemove_Click();
    void OKButton_Click();

    IFrame& frame;
    qint16 appCount = 0;  // programs listed
};

} // namespace qm
