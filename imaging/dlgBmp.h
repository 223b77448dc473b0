#pragma once
// The instructions shown before an area of a bitmap is taken into the icon editor, with the
// choice not to see them again while the program runs.
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace qm {

// The user asked not to see the bitmap instructions again; kept for the program's run only.
inline bool NoBmpInstructions = false;

class dlgBmp : public QDialog {
    Q_OBJECT
public:
    explicit dlgBmp(QWidget* parent = nullptr);

    QLabel* lblBmp = nullptr;
    QCheckBox* chkAgain = nullptr;
    QPushButton* OKButton = nullptr;

    void OKButton_Click();

protected:
    void done(int result) override;  // every way of closing the box
};

} // namespace qm
