/*
 * Shows a GuiDesign as an MDI window that stands in for the designed window, with a menu strip, a
 * drawing area with grid and selection handles, and a status bar. The design is the single source:
 * ShowDesign rebuilds one widget per element from it, while ShowWindowParts and ShowControls
 * refresh them in place. Mouse presses on the strip, the status bar and the bare client area are
 * caught by eventFilter and lead to the menu editor, panel prompts or the window properties
 * dialog. The dialogs edit the same design object through their seams, and this window redraws
 * from it afterwards. Size, move and close events keep Width, Height, Left, Top and guiChanged up
 * to date.
 */
#include "designer/frmGui.h"

#include "core/Controls.h"
#include "core/Globals.h"
#include "core/Options.h"
#include "core/ColorTable.h"
#include "core/ToolWindows.h"
#include "designer/DesignedControls.h"
#include "designer/GuiCreators.h"
#include "designer/GuiFormFile.h"
#include "designer/GuiPictureBox.h"
#include "designer/dlgMenu.h"
#include "designer/frmColorDefault.h"
#include "designer/frmProp.h"
#include "platform/InputBox.h"
#include "platform/MsgBox.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <algorithm>

namespace qm {

namespace {

constexpr int MenuStripHeight = 20; // pixels

// Backgrounds on which the grid's dots and the status-bar hint are white rather than black.
bool DarkBackground(qint32 value)
{
    // The values are in the same form as BaseBackColor's result, and only an exact match counts as
    // dark.
    constexpr qint32 dark[] = {0x000000, 0x808080, 0x000080, 0x008080, 0x008000, 0x800000, 0x808000, 0x800080};
    return std::find(std::begin(dark), std::end(dark), value) != std::end(dark);
}

QFrame* Handle(QWidget* parent, const char* name)
{
    auto* handle = qm::MakeControl<QFrame>(parent, name);
    handle->setAutoFillBackground(true);
    // The handles let clicks fall through to the drawing area beneath them.
    handle->setAttribute(Qt::WA_TransparentForMouseEvents);
    // GuiHandleSide is given in twips and converted separately on each axis.
    handle->resize(TwipsToPixels(GuiHandleSide, TwipsPerPixelX), TwipsToPixels(GuiHandleSide, TwipsPerPixelY));
    handle->hide();
    return handle;
}

void Paint(QWidget* w, const QColor& back, const QColor& fore)
{
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, back);
    palette.setColor(QPalette::WindowText, fore);
    w->setPalette(palette);
}

} // namespace

frmGui::frmGui(DesignerServices services, const GuiDesign& settings, QWidget* parent)
    : QMdiSubWindow(parent), design(settings.Fresh()), services(std::move(services))
{
    setObjectName("frmGui");
    DeleteOnClose(this);
    client = new QWidget;
    client->setObjectName("frmGuiClient");
    setWidget(client);
    // The filter catches presses on the client's own background; see eventFilter.
    client->installEventFilter(this);

    lblMenu = qm::MakeControl<QLabel>(client, "lblMenu");
    lblMenu->setFrameShape(QFrame::Panel);
    lblMenu->setFrameShadow(QFrame::Raised);
    lblMenu->setAutoFillBackground(true);
    lblMenu->installEventFilter(this);

    picBase = qm::MakeControl<GuiPictureBox>(client, "picBase");
    picBase->onMouse = [this](QMouseEvent* event) { picBase_Mouse(event); };

    lblStatusbar = qm::MakeControl<QLabel>(picBase, "lblStatusbar", "Click Statusbar to Add or Remove Panels");
    lblStatusbar->setAutoFillBackground(true);
    // The hint ignores the mouse, so presses over it reach the drawing area.
    lblStatusbar->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblStatusbar->adjustSize();
    lblStatusbar->hide();
    Shape2 = Handle(picBase, "Shape2");
    Shape1 = Handle(picBase, "Shape1");

    sBar = qm::MakeControl<QFrame>(client, "sBar");
    sBar->setToolTip("Click here to modify Statusbar!");
    sBar->setFrameShape(QFrame::StyledPanel);
    auto* panels = new QHBoxLayout(sBar);
    panels->setContentsMargins(2, 2, 2, 2);
    panels->addStretch();
    sBar->installEventFilter(this);

    // Each activation repaints the grid.
    connect(this, &QMdiSubWindow::aboutToActivate, this, &frmGui::Form_Activate);

    lblMenu->setText(design.MenuStripCaption());
    // An empty order leaves the new controls stacked in creation order.
    ShowDesign({});
    SetStatus("Right click the window or controls for a properties dialog!");
    ColorHandles();
}

