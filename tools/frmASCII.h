#pragma once
// The ASCII chart: the character codes 33 to 255 with their characters, the chosen one enlarged.
#include <QWidget>

class QLineEdit;
class QListWidget;

namespace qm {

class frmASCII : public QWidget {
    Q_OBJECT
public:
    explicit frmASCII(QWidget* parent = nullptr);

    QListWidget* lst64 = nullptr;
    QLineEdit* txtChar = nullptr;

    // The chart window that is open, or null; there is at most one.
    static frmASCII* Open();
    // Shows the open chart in front, or a new one owned by `owner` when none is open.
    static frmASCII* ShowChart(QWidget* owner);
    // Closes the open chart and opens a new one without an owner, which closes when `closesWith`
    // (the main window) goes.
    static frmASCII* ShowNewChart(QWidget* closesWith);

private:
    void Form_Load();
    void lst64_Click();
};

} // namespace qm
