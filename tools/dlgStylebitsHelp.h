#pragma once
// The stylebits wizard's help box: the statement's syntax and how the wizard fills it in.
#include <QDialog>

class QLabel;
class QPushButton;

namespace qm {

class dlgStylebitsHelp : public QDialog {
    Q_OBJECT
public:
    explicit dlgStylebitsHelp(QWidget* parent = nullptr);

    QLabel* lblSyntax = nullptr;
    QLabel* lblHelp = nullptr;
    QPushButton* OKButton = nullptr;

    // The help text, paragraphs separated by an empty line.
    static QString HelpText();

private:
    void Form_Load();
    void OKButton_Click();
};

} // namespace qm