QWidget* frmGui::Control(GuiElementRef element) const
{
    const QVector<QWidget*>& array = controls[std::size_t(element.kind)];
    // Slot 0 of each kind holds the template, which has no widget. Index 0, a negative index or
    // one past the array all give nullptr. With three buttons in the design, indices 1 and 2 give
    // widgets, while 0 and 3 give nullptr.
    return element.index > 0 && element.index < array.size() ? array[element.index] : nullptr;
}

void frmGui::SetStatus(const QString& text) const
{
    if (services.setStatusText)
        services.setStatusText(text);
}

// The design as a whole.

void frmGui::LoadDesign(GuiDesign newDesign, const std::vector<GuiElementRef>& order)
{
    design = std::move(newDesign);
    // A tool armed over the design that was there draws nothing on this one.
    DisarmDrawTool();
    selControl.reset();
    selComboIndex = 0;
    // Both the selection and its handles refer to widgets that ShowDesign is about to delete.
    HideHandles();
    // A design shown anew has no hint above its status bar until the window properties put it there.
    lblStatusbar->hide();
    lblMenu->setText(design.MenuStripCaption());
    ShowDesign(order);
}

void frmGui::LoadDesign(GuiDesign newDesign)
{
    // The order is computed before the design is moved into the other overload.
    const std::vector<GuiElementRef> order = FileOrder(newDesign);
    LoadDesign(std::move(newDesign), order);
}

void frmGui::UpdateDesign(const std::function<void(GuiDesign&)>& edit)
{
    // The element count of every kind is recorded before the edit, so that additions and removals
    // can be detected afterwards.
    std::array<int, GuiKindCount> counts;
    for (const GuiKindInfo& info : GuiKinds)
        counts[std::size_t(info.kind)] = design.Count(info.kind);
    edit(design);
    bool sameElements = true;
    for (const GuiKindInfo& info : GuiKinds)
        sameElements = sameElements && counts[std::size_t(info.kind)] == design.Count(info.kind);
    // With the same counts, the existing widgets are kept and only refreshed. Any change in count
    // rebuilds them all through LoadDesign, which also clears the selection.
    if (sameElements) {
        ShowWindowParts();
        ShowControls();
    } else {
        // LoadDesign takes the design by value, so it works on a copy of the edited design.
        LoadDesign(design);
    }
}

bool frmGui::ReadForm(const QString& path)
{
    // A refused save question cancels the read before anything changes.
    if (!QueryUnload())
        return false;
    // The fresh surface shows its status bar as the settings before the reading say.
    const bool statusBarShown = design.guiStatusbar;
    GuiFormRead read{design.Fresh(), {}};
    const FileResult<> whole = ReadGuiForm(path, read);
    // The surface is rebuilt even after a failed read, showing whatever the reader stored before
    // it stopped.
    LoadDesign(std::move(read.design), read.order);
    if (!whole) {
        // A reading that stopped never brought the menu strip's caption and the status bar's
        // visibility in line with what it read: they stay as the fresh surface had them.
        lblMenu->setText(MenuStripHint);
        sBar->setVisible(statusBarShown);
        MsgBox(whole.error(), vbCritical, FormLoadErrorTitle);
        return false;
    }
    // Controls take the window's background only after a read that went through to the end.
    MatchBackColors();
    return true;
}

