#pragma once
// The picker of the 15 standard toolbar pictures. The current picture's number, StdImageIndex
// (1 to 15), is kept from one showing to the next; Cancel sets it to 0.
#include <QDialog>
#include <QVector>

class QPushButton;

namespace qm {

class PictureBox;

class dlgImage : public QDialog {
    Q_OBJECT
public:
    explicit dlgImage(QWidget* parent = nullptr);

    inline static int StdImageIndex = 1;

    PictureBox* picBox = nullptr;
    QVector<QPushButton*> cmdNext;  // 0 "<", 1 ">"
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    void cmdNext_Click(int index);
    void OKButton_Click();
    void CancelButton_Click();

protected:
    void reject() override;  // Esc and the close box act as Cancel

private:
    void ShowPicture();
};

} // namespace qm
