// List boxes and comboboxes, with their sample data.
#include "core/ColorTable.h"
#include "designer/GenContext.h"

namespace qm::gen {

void GenListBox(GenContext& c, GuiKind kind, int index)
{
    const bool combo = kind == GuiKind::ComboBox;
    const GuiElement& e = c.design.Element(kind, index);
    const QString n = QString::number(index);
    const QString word = combo ? QStringLiteral("combo") : QStringLiteral("list");
    // For index 3 the defaults are extension list3 or combo3, and the branch is list3Click or
    // combo3Click.
    const TagParts tag = ReadTag(c, kind, index, word + n,
                                 combo ? "Click arrow button to see a list of choices."
                                       : "Click here to make a choice from the list.");
    const QString branch = CompleteBranch(c, kind, index, word + n + "Click");
    const QString control = '#' + c.handle + '.' + tag.extension;
    // Name of the generated item array, e.g. List3$ or Combo3$, used in the statement and in the
    // sample declarations.
    const QString items = (combo ? "Combo" : "List") + n + '$';

    QString& m = c.s().MainBody;
    // The background color is written as a color name into ComboboxColor$ or ListboxColor$ just
    // before the statement.
    const QString color = Quoted(RGBToColorName(e.BackColor));
    if (combo) {
        Put(m, "            ComboboxColor$ = " + color);
        // A combobox takes the designed width but a fixed height of 300; a list box takes the full
        // designed rectangle.
        Put(m, "combobox    " + control + ',' + items + "(), " + branch + ',' + c.X(e.Left) + ',' + c.Y(e.Top) + ',' +
                   c.X(e.Width) + ", 300");
    } else {
        Put(m, "            ListboxColor$ = " + color);
        Put(m, "listbox     " + control + ", " + items + "(), " + branch + ',' + c.Rect(e));
    }

    // With Outline on, the array is dimensioned with two sample items at indexes 1 and 2. The
    // control then selects index 1 after the window opens.
    if (c.outline) {
        QString& d = c.s().Declarations;
        Put(d, "    DIM " + items + "(10)");
        Put(d, "    " + items + "(1) = " + Quoted("First Item"));
        Put(d, "    " + items + "(2) = " + Quoted("Second Item"));
        Put(c.s().AfterOpen, "    " + control + ' ' + Quoted("selectindex 1"));
    }
    if (WantsSkeleton(c, branch)) {
        QString& o = c.s().Outline;
        if (IsLabel(branch)) {
            Put(o, branch);
            Put(o, "    " + control + ' ' + Quoted("selection? selected$"));
            Put(o, "    wait");
        } else {
            Put(o, "Sub " + branch + " handle$");
            Put(o, "    #handle$ " + Quoted("selection? Selected$"));
            Put(o, "    'Selected$ contains text of item selected");
            Put(o, "    End Sub");
        }
        Put(o);
    }
    GenFontLine(c, tag.extension, "font ");

    // For a combobox the tooltip is attached to its first child window, the edit field.
    GenTooltipBlock(c, combo ? "   'Combobox " : "   'Listbox ", tag.extension, tag.tooltip, combo);
}

} // namespace qm::gen
