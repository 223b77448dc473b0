#pragma once
// The GUI builder's tool palette, docked at the left of the main window: 22 tool buttons
// cmdTools(0) to cmdTools(21), the grid and lock buttons and the close button with its caption
// strip. It only reports what was pressed; the host runs the commands (the design surface's
// cmdTools_Click does the designer's part).
#include <QVector>
#include <QWidget>

class QLabel;
class QToolButton;

namespace qm {

class GuiPalette : public QWidget {
    Q_OBJECT
public:
    explicit GuiPalette(QWidget* parent = nullptr);

    QVector<QToolButton*> cmdTools;
    QToolButton* chkGrid = nullptr; // pressed: the grid is off
    QToolButton* chkLock = nullptr; // pressed: designed controls cannot be moved or sized
    QToolButton* cmdGuiX = nullptr;
    QLabel* lblGui = nullptr;       // "lblGui(1)": the caption strip

    // The switches the buttons hold: the grid is on while its button is released, the controls
    // are locked while the lock button is pressed.
    bool GridOn() const;
    bool ControlsLocked() const;
    // Report the switch of their button.
    void chkGrid_Click();
    void chkLock_Click();
    // Asks the host to hide the palette: the host keeps the one shown-or-hidden state that this
    // button, the View menu's GUI Toolbar and the Gui Builder command all switch.
    void cmdGuiX_Click();

signals:
    void toolClicked(int index);
    void gridChanged(bool on);
    void lockChanged(bool locked);
    void closed();
};

} // namespace qm
