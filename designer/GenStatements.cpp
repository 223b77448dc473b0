// The control statements loop and what the statement kinds share.
#include "designer/GenContext.h"

namespace qm::gen {

TagParts ReadTag(GenContext& c, GuiKind kind, int index, const QString& defaultExtension,
                 const QString& defaultTooltip)
{
    const QString& tag = c.design.Element(kind, index).Tag;
    // The extension is trimmed, and an empty result falls back to the default.
    TagParts parts{TrimBlanks(TagExtension(tag)), QString()};
    if (parts.extension.isEmpty())
        parts.extension = defaultExtension;
    // The Tag's tooltip is read only for kinds that pass a default, so other kinds get an empty
    // tooltip.
    if (!defaultTooltip.isEmpty()) {
        parts.tooltip = TagTooltip(tag);
        if (parts.tooltip.isEmpty())
            parts.tooltip = defaultTooltip;
    }
    return parts;
}

QString CompleteBranch(GenContext& c, GuiKind kind, int index, const QString& fallback)
{
    // The branch lives in ToolTipText. Writing the fallback and the trimmed text back means later
    // reads of this element see the completed branch.
    GuiElement& e = c.design.Element(kind, index);
    if (e.ToolTipText.isEmpty())
        e.ToolTipText = fallback;
    e.ToolTipText = TrimBlanks(e.ToolTipText);
    return e.ToolTipText;
}

bool WantsSkeleton(const GenContext& c, const QString& branch)
{
    // Exact, case-sensitive comparison with [quit].
    return c.outline && branch != QLatin1String("[quit]");
}

void GenFontLine(GenContext& c, const QString& extension, const QString& command)
{
    // Only Graphics window types get per-control font lines. They go to AfterOpen as commands sent
    // to the control's handle.
    if (c.graphics)
        Put(c.s().AfterOpen, "    #" + c.handle + '.' + extension + ' ' + Quoted(command + c.font));
}

void GenTooltipBlock(GenContext& c, const QString& comment, const QString& extension, const QString& tooltip,
                     bool firstChild)
{
    // Nothing is written when the design has tooltips off.
    if (!c.design.guiTooltips)
        return;
    QString& t = c.s().Tooltips;
    const QString control = "hwnd(#" + c.handle + '.' + extension + ')';
    Put(t, comment + c.handle + '.' + extension + " Tooltip:");
    if (firstChild) {
        Put(t, "    hwndCombo = " + control);
        Put(t, "    calldll #user32, " + Quoted("GetWindow") +
                   ", hwndCombo as long, _GW_CHILD as long, hwndComboChild as long ");
        Put(t, "    toolinfo.uId.struct = hwndComboChild");
    } else {
        Put(t, "    toolinfo.uId.struct = " + control);
    }
    Put(t, "    toolinfo.lpstrText$.struct = " + Quoted(tooltip) + "  '*** CHANGE TOOLTIP TEXT HERE!");
    // Each block registers its tool with TTM.ADDTOOL on hwndTT, using the toolinfo struct whose
    // uId and text were just set.
    Put(t, "    calldll #user32, " + Quoted("SendMessageA") +
               ", hwndTT as long, TTM.ADDTOOL as long, 0 as long, toolinfo as struct, re as long");
    Put(t);
}

void GenStatements(GenContext& c)
{
    // Each kind in the order of the program, all its visible elements in index order.
    const auto each = [&c](GuiKind kind, auto&& step) {
        // Indexes start at 1, so element 0 of each kind is never generated. Invisible elements get
        // no statement, skeleton, font line or tooltip.
        for (int i = 1; i < c.design.Count(kind); ++i)
            if (c.design.Element(kind, i).Visible)
                step(i);
    };
    // Kinds run in this fixed order, which sets the order of their lines within every section.
    each(GuiKind::GraphicBox, [&](int i) { GenGraphicBox(c, i); });
    each(GuiKind::StaticText, [&](int i) { GenStaticText(c, i); });
    each(GuiKind::Button, [&](int i) { GenButton(c, i); });
    each(GuiKind::BmpButton, [&](int i) { GenBmpButton(c, i); });
    each(GuiKind::TextBox, [&](int i) { GenTextBox(c, GuiKind::TextBox, i); });
    each(GuiKind::TextEditor, [&](int i) { GenTextBox(c, GuiKind::TextEditor, i); });
    each(GuiKind::RadioButton, [&](int i) { GenRadioButton(c, i); });
    each(GuiKind::CheckBox, [&](int i) { GenCheckBox(c, i); });
    each(GuiKind::ListBox, [&](int i) { GenListBox(c, GuiKind::ListBox, i); });
    each(GuiKind::ComboBox, [&](int i) { GenListBox(c, GuiKind::ComboBox, i); });
    each(GuiKind::GroupBox, [&](int i) { GenGroupBox(c, i); });
}

} // namespace qm::gen
