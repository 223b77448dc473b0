/*
 * Turns a finished rubber band into a rectangle in twips and a new design element, and answers the
 * per-kind questions the surface asks. DrawnRect only reads the kind table. AddDesignElement
 * appends through GuiDesign::AddElement, so the new element starts as a visible copy of its kind's
 * template. It then gets its place and a numbered caption or a default colour, and the design is
 * marked as changed.
 */
#include "designer/GuiCreators.h"

#include "core/ColorTable.h"

#include <algorithm>
#include <cmath>

namespace qm {

QRectF DrawnRect(GuiKind kind, QPointF start, QPointF release, bool dragged, double twipsPerPixelX,
                 double twipsPerPixelY)
{
    const GuiKindInfo& info = KindInfo(kind);
    // Width and height come from absolute differences and the corner from the minima, so a band
    // dragged up or to the left gives the same rectangle as one dragged down or to the right.
    double width = std::fabs(release.x() - start.x());
    double height = std::fabs(release.y() - start.y());
    if (!dragged) {
        // Default sizes are in pixels and are scaled by twips per pixel. Example: a button's 80 px
        // at 15 twips per pixel gives a width of at least 1200 twips.
        width = std::max(width, info.defaultWidthPx * twipsPerPixelX);
        // A kind without a default height (the combobox) keeps its template's.
        height = info.defaultHeightPx == 0 ? info.templateHeight
                                           : std::max(height, info.defaultHeightPx * twipsPerPixelY);
    }
    return {std::min(start.x(), release.x()), std::min(start.y(), release.y()), width, height};
}

bool SentBack(GuiKind kind)
{
    switch (kind) {
    case GuiKind::GroupBox:
    case GuiKind::GraphicBox:
    case GuiKind::Trackbar:
    case GuiKind::ListView:
    case GuiKind::TreeView: return true;
    default: return false;
    }
}

bool FocusedWhenDrawn(GuiKind kind)
{
    switch (kind) {
    case GuiKind::StaticText:
    case GuiKind::GroupBox:
    case GuiKind::Trackbar:
    case GuiKind::TabControl:
    case GuiKind::ListView:
    case GuiKind::TreeView: return false;
    default: return true;
    }
}

bool TakesWindowBackColor(GuiKind kind)
{
    switch (kind) {
    case GuiKind::StaticText:
    case GuiKind::GroupBox:
    case GuiKind::CheckBox:
    case GuiKind::RadioButton: return true;
    default: return false;
    }
}

bool TakesWindowForeColor(GuiKind kind)
{
    switch (kind) {
    case GuiKind::StaticText:
    case GuiKind::GroupBox:
    case GuiKind::TextBox:
    case GuiKind::TextEditor:
    case GuiKind::CheckBox:
    case GuiKind::RadioButton:
    case GuiKind::ListBox:
    case GuiKind::ComboBox: return true;
    default: return false;
    }
}

bool TakesWindowFont(GuiKind kind)
{
    switch (kind) {
    case GuiKind::BmpButton:
    case GuiKind::Trackbar:
    case GuiKind::TabControl:
    case GuiKind::ListView:
    case GuiKind::TreeView: return false;
    default: return true;
    }
}

int AddDesignElement(GuiDesign& design, GuiKind kind, const QRectF& rect)
{
    // Because AddElement copies the template, any field not set below keeps the template's value,
    // such as Tag and BackColor for the kinds given a caption.
    const int n = design.AddElement(kind);
    GuiElement& e = design.Element(kind, n);
    e.Left = float(rect.left());
    e.Top = float(rect.top());
    e.Width = float(rect.width());
    e.Height = float(rect.height());
    // NumberText puts a blank before a number that is not negative. "Button " + number therefore
    // gives "Button  3", with two blanks, and "StaticText" + number gives "StaticText 3".
    const QString number = NumberText(n);
    switch (kind) {
    case GuiKind::Button: e.Caption = QStringLiteral("Button ") + number; break;
    case GuiKind::StaticText: e.Caption = QStringLiteral("StaticText") + number; break;
    case GuiKind::GroupBox: e.Caption = QStringLiteral("GroupBox") + number; break;
    case GuiKind::CheckBox: e.Caption = QStringLiteral("CheckBox ") + number; break;
    case GuiKind::RadioButton: e.Caption = QStringLiteral("RadioButton ") + number; break;
    // A colour name missing from the table gives 0 through value_or instead of failing.
    case GuiKind::TextBox: e.BackColor = qint32(ColorNameToRGB(design.guiTextboxColorName).value_or(0)); break;
    case GuiKind::TextEditor: e.BackColor = qint32(ColorNameToRGB(design.guiTexteditorColorName).value_or(0)); break;
    case GuiKind::ListBox: e.BackColor = qint32(ColorNameToRGB(design.guiListboxColorName).value_or(0)); break;
    case GuiKind::ComboBox: e.BackColor = qint32(ColorNameToRGB(design.guiComboboxColorName).value_or(0)); break;
    case GuiKind::GraphicBox: e.ToolTipText = QStringLiteral("N/A"); break;
    case GuiKind::BmpButton:
    case GuiKind::Trackbar:
    case GuiKind::TabControl:
    case GuiKind::ListView:
    case GuiKind::TreeView: break;
    }
    design.guiChanged = true;
    return n;
}

} // namespace qm
