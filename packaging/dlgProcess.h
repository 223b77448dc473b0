#pragma once
// The "Please Wait" box shown while a package is copied or zipped. While it is up the pointer is
// the hourglass. Cancel (or Esc, or the close box) asks the copying to stop after the file in
// hand; the box itself is hidden by whoever showed it. While zipping the Cancel button is hidden
// and the box can't be closed.
#include <QDialog>

class QLabel;
class QPushButton;

namespace qm {

class dlgProcess : public QDialog {
    Q_OBJECT
public:
    dlgProcess();

    QLabel* Label1 = nullptr;
    QPushButton* CancelButton = nullptr;

    void CancelButton_Click();
    void reject() override;

signals:
    void canceled();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

} // namespace qm