bool frmGui::WriteForm(const QString& path)
{
    if (const FileResult<> written = WriteGuiForm(design, path); !written) {
        MsgBox(written.error(), vbCritical);
        return false;
    }
    SetStatus(FormSavedText(path));
    return true;
}

void frmGui::Compile(int Outline)
{
    if (!services.generateProgram)
        return;
    // A nonzero Outline is passed on as true; cmdTools_Click uses -1 and 0.
    const QString program = services.generateProgram(design, Outline != 0);
    if (services.openCodeWindow)
        services.openCodeWindow(program);
}

void frmGui::ShowDesign(const std::vector<GuiElementRef>& order)
{
    // Every designed widget is deleted before new ones are made from the current counts.
    for (QVector<QWidget*>& array : controls) {
        qDeleteAll(array);
        array.clear();
    }
    controlRefs.clear();
    for (const GuiKindInfo& info : GuiKinds) {
        QVector<QWidget*>& array = controls[std::size_t(info.kind)];
        array.append(nullptr); // the template shows nowhere
        for (int i = 1; i < design.Count(info.kind); ++i)
            array.append(MakeControl({info.kind, i}));
    }
    // The order is walked front to back. Kinds that ReadToBack selects are lowered and the rest
    // are raised, so the last entry of each group ends at that group's extreme.
    for (const GuiElementRef& ref : order) {
        if (ReadToBack(ref.kind))
            Control(ref)->lower();
        else
            Control(ref)->raise();
    }
    ShowWindowParts();
    ShowControls();
    // A combobox read is labelled in its template's font and colour.
    for (int i = 1; i < design.Count(GuiKind::ComboBox); ++i)
        PrintComboLabel(Control({GuiKind::ComboBox, i}), i);
    // The handles are raised last so that they sit above every control, with Shape1 topmost.
    Shape2->raise();
    Shape1->raise();
}

void frmGui::ShowControls()
{
    for (const GuiKindInfo& info : GuiKinds)
        for (int i = 1; i < design.Count(info.kind); ++i)
            ShowDesignedControl(Control({info.kind, i}), design, info.kind, i);
}

void frmGui::ShowWindowParts()
{
    setWindowTitle(design.Caption);
    move(TwipsToPixels(design.Left, TwipsPerPixelX), TwipsToPixels(design.Top, TwipsPerPixelY));
    const QSize size(TwipsToPixels(design.Width, TwipsPerPixelX), TwipsToPixels(design.Height, TwipsPerPixelY));
    // Resizing only on a real difference avoids a resize event, and the Form_Resize that follows,
    // when nothing changed.
    if (this->size() != size)
        resize(size);
    ShowMenuStrip(design.guiHasMenu);
    ShowStatusBar();
    Form_Resize();
}

void frmGui::ShowMenuStrip(bool shown)
{
    stripShown = shown;
    lblMenu->setVisible(shown);
    Form_Resize();
}

void frmGui::ShowStatusBar()
{
    auto* panels = static_cast<QHBoxLayout*>(sBar->layout());
    // The stretch added in the constructor is always the last item, so every item except that one
    // is removed.
    while (panels->count() > 1) {
        QLayoutItem* item = panels->takeAt(0);
        delete item->widget();
        delete item;
    }
    for (int p = 0; p < design.StatusPanels.size(); ++p) {
        auto* panel = qm::MakeControl<QLabel>(sBar, QStringLiteral("Panel(%1)").arg(p + 1), design.StatusPanels[p]);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        // Panel p is inserted at index p, which keeps the panels in order and the stretch after
        // them.
        panels->insertWidget(p, panel);
        // A new child of a shown bar would only be shown later, and until then the layout leaves
        // it out of the bar's height.
        panel->show();
    }
    sBar->setVisible(design.guiStatusbar);
}

