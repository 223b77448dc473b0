#pragma once
// The control properties dialog: place and size in pixels, handle extension, tooltip, branch,
// label, colour and bitmap of one designed control, or its deletion. A text a form file cannot
// hold, or a bitmap that cannot be read, is refused before anything is applied and the dialog stays
// open for correction; otherwise OK applies the fields in turn.
#include "designer/GuiDesign.h"

#include <QDialog>
#include <QImage>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qm {

class frmProp : public QDialog {
    Q_OBJECT
public:
    frmProp(GuiDesign& design, GuiKind kind, int index, QWidget* parent = nullptr);

    // Shows the dialog for element `index` of `kind` modally, owned by `owner`; returns when it has
    // closed.
    static void ShowProp(GuiDesign& design, GuiKind kind, int index, QWidget* owner);

    QLineEdit* txtCaption = nullptr;
    QLineEdit* txtTooltip = nullptr;
    QLineEdit* txtBranch = nullptr;
    QLineEdit* txtExt = nullptr;
    QComboBox* imgCombo = nullptr;
    QLineEdit* txtBitmap = nullptr;
    QPushButton* cmdBitmap = nullptr;
    QLineEdit* txtX = nullptr;
    QLineEdit* txtY = nullptr;
    QLineEdit* txtWidth = nullptr;
    QLineEdit* txtHeight = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* cmdDelete = nullptr;

    void OKButton_Click();
    void cmdDelete_Click();
    void cmdBitmap_Click();

private:
    void Form_Load();
    // How OK ended: the dialog closes after Done and Failed, and stays open after StayOpen.
    enum class Outcome { Done, StayOpen, Failed };
    // True when every text fits a form file and a bitmap named is a picture (kept in chosenPicture).
    bool TextsFit();
    // Applies the boxes to the element in turn. A place, size or colour the element cannot take
    // fails there, with what came before it applied.
    Outcome Apply();

    GuiDesign& design;
    GuiKind propKind;
    int propIndex;
    QImage chosenPicture; // the picture of the bitmap named, read by TextsFit
};

} // namespace qm
