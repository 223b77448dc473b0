#pragma once
// The window properties dialog: the designed window's title, type, handle name, size, colours,
// font, menu bar, timer, tooltips and status bar. It opens with the design's current values; OK
// checks every field and then applies all of them, Cancel and the close box leave the design as
// it was.
#include "designer/GuiDesign.h"

#include <QDialog>
#include <QVector>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace qm {

// What the dialog asks of the design surface and the palette.
struct WindowPropertiesSeams {
    // While a type is chosen: the menu strip shown or hidden as the type would have it.
    std::function<void(bool shown)> previewMenu;
    // The palette's menu-editor button, off for the dialog window types.
    std::function<void(bool enabled)> enableMenuEditor;
    // OK has changed the design: the surface shows the new settings.
    std::function<void()> applied;
};

class frmColorDefault : public QDialog {
    Q_OBJECT
public:
    frmColorDefault(GuiDesign& design, WindowPropertiesSeams seams = {}, QWidget* parent = nullptr);

    // Opens the status-bar text box exactly while StatusBar is ticked.
    void StatusActive();

    QLineEdit* txtCaption = nullptr;
    QComboBox* Combo1 = nullptr; // "Combo1(7)": the window type
    QLineEdit* txtFont = nullptr;
    QPushButton* cmdFont = nullptr;
    QVector<QComboBox*> imgCombo; // 0 foreground, 1 background
    QLineEdit* txtHandle = nullptr;
    QLineEdit* txtWidth = nullptr;
    QLineEdit* txtHeight = nullptr;
    QCheckBox* chkMenu = nullptr;
    QCheckBox* chkTimer = nullptr;
    QCheckBox* chkTooltip = nullptr;
    QCheckBox* chkStatusbar = nullptr;
    QLineEdit* txtStatus = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    void Combo1_Click();
    void cmdFont_Click();
    void OKButton_Click();
    void reject() override;

    // The font size OK stores: the design's at load, the font dialog's after a choice.
    QString chosenFontSize;

private:
    void Form_Load();
    // The design with every field applied; nothing when a field is refused.
    std::optional<GuiDesign> Checked();
    // Shows the menu strip and the menu-editor button as the window type `type` has them.
    void PreviewType(const QString& type, bool menu);

    GuiDesign& design;
    WindowPropertiesSeams seams;
};

} // namespace qm
