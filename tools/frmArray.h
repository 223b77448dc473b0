#pragma once
// The array maker: names an array, collects its items and puts the VUVAR code that dimensions and
// fills it on the clipboard.
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qm {

class frmArray : public QDialog {
    Q_OBJECT
public:
    explicit frmArray(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text2 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* optString = nullptr;
    QRadioButton* optNumeric = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    void cmdAdd_Click();
    void OKButton_Click();

protected:
    void changeEvent(QEvent* event) override;

private:
    QString itemString;  // "|" before each item added so far
};

} // namespace qm