// The window.

void frmGui::Form_Activate()
{
    DrawGrid();
}

void frmGui::Form_Resize()
{
    const int outerWidth = width();
    const int top = stripShown ? MenuStripHeight : 0;
    // The drawing area starts below the strip when the strip is shown. Its height is the window
    // height in twips less 20 twips, converted back to pixels.
    picBase->setGeometry(0, top, outerWidth, TwipsToPixels(height() * TwipsPerPixelY - 20, TwipsPerPixelY));
    lblMenu->setGeometry(0, 0, outerWidth, MenuStripHeight);
    // The bar's height comes from its size hint, so it follows the panels' fonts.
    const int barHeight = sBar->sizeHint().height();
    sBar->setGeometry(0, client->height() - barHeight, client->width(), barHeight);
    // The hint is placed three of its own heights above the status bar, in picBase coordinates.
    lblStatusbar->move(0, sBar->y() - picBase->y() - 3 * lblStatusbar->height());
    DrawGrid();
}

void frmGui::resizeEvent(QResizeEvent* event)
{
    QMdiSubWindow::resizeEvent(event);
    // Only sizes set by the user's own dragging are written to the design. Sizes set by code, and
    // minimised or maximised states, are not.
    if (userSizing && !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))) {
        const float width = float(this->width() * TwipsPerPixelX);
        const float height = float(this->height() * TwipsPerPixelY);
        // Comparing in pixels means that a resize which lands on the design's own pixel size does
        // not replace its twips or mark a change.
        if (TwipsToPixels(design.Width, TwipsPerPixelX) != this->width()
            || TwipsToPixels(design.Height, TwipsPerPixelY) != this->height()) {
            design.Width = width;
            design.Height = height;
            design.guiChanged = true;
        }
    }
    // Form_Resize lays out the client's children, so it must wait until the client exists.
    if (client)
        Form_Resize();
}

void frmGui::moveEvent(QMoveEvent* event)
{
    QMdiSubWindow::moveEvent(event);
    // Where the surface stands in the main window is kept with the design, but is no change to it.
    design.Left = float(x() * TwipsPerPixelX);
    design.Top = float(y() * TwipsPerPixelY);
}

void frmGui::changeEvent(QEvent* event)
{
    QMdiSubWindow::changeEvent(event);
    // The designed window keeps its size: a maximised surface goes back to its normal state at once,
    // unless it closed meanwhile (Close All takes the next window as it becomes active, maximised
    // as the one before): shown again, it would take the active place from the window left open.
    if (event->type() == QEvent::WindowStateChange && isMaximized())
        QTimer::singleShot(0, this, [this] {
            // The check runs later, on the event loop, so a window closed meanwhile is not shown
            // again.
            if (isVisible())
                showNormal();
        });
}

void frmGui::mousePressEvent(QMouseEvent* event)
{
    userSizing = true;
    QMdiSubWindow::mousePressEvent(event);
}

void frmGui::mouseReleaseEvent(QMouseEvent* event)
{
    userSizing = false;
    QMdiSubWindow::mouseReleaseEvent(event);
}

bool frmGui::QueryUnload()
{
    // Without changes, or with the quit question turned off in the options, the window closes
    // without asking.
    if (!design.guiChanged || !CurrentOptions.QuitQuery)
        return true;
    switch (MsgBox("Save gui form before closing?", vbYesNoCancel | vbQuestion)) {
    // Yes closes only if the save service exists and reports success.
    case vbYes: return services.saveDesign && services.saveDesign();
    case vbNo: return true;
    default: return false;  // Cancel: the window stays, and so does its question
    }
}

void frmGui::closeEvent(QCloseEvent* event)
{
    if (!QueryUnload()) {
        event->ignore();
        return;
    }
    // The design is emitted before the window actually closes.
    Form_Unload();
    QMdiSubWindow::closeEvent(event);
}

