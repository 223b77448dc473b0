#pragma once
// The window properties dialog: the designed window's title, type, handle name, size, colours,
// font, menu bar, timer, tooltips and status bar. It opens with the design's current values. A
// chosen window type acts on the menu bar at once; OK applies the fields in turn, after refusing
// texts a form file cannot hold; Cancel and the close box change nothing more.
#include "designer/GuiDesign.h"

#include <QDialog>
#include <QVector>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace qm {

// What the dialog asks of the design surface and the palette.
struct WindowPropertiesSeams {
    // A type was chosen: the menu strip shown or hidden, and the design's menu bar with it.
    std::function<void(bool shown)> showMenu;
    // The palette's menu-editor button, off for the dialog window types.
    std::function<void(bool enabled)> enableMenuEditor;
    // OK has changed the design: the surface shows the new settings, and when OK went through all
    // its steps (`whole`) pushes the window's font and colours onto the controls.
    std::function<void(bool whole)> applied;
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

    // The font size OK stores: the design's at load, the font dialog's after a choice.
    QString chosenFontSize;

private:
    void Form_Load();
    // True when a form file can hold the texts.
    bool TextsFit();
    // Applies the fields to the design in turn; false where a colour or size cannot be taken, with
    // what came before it applied.
    bool Apply();

    GuiDesign& design;
    WindowPropertiesSeams seams;
};

} // namespace qm
