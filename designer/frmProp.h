#pragma once
// The control properties dialog: place and size in pixels, handle extension, tooltip, branch,
// label, colour and bitmap of one designed control, or its deletion. A text a form file cannot
// hold is refused before anything is applied and the dialog stays open for correction; otherwise
// OK applies the fields in turn, and DELETE hides the control and then does the same.
#include "designer/GuiDesign.h"

#include <QDialog>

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
    // closed. A place or size the boxes cannot show is reported instead, and the element stays.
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
    // Fills the boxes from the element; false where a place or size is no 16-bit number of pixels.
    bool Form_Load();
    // How OK ended: the dialog closes after Done and Failed, and stays open after StayOpen.
    enum class Outcome { Done, StayOpen, Failed };
    // True when a form file can hold every text.
    bool TextsFit();
    // Applies the boxes to the element in turn. A place, size, colour or bitmap the element cannot
    // take fails there, with what came before it applied.
    Outcome Apply();

    GuiDesign& design;
    GuiKind propKind;
    int propIndex;
    QString propBitmapFile; // where OK reads a bitmap button's picture: its bitmap, or the one chosen
    bool propDelete = false; // DELETE was confirmed
    bool loaded = false;     // the boxes show the element
};

} // namespace qm
