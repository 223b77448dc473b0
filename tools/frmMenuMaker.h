#pragma once
// The menu maker: collects menu items with their branch labels and puts one VUVAR Menu or
// Popupmenu statement on the clipboard.
#include <QDialog>
#include <QVector>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qm {

// Numbers the default item names; it runs on across every menu made while the program runs.
inline int MenuItemCounter = 0;

class frmMenuMaker : public QDialog {
    Q_OBJECT
public:
    explicit frmMenuMaker(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Text4 = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdCopy = nullptr;
    QPushButton* cmdCancel = nullptr;
    QVector<QRadioButton*> optType;  // 0 Regular Menu, 1 Popup Menu

    void optType_Click();
    void cmdAdd_Click();
    void cmdCopy_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString items;  // ", " before each item added so far
};

} // namespace qm
