#pragma once
// The control properties dialog: place and size in pixels, handle extension, tooltip, branch,
// label, colour and bitmap of one designed control, or its deletion. Every field is checked before
// anything is applied: a refused field is named and stays open for correction.
#include "designer/GuiDesign.h"

#include <QDialog>
#include <optional>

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
    // The edited element with every field applied; nothing when a field is refused.
    std::optional<GuiElement> Checked();

    GuiDesign& design;
    GuiKind propKind;
    int propIndex;
};

} // namespace qm
