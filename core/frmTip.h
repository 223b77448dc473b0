#pragma once
// The tip of the day: one hint at a time, from a random start, with the choice whether the window
// opens at start-up.
#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;

namespace qm {

class frmTip : public QDialog {
    Q_OBJECT
public:
    explicit frmTip(QWidget* parent = nullptr);
    ~frmTip() override;

    QLabel* Picture1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblTipText = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdNextTip = nullptr;
    QCheckBox* chkLoadTipsAtStartup = nullptr;

    // Builds the tip list, picks a random start and shows the tip after it.
    void LoadTips();
    void DisplayCurrentTip();

    void done(int result) override;

private:
    void NextTip();
    void cmdOK_Click();
    void chkLoadTipsAtStartup_Click();
    void Form_Unload();

    QStringList tips;
    int currentTip = 0;  // 1 to the number of tips once one is shown
    bool unloaded = false;
};

// Shows the tip window: modal, or modeless (brought to the front when it is already open).
void ShowTip(bool modal, QWidget* owner);
// The end of the main window's load: the tip of the day, modally, when the option asks for it.
void ShowTipAtLoad(QWidget* owner);

} // namespace qm
