#pragma once
// The custom-keywords editor: the words of keywords.txt in the data folder, which every code
// window colours as keywords besides the language's own.
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace qm {

class CodeWindows;

class frmKeywords : public QDialog {
    Q_OBJECT
public:
    // Keyword changes reach every open one of `windows`.
    frmKeywords(CodeWindows* windows, QWidget* parent);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPlainTextEdit* txtDisplay = nullptr;
    QPushButton* cmdOkay = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdDelete = nullptr;

    // What the box shows when the data folder holds no keywords.txt.
    static const QString Placeholder;

private:
    CodeWindows* windows;
    void Form_Load();
    void cmdOkay_Click();
    void cmdCancel_Click();
    void cmdDelete_Click();
};

} // namespace qm
