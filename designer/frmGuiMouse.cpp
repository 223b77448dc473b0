// The design surface's mouse: drawing new controls with the armed tool, selecting and moving
// designed controls, and sizing the selected one with its two handles.
#include "core/Globals.h"
#include "core/ColorTable.h"
#include "designer/DesignedControls.h"
#include "designer/GuiCreators.h"
#include "designer/GuiPictureBox.h"
#include "designer/frmGui.h"

#include <QFrame>
#include <QGuiApplication>
#include <QMouseEvent>
#include <cmath>

namespace qm {

namespace {

// Kinds that a press brings to the front.
bool RaisedOnPress(GuiKind kind)
{
    switch (kind) {
    case GuiKind::GroupBox:
    case GuiKind::GraphicBox:
    case GuiKind::Trackbar:
    case GuiKind::TabControl:
    case GuiKind::ListView:
    case GuiKind::TreeView: return false;
    default: return true;
    }
}

// Kinds that a selecting release brings to the front.
bool RaisedOnRelease(GuiKind kind)
{
    return kind == GuiKind::Button || kind == GuiKind::CheckBox || kind == GuiKind::ComboBox;
}

QPointF TopLeft(const GuiElement& e)
{
    return {e.Left, e.Top};
}

QPoint Pixels(QPointF twips)
{
    return {TwipsToPixels(twips.x(), TwipsPerPixelX), TwipsToPixels(twips.y(), TwipsPerPixelY)};
}

} // namespace

QWidget* frmGui::MakeControl(GuiElementRef element)
{
    QWidget* w = MakeDesignedControl(element.kind, element.index, picBase);
    controlRefs.insert(w, element);
    // A new element takes its place behind the controls already there.
    w->lower();
    return w;
}

QPointF frmGui::Snapped(QPointF at) const
{
    if (!gridOn)
        return at;
    return {SnapToGrid(float(at.x()), TwipsPerPixelX), SnapToGrid(float(at.y()), TwipsPerPixelY)};
}

void frmGui::ArmDrawTool(GuiKind kind)
{
    guiToolType = QLatin1String(KindInfo(kind).toolWord);
    guiDrawing = true;
    guiDragged = false;
    picBase->setCursor(Qt::CrossCursor);
}

void frmGui::DisarmDrawTool()
{
    guiDrawing = false;
    picBase->setCursor(Qt::ArrowCursor);
    picBase->SetBand(std::nullopt, {});
}

void frmGui::ColorHandles()
{
    const bool locked = controlsLocked;
    const QColor colors[] = {locked ? QColor(255, 170, 170) : QColor(192, 0, 0),
                             locked ? QColor(255, 221, 102) : QColor(255, 128, 0)};
    QFrame* handles[] = {Shape1, Shape2};
    for (int h = 0; h < 2; ++h) {
        QPalette palette = handles[h]->palette();
        palette.setColor(QPalette::Window, colors[h]);
        handles[h]->setPalette(palette);
        handles[h]->setCursor(locked ? Qt::ForbiddenCursor : Qt::SizeFDiagCursor);
    }
}

void frmGui::HideHandles()
{
    Shape1->hide();
    Shape2->hide();
}

void frmGui::PlaceHandles()
{
    Shape1->move(Pixels(shape1Pos));
    Shape2->move(Pixels(shape2Pos));
}

// Routing: the surface finds what lies under the pointer at the first press of a gesture and keeps
// sending the gesture there until the last button is released.

frmGui::MouseTarget frmGui::HitTest(QPoint pixel) const
{
    // The front-most handle or control under the pointer takes the gesture.
    const QObjectList& children = picBase->children();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        auto* w = qobject_cast<QWidget*>(*it);
        if (!w || w->isHidden() || !w->geometry().contains(pixel))
            continue;
        if (w == Shape1)
            return {Target::Shape1};
        if (w == Shape2)
            return {Target::Shape2};
        if (const auto ref = controlRefs.constFind(w); ref != controlRefs.cend())
            return {Target::Control, *ref};
    }
    return {};
}