void frmGui::Form_Unload()
{
    emit unloaded(design);
}

bool frmGui::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return QMdiSubWindow::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const bool press = type == QEvent::MouseButtonPress;
    // The strip acts on the release and the status bar on the press; neither hands the other
    // to the window's background below them.
    if (watched == lblMenu) {
        if (!press)
            lblMenu_MouseUp(mouse->button());
        // All presses and releases on the strip are consumed here.
        return true;
    }
    if (watched == sBar) {
        if (press)
            sBar_PanelClick();
        return true;
    }
    if (watched == client && press) {
        // A press on the window's own background, outside the drawing area.
        HideHandles();
        selComboIndex = 0;
        selControl.reset();
        // Only the right button opens the properties dialog. A left press only clears the
        // selection.
        if (mouse->button() == Qt::RightButton)
            ShowWindowProperties();
        return true;
    }
    return QMdiSubWindow::eventFilter(watched, event);
}

// The grid, the menu strip and the status bar.

void frmGui::SetGridOn(bool on)
{
    gridOn = on;
    DrawGrid();
}

void frmGui::SetControlsLocked(bool on)
{
    controlsLocked = on;
    ColorHandles();
}

void frmGui::DrawGrid()
{
    const qint32 back = design.BaseBackColor();
    // The same colour is used for the grid dots and for the status bar hint's text.
    const QColor dots = DarkBackground(back) ? QColor(Qt::white) : QColor(Qt::black);
    const QColor backColor = ColorValueToQColor(back);
    Paint(lblStatusbar, backColor, dots);
    // With the grid off, the drawing area is painted in the plain background only.
    picBase->SetBackground(backColor, gridOn ? std::optional<QColor>(dots) : std::nullopt);
}

void frmGui::GuiShowMenu(bool doShow)
{
    // The design is marked changed only when the flag actually flips. The strip is shown or hidden
    // either way.
    if (design.guiHasMenu != doShow) {
        design.guiHasMenu = doShow;
        design.guiChanged = true;
    }
    ShowMenuStrip(doShow);
}

void frmGui::lblMenu_MouseUp(Qt::MouseButton button)
{
    // A right or middle click offers to remove the menu. Answering No, or clicking with the left
    // button, opens the menu editor.
    if (button != Qt::LeftButton
        && MsgBox("Do you want to remove the menu?", vbYesNo | vbQuestion, "MenuBar") == vbYes) {
        GuiShowMenu(false);
        return;
    }
    ShowMenuEditor();
}

void frmGui::sBar_PanelClick()
{
    switch (MsgBox("Click YES to add a panel.  Click NO to delete a panel.", vbYesNoCancel | vbQuestion,
                   "Would you like to add a panel?")) {
    case vbYes:
        // Any number of panels, with any text: the form file's own limits are the save's to tell.
        design.StatusPanels << InputBox("Panel Caption?");
        break;
    case vbNo:
        // One panel always remains. No with a single panel refuses and leaves the design unmarked.
        if (design.StatusPanels.size() < 2) {
            MsgBox("You cannot remove the first panel.", vbCritical);
            return;
        }
        design.StatusPanels.removeLast();
        break;
    // Cancel, or closing the box, changes nothing.
    default: return;
    }
    design.guiChanged = true;
    ShowStatusBar();
}

// The dialogs.

void frmGui::ShowWindowProperties()
{
    WindowPropertiesSeams seams;
    seams.showMenu = [this](bool shown) { GuiShowMenu(shown); };
    seams.enableMenuEditor = services.enableMenuEditor;
    seams.applied = [this](bool whole) {
        ShowWindowParts();
        ShowControls();
        if (!whole)
            return;
        // The hint, the fonts and the colours are pushed onto the controls only after a complete
        // OK. A foreground or background whose name does not resolve leaves those controls as they
        // were.
        lblStatusbar->setVisible(design.guiStatusbar);
        SetControlFonts();
        if (const std::optional<long> fore = ColorNameToRGB(design.guiForeColorName))
            SetControlForeColors(qint32(*fore));
        if (ColorNameToRGB(design.guiBackColorName))
            MatchBackColors();
    };
    frmColorDefault dialog(design, seams, window());
    dialog.exec();
}

