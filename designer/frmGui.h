#pragma once
// The design surface: the one window on which the user draws the designed window. It owns the
// design (a GuiDesign value) and shows it: the drawing area `picBase` with its dot grid, a real
// control for every designed control, the strip that stands for the menu bar and the designed
// status bar. Every mouse event on the drawing area goes through the surface, which draws, selects,
// moves and sizes controls on the 5-pixel grid. What it needs of the main window comes through
// DesignerServices.
#include "designer/DesignerServices.h"
#include "designer/GuiDesign.h"

#include <QHash>
#include <QMdiSubWindow>
#include <QPointF>
#include <QVector>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class QFrame;
class QLabel;
class QMouseEvent;

namespace qm {

class GuiPictureBox;

// The side of a sizing handle, and the smallest size the handles give a control, in twips.
inline constexpr float GuiHandleSide = 135;

class frmGui : public QMdiSubWindow {
    Q_OBJECT
public:
    // An empty design that keeps the window settings of `settings` (the previous design's), shown
    // at the top-left corner of its parent. The window deletes itself when it closes.
    explicit frmGui(DesignerServices services, const GuiDesign& settings = GuiDesign(), QWidget* parent = nullptr);

    // The design as it stands, for saving and for the generator.
    const GuiDesign& Design() const { return design; }
    // Replaces the design and shows it anew, its controls with their templates' look, stacked as a
    // form file read in `order` stacks them (each comes to the front as it is read, group boxes and
    // graphic boxes go to the back); without an order, as the design's own form file lists them.
    void LoadDesign(GuiDesign newDesign, const std::vector<GuiElementRef>& order);
    void LoadDesign(GuiDesign newDesign);
    // Applies `edit` to the design and shows the result.
    void UpdateDesign(const std::function<void(GuiDesign&)>& edit);
    // Reads the form file `path` once the close question has let the design go: the surface starts
    // afresh and takes the file's records in turn. The first that fails ends the reading, reported
    // in a box titled "Error loading form.", and what was read before it stays. Read whole, the
    // window's back colour goes to the controls that take it. True when the whole file was read.
    bool ReadForm(const QString& path);
    // Writes the design to the form file `path` and says so on the status line. A design or file
    // that cannot be written is reported in a message box and stays marked as changed; false then.
    bool WriteForm(const QString& path);
    // The generated program in a new code window, with the handler outline when `Outline` is -1.
    void Compile(int Outline);

    // Repaints the dot grid (visible dots while the grid is on, else none).
    void DrawGrid();
    // The palette's switches: the dot grid shown and controls snapping to it (on at first), and
    // the lock that keeps controls from being moved or sized (off at first).
    bool GridOn() const { return gridOn; }
    void SetGridOn(bool on);
    bool ControlsLocked() const { return controlsLocked; }
    void SetControlsLocked(bool on);
    // Shows or hides the menu strip; the design's menu bar follows.
    void GuiShowMenu(bool doShow);
    // A palette button: hides the sizing handles, brings the surface back to its normal state and
    // runs the designer's part: arms a drawing tool (4 to 14, 18 to 21), opens the window
    // properties (15) or the menu editor (16), or compiles (1 with the outline, 17 without).
    // False for the buttons the main window runs itself: new (0), open (2) and save (3).
    bool cmdTools_Click(int Index);
    // Arms the drawing tool of `kind`: the next drag on the drawing area draws such a control.
    void ArmDrawTool(GuiKind kind);
    // Puts the drawing tool away: the next drag on the drawing area draws nothing.
    void DisarmDrawTool();
    // Colours the sizing handles after the lock.
    void ColorHandles();
    void HideHandles();
    // The close question: true when the window may close.
    bool QueryUnload();
    void ShowWindowProperties();
    void ShowMenuEditor();
    void ShowProperties(GuiElementRef element);

    // The widget that shows a designed control; nullptr for the template (index 0) or an unknown index.
    QWidget* Control(GuiElementRef element) const;

    GuiPictureBox* picBase = nullptr;
    QLabel* lblMenu = nullptr;
    QFrame* sBar = nullptr;
    QLabel* lblStatusbar = nullptr;
    QFrame* Shape1 = nullptr; // bottom-right sizing handle
    QFrame* Shape2 = nullptr; // top-left sizing handle

    // The drawing tool.
    QString guiToolType;   // tool word of the armed tool
    bool guiDrawing = false;
    bool guiDragged = false;
    QPointF guiDrawStart;  // twips
    // The selection: the control the handles size, the combobox's index, the grab point (twips).
    std::optional<GuiElementRef> selControl;
    int selComboIndex = 0;
    QPointF grab;

signals:
    // The window is closing; `design` carries its settings over to the next one.
    void unloaded(const GuiDesign& design);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool gridOn = true;
    bool controlsLocked = false;

    // What a mouse gesture on the drawing area acts on.
    enum class Target { Background, Control, Shape1, Shape2 };
    struct MouseTarget {
        Target target = Target::Background;
        GuiElementRef element{GuiKind::Button, 0};
    };

    void Form_Activate();
    void Form_Resize();
    void Form_Unload();
    void lblMenu_MouseUp(Qt::MouseButton button);
    void sBar_PanelClick();

    void picBase_Mouse(QMouseEvent* event);
    MouseTarget HitTest(QPoint pixel) const;
    void picBase_MouseDown(Qt::MouseButton button, QPointF at);
    void picBase_MouseMove(Qt::MouseButtons buttons, QPointF at);
    void picBase_MouseUp(Qt::MouseButton button, QPointF at);
    void DrawRubberBand(QPointF at);
    void AddControl(GuiKind kind, QPointF release);
    void Control_MouseDown(GuiElementRef element, Qt::MouseButton button, QPointF inside);
    void Control_MouseMove(GuiElementRef element, Qt::MouseButtons buttons, QPointF inside);
    void Control_MouseUp(GuiElementRef element, Qt::MouseButton button, QPointF inside);
    void Shape1_MouseMove(Qt::MouseButtons buttons, QPointF at);
    void Shape2_MouseMove(Qt::MouseButtons buttons, QPointF at);
    void Shape_MouseUp();
    // Gives the selected control the size `width` x `height` (twips) as the handles ask for it.
    void SizeSelected(double width, double height);
    void PlaceHandles();

    // Shows the whole design anew: window, menu strip, status bar and every control.
    void ShowDesign(const std::vector<GuiElementRef>& order);
    // Brings the window's parts in line with the design (title, size, colours, strip, status bar).
    void ShowWindowParts();
    void ShowControls();
    void ShowMenuStrip(bool shown);
    void ShowStatusBar();
    QWidget* MakeControl(GuiElementRef element);
    // The window's settings pushed onto the existing controls, hidden ones included: its back
    // colour, a fore colour, its font (a combobox is printed anew in it).
    void MatchBackColors();
    void SetControlForeColors(qint32 foreColor);
    void SetControlFonts();
    GuiElement& Element(GuiElementRef element) { return design.Element(element.kind, element.index); }
    QPointF Snapped(QPointF at) const;
    void SetStatus(const QString& text) const;

    GuiDesign design;
    DesignerServices services;
    QWidget* client = nullptr;
    std::array<QVector<QWidget*>, GuiKindCount> controls;
    QHash<QWidget*, GuiElementRef> controlRefs;
    MouseTarget mouseTarget;
    QPointF shape1Pos;           // top-left corners of the handles, twips
    QPointF shape2Pos;
    bool stripShown = true;
    bool userSizing = false;     // the user is dragging the window's frame
};

} // namespace qm