void frmGui::picBase_Mouse(QMouseEvent* event)
{
    const QPoint pixel = event->position().toPoint();
    const QPointF at(pixel.x() * TwipsPerPixelX, pixel.y() * TwipsPerPixelY);
    const bool firstButton = (event->buttons() & ~event->button()) == Qt::NoButton;
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonPress:
        if (firstButton)
            mouseTarget = HitTest(pixel);
        if (mouseTarget.target == Target::Background)
            picBase_MouseDown(event->button(), at);
        else if (mouseTarget.target == Target::Control)
            Control_MouseDown(mouseTarget.element, event->button(), at - TopLeft(Element(mouseTarget.element)));
        break;
    case QEvent::MouseMove:
        // A move with no button held finds what lies under the pointer. The move Qt sends when a
        // window opened by a press closes says no button even while that press's button is still
        // held: the gesture keeps its target until the button is let go.
        if (event->buttons() == Qt::NoButton && QGuiApplication::mouseButtons() == Qt::NoButton)
            mouseTarget = HitTest(pixel);
        switch (mouseTarget.target) {
        case Target::Background:
            picBase_MouseMove(event->buttons(), at);
            picBase->setCursor(guiDrawing ? Qt::CrossCursor : Qt::ArrowCursor);
            break;
        case Target::Control:
            Control_MouseMove(mouseTarget.element, event->buttons(), at - TopLeft(Element(mouseTarget.element)));
            picBase->setCursor(Control(mouseTarget.element)->cursor());
            break;
        case Target::Shape1:
            Shape1_MouseMove(event->buttons(), at);
            picBase->setCursor(Shape1->cursor());
            break;
        case Target::Shape2:
            Shape2_MouseMove(event->buttons(), at);
            picBase->setCursor(Shape2->cursor());
            break;
        }
        break;
    case QEvent::MouseButtonRelease:
        switch (mouseTarget.target) {
        case Target::Background: picBase_MouseUp(event->button(), at); break;
        case Target::Control:
            Control_MouseUp(mouseTarget.element, event->button(), at - TopLeft(Element(mouseTarget.element)));
            break;
        case Target::Shape1:
        case Target::Shape2: Shape_MouseUp(); break;
        }
        break;
    default: break;
    }
}

// Drawing a new control.

void frmGui::picBase_MouseDown(Qt::MouseButton button, QPointF at)
{
    if (button != Qt::LeftButton || !guiDrawing)
        return;
    guiDrawStart = Snapped(at);
    guiDragged = false;
    DrawRubberBand(at);
}

void frmGui::picBase_MouseMove(Qt::MouseButtons buttons, QPointF at)
{
    if (!(buttons & Qt::LeftButton) || !guiDrawing)
        return;
    DrawRubberBand(Snapped(at));
}

void frmGui::DrawRubberBand(QPointF at)
{
    if (std::fabs(at.x() - guiDrawStart.x()) > GridStep * TwipsPerPixelX
        || std::fabs(at.y() - guiDrawStart.y()) > GridStep * TwipsPerPixelY)
        guiDragged = true;
    picBase->SetBand(QRect(Pixels(guiDrawStart), Pixels(at)).normalized(),
                     ColorValueToQColor(design.BaseForeColor()));
}

void frmGui::picBase_MouseUp(Qt::MouseButton button, QPointF at)
{
    HideHandles();
    if (guiDrawing) {
        const QPointF release = Snapped(at);
        DisarmDrawTool();
        if (const GuiKindInfo* info = KindByToolWord(guiToolType))
            AddControl(info->kind, release);
    }
    if (button == Qt::RightButton)
        ShowWindowProperties();
}

void frmGui::AddControl(GuiKind kind, QPointF release)
{
    const QRectF rect = DrawnRect(kind, guiDrawStart, release, guiDragged, TwipsPerPixelX, TwipsPerPixelY);
    guiDragged = false;
    guiDrawing = false;
    const int n = AddDesignElement(design, kind, rect);
    QWidget* w = MakeControl({kind, n});
    // The kinds drawn on others stay behind, and a tab control where it was made; the rest come
    // to the front.
    if (!SentBack(kind) && kind != GuiKind::TabControl)
        w->raise();
    controls[std::size_t(kind)].append(w);
    ShowDesignedControl(w, design, kind, n);
    // A creator that fails at a step leaves the control as far as it got, without its last step,
    // the focus.
    if (GiveCreatedLook(w, design, kind, n) && FocusedWhenDrawn(kind))
        w->setFocus();
}

// Selecting and moving a designed control.

void frmGui::Control_MouseDown(GuiElementRef element, Qt::MouseButton button, QPointF inside)
{
    if (element.kind != GuiKind::ComboBox)
        selComboIndex = 0;
    if (element.kind == GuiKind::GroupBox || element.kind == GuiKind::StaticText)
        design.guiChanged = true;
    if (button == Qt::LeftButton) {
        grab = inside;
        // A left press gives the focus to the pressed control; a group box or a static text
        // takes none.
        if (element.kind != GuiKind::GroupBox && element.kind != GuiKind::StaticText)
            Control(element)->setFocus(Qt::MouseFocusReason);
    } else if (button == Qt::RightButton) {
        ShowProperties(element);
    }
    if (RaisedOnPress(element.kind))
        Control(element)->raise();
    HideHandles();
}

