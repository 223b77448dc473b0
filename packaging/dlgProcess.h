#pragma once
// The "Please Wait" box shown while a package is copied or zipped. While it is up the pointer is
// the hourglass. A thin bar under the text shows how far the work is. Cancel (or Esc, or the close
// box) asks the work to stop and closes the box; otherwise whoever showed the box hides it. While
// the Cancel button is hidden the box can't be closed.
#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace qm {

class dlgProcess : public QDialog {
    Q_OBJECT
public:
    dlgProcess();

    QLabel* Label1 = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QPushButton* CancelButton = nullptr;

    // Moves the bar to `done`, the share of the work done, from 0 to 1.
    void ShowProgress(double done);

    void CancelButton_Click();
    void reject() override;

signals:
    void canceled();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    static constexpr int ProgressSteps = 1000;
};

} // namespace qm
