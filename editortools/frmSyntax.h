#pragma once
// The syntax viewer: every keyword of the syntax-help table in sorted order; the chosen one's
// syntax and description can be copied to the clipboard.
#include <QDialog>
#include <QStringList>

#include <functional>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace qm {

// Waits `ms` milliseconds while the windows stay responsive.
void PauseResponsive(int ms);

class frmSyntax : public QDialog {
    Q_OBJECT
public:
    // `pause` holds the copy confirmation on screen for the milliseconds it is given.
    explicit frmSyntax(QWidget* parent = nullptr, std::function<void(int)> pause = PauseResponsive);

    QLabel* Label1 = nullptr;
    QComboBox* cmbList = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    QPushButton* cmdCopy = nullptr;
    QPushButton* CancelButton = nullptr;

    // What the text box shows until a keyword is chosen.
    static const QString Prompt;

protected:
    void changeEvent(QEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();
    void cmbList_Click();
    void cmdCopy_Click();

    // The syntax-help entries in the order of the list: item k shows the key of entry k.
    QStringList SortedEntries;
    std::function<void(int)> pause;
    // Whether the copy confirmation shows: Copy and Exit then does nothing.
    bool confirming = false;
};

} // namespace qm
