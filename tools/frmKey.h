#pragma once
// The key-code previewer: shows the virtual-key code, character code and modifiers of every key
// pressed, with reference tables of virtual-key and character codes.
#include <QVector>
#include <QWidget>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace qm {

class frmKey : public QWidget {
    Q_OBJECT
public:
    explicit frmKey(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QVector<QLabel*> Label2;  // 0 keys pressed, 1 ASCII value, 2 VK value (headings)
    QVector<QLabel*> lblKey;  // the values under those headings
    QPushButton* cmdDone = nullptr;
    QPushButton* Command1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* Label4 = nullptr;
    QPlainTextEdit* txtAscii = nullptr;
    QLabel* Label3 = nullptr;
    QPlainTextEdit* txtCodes = nullptr;

    // A key going down: its virtual-key code and the shift bits held (1 Shift, 2 Ctrl, 4 Alt).
    void Form_KeyDown(int keyCode, int shift);
    // A key typing the character with code `keyAscii`.
    void Form_KeyPress(int keyAscii);

protected:
    // The window sees every key before the control that has the focus.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();
    void Command1_Click();
    void cmdDone_Click();
    void SetKeyLabel(int index, const QString& text);
};

} // namespace qm