void frmGui::Control_MouseMove(GuiElementRef element, Qt::MouseButtons buttons, QPointF inside)
{
    QWidget* w = Control(element);
    if (controlsLocked) {
        w->setCursor(Qt::ForbiddenCursor);
        return;
    }
    w->setCursor(Qt::SizeAllCursor);
    if (buttons != Qt::LeftButton)
        return;
    GuiElement& e = Element(element);
    const QPointF to = Snapped(TopLeft(e) - grab + inside);
    if (to != TopLeft(e)) {
        e.Left = float(to.x());
        e.Top = float(to.y());
        design.guiChanged = true;
        PlaceDesignedControl(w, e);
    }
    SetStatus(QStringLiteral("X - ") + NumberText(TwipsToPixels(to.x(), TwipsPerPixelX)) + QStringLiteral("    Y - ")
              + NumberText(TwipsToPixels(to.y(), TwipsPerPixelY)));
}

void frmGui::Control_MouseUp(GuiElementRef element, Qt::MouseButton button, QPointF inside)
{
    // A bitmap button is never selected for sizing.
    if (button != Qt::LeftButton || element.kind == GuiKind::BmpButton)
        return;
    grab = inside;
    const GuiElement& e = Element(element);
    shape1Pos = {e.Left + e.Width, e.Top + e.Height};
    shape2Pos = {e.Left - GuiHandleSide, e.Top - GuiHandleSide};
    PlaceHandles();
    Shape2->show();
    Shape1->show();
    if (element.kind == GuiKind::ComboBox) {
        selComboIndex = element.index;
        PrintComboLabel(Control(element), element.index);
    }
    if (RaisedOnRelease(element.kind))
        Control(element)->raise();
    selControl = element;
    Shape1->raise();
}

// Sizing the selected control with its handles.

void frmGui::Shape1_MouseMove(Qt::MouseButtons buttons, QPointF at)
{
    if (buttons != Qt::LeftButton || controlsLocked || !selControl)
        return;
    design.guiChanged = true;
    shape1Pos = at;
    PlaceHandles();
    if (shape1Pos.x() - GuiHandleSide < shape2Pos.x() || shape1Pos.y() - GuiHandleSide < shape2Pos.y())
        return;
    const GuiElement& e = Element(*selControl);
    SizeSelected(shape1Pos.x() - e.Left, shape1Pos.y() - e.Top);
}

void frmGui::Shape2_MouseMove(Qt::MouseButtons buttons, QPointF at)
{
    if (buttons != Qt::LeftButton || controlsLocked || !selControl)
        return;
    design.guiChanged = true;
    shape2Pos = at;
    PlaceHandles();
    if (shape1Pos.x() - GuiHandleSide < shape2Pos.x() || shape1Pos.y() - GuiHandleSide < shape2Pos.y())
        return;
    GuiElement& e = Element(*selControl);
    // The control's top-left corner follows the handle's inner corner, without the grid.
    e.Left = float(shape2Pos.x() + GuiHandleSide);
    e.Top = float(shape2Pos.y() + GuiHandleSide);
    SizeSelected(shape1Pos.x() - e.Left, shape1Pos.y() - e.Top);
}

void frmGui::SizeSelected(double width, double height)
{
    width = std::max<double>(width, GuiHandleSide);
    height = std::max<double>(height, GuiHandleSide);
    if (gridOn) {
        width = SnapToGrid(float(width), TwipsPerPixelX);
        height = SnapToGrid(float(height), TwipsPerPixelY);
    }
    GuiElement& e = Element(*selControl);
    e.Width = float(width);
    // A combobox keeps its height.
    const bool combobox = selControl->kind == GuiKind::ComboBox;
    if (!combobox)
        e.Height = float(height);
    PlaceDesignedControl(Control(*selControl), e);
    if (combobox)
        PrintComboLabel(Control(*selControl), selControl->index);
    SetStatus(QStringLiteral("Width:  ") + NumberText(TwipsToPixels(e.Width, TwipsPerPixelX))
              + QStringLiteral("        Height:  ") + NumberText(TwipsToPixels(e.Height, TwipsPerPixelY)));
}

void frmGui::Shape_MouseUp()
{
    HideHandles();
    picBase->setCursor(Qt::ArrowCursor);
    selComboIndex = 0;
    selControl.reset();
}

} // namespace qm