void frmGui::ShowMenuEditor()
{
    MenuEditorSeams seams;
    seams.setMenuCaption = [this](const QString& caption) { lblMenu->setText(caption); };
    // Here the menu editor hides the strip without touching guiHasMenu, unlike GuiShowMenu.
    seams.showMenu = [this](bool shown) { ShowMenuStrip(shown); };
    dlgMenu dialog(design, seams, window());
    dialog.exec();
}

void frmGui::ShowProperties(GuiElementRef element)
{
    frmProp::ShowProp(design, element.kind, element.index, window());
    // The widget is refreshed from the design whether or not the dialog changed anything.
    ShowDesignedControl(Control(element), design, element.kind, element.index);
}

void frmGui::MatchBackColors()
{
    for (const GuiKindInfo& info : GuiKinds)
        if (TakesWindowBackColor(info.kind))
            for (int i = 1; i < design.Count(info.kind); ++i)
                SetWindowBackColor(Control({info.kind, i}), info.kind, design.BaseBackColor());
}

void frmGui::SetControlForeColors(qint32 foreColor)
{
    for (const GuiKindInfo& info : GuiKinds)
        if (TakesWindowForeColor(info.kind))
            for (int i = 1; i < design.Count(info.kind); ++i)
                SetWindowForeColor(Control({info.kind, i}), info.kind, foreColor);
}

void frmGui::SetControlFonts()
{
    for (const GuiKindInfo& info : GuiKinds) {
        if (!TakesWindowFont(info.kind))
            continue;
        for (int i = 1; i < design.Count(info.kind); ++i) {
            SetWindowFont(Control({info.kind, i}), design);
            // Comboboxes carry a drawn label, which is reprinted in the new font.
            if (info.kind == GuiKind::ComboBox)
                PrintComboLabel(Control({info.kind, i}), i);
        }
    }
}

bool frmGui::cmdTools_Click(int Index)
{
    // Each slot matches a toolbox index. Empty slots either hold a command handled in the switch,
    // or, for 0, 2 and 3, do nothing.
    static const std::array<std::optional<GuiKind>, 22> tools = {
        std::nullopt,          std::nullopt,         std::nullopt,          std::nullopt,
        GuiKind::Button,       GuiKind::BmpButton,   GuiKind::StaticText,   GuiKind::GroupBox,
        GuiKind::TextBox,      GuiKind::TextEditor,  GuiKind::CheckBox,     GuiKind::RadioButton,
        GuiKind::ListBox,      GuiKind::ComboBox,    GuiKind::GraphicBox,   std::nullopt,
        std::nullopt,          std::nullopt,         GuiKind::Trackbar,     GuiKind::TabControl,
        GuiKind::ListView,     GuiKind::TreeView,
    };
    // An out-of-range index returns false before the handles or the window state are touched.
    if (Index < 0 || Index >= int(tools.size()))
        return false;
    HideHandles();
    // A minimised or maximised surface is brought back to normal before any tool or dialog acts on
    // it.
    if (isMinimized() || isMaximized())
        showNormal();
    switch (Index) {
    case 0:
    case 2:
    case 3: return false;
    case 1: Compile(-1); break;
    case 15: ShowWindowProperties(); break;
    case 16: ShowMenuEditor(); break;
    case 17: Compile(0); break;
    // The remaining indices, 4 to 14 and 18 to 21, all hold a kind in the table.
    default: ArmDrawTool(*tools[std::size_t(Index)]);
    }
    return true;
}

} // namespace qm
