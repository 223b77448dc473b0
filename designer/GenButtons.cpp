// Buttons, bitmap buttons, radio buttons and checkboxes.
#include "designer/GenContext.h"

namespace qm::gen {

namespace {

// The skeleton of a button's or bitmap button's branch; `word` names the kind in the sub form.
void ButtonSkeleton(GenContext& c, const QString& branch, const QString& word)
{
    // Nothing is written when Outline is off or the branch is exactly [quit].
    if (!WantsSkeleton(c, branch))
        return;
    QString& o = c.s().Outline;
    // A branch starting with '[' takes the label form: the label, a placeholder and wait. Any
    // other branch becomes a Sub taking handle$, and word names the kind that handle belongs to.
    if (IsLabel(branch)) {
        Put(o, branch);
        Put(o, "    'place code here");
        Put(o, "    wait");
    } else {
        Put(o, "Sub " + branch + " handle$");
        Put(o, "    '#handle$ contains " + word + " handle");
        Put(o, "    End Sub");
    }
    // A blank line after either form separates it from the next skeleton.
    Put(o);
}

// A label-form entry of a radio button or checkbox; a checkbox's asks to place code.
void ValueLabel(GenContext& c, const QString& label, const QString& extension, bool placeCode)
{
    // Queries the control's value into result$ through its full handle. GenCheckBox also passes
    // its reset label here, so both of a checkbox's labels read the value.
    QString& o = c.s().Outline;
    Put(o, label);
    Put(o, "    #" + c.handle + '.' + extension + ' ' + Quoted("value? result$"));
    if (placeCode)
        Put(o, "    'place code here");
    Put(o, "    wait");
    Put(o);
}

// Sub-form skeleton shared by radio buttons and checkboxes, reading the value through handle$ into
// setVal$.
void ValueSub(GenContext& c, const QString& branch)
{
    QString& o = c.s().Outline;
    Put(o, "Sub " + branch + " handle$");
    Put(o, "    #handle$ " + Quoted("value? setVal$"));
    Put(o, "    'setVal$ = set or reset");
    Put(o, "    End Sub");
    Put(o);
}

} // namespace

void GenButton(GenContext& c, int index)
{
    const GuiElement& e = c.design.Element(GuiKind::Button, index);
    const QString n = QString::number(index);
    // For index 3 the defaults are extension button3 and branch button3Click, used when the Tag or
    // the stored branch is empty.
    const TagParts tag = ReadTag(c, GuiKind::Button, index, "button" + n, "Button Tooltip");
    const QString branch = CompleteBranch(c, GuiKind::Button, index, "button" + n + "Click");
    const QString control = '#' + c.handle + '.' + tag.extension;
    Put(c.s().MainBody, "stylebits   " + control + ", _BS_MULTILINE, 0, 0, 0");
    Put(c.s().MainBody, "button      " + control + ", " + Quoted(e.Caption) + ", " + branch + ", UL," + c.Rect(e));
    // Font, skeleton and tooltip lines each go to their own section, so these calls only set the
    // order within each section.
    GenFontLine(c, tag.extension, "!font ");
    ButtonSkeleton(c, branch, "button");
    GenTooltipBlock(c, "   'Button ", tag.extension, tag.tooltip);
}

void GenBmpButton(GenContext& c, int index)
{
    const GuiElement& e = c.design.Element(GuiKind::BmpButton, index);
    const QString n = QString::number(index);
    const TagParts tag = ReadTag(c, GuiKind::BmpButton, index, "bmpbutton" + n, "BmpButton Tooltip");
    // A FileExists option replaces BitmapFileExists as the check. A missing bitmap is recorded in
    // MissingBitmaps, but the statement is still written.
    const auto exists = c.options.FileExists ? c.options.FileExists : BitmapFileExists;
    if (!exists(e.Caption))
        c.code.MissingBitmaps << e.Caption;
    const QString branch = CompleteBranch(c, GuiKind::BmpButton, index, "bmpbutton" + n + "Click");
    // Only the position is written; a bitmap button gets no width or height.
    Put(c.s().MainBody, "bmpbutton   #" + c.handle + '.' + tag.extension + ", " + Quoted(e.Caption) + ',' + branch +
                            ",UL," + c.X(e.Left) + ',' + c.Y(e.Top));
    ButtonSkeleton(c, branch, "bmpbutton");
    GenTooltipBlock(c, "   'Bmpbutton ", tag.extension, tag.tooltip);
}

void GenRadioButton(GenContext& c, int index)
{
    const GuiElement& e = c.design.Element(GuiKind::RadioButton, index);
    const QString n = QString::number(index);
    const TagParts tag = ReadTag(c, GuiKind::RadioButton, index, "radio" + n, "Choose one option.");
    // The default branch has no bracket, so it takes the sub form; [loop] is written as the
    // statement's second branch.
    const QString branch = CompleteBranch(c, GuiKind::RadioButton, index, "radio" + n + ".click");
    Put(c.s().MainBody, "radiobutton #" + c.handle + '.' + tag.extension + ", " + Quoted(e.Caption) + ", " + branch +
                            ", [loop]," + c.Rect(e));
    if (WantsSkeleton(c, branch)) {
        // Radio button labels get no 'place code here' line, unlike checkbox labels.
        if (IsLabel(branch))
            ValueLabel(c, branch, tag.extension, false);
        else
            ValueSub(c, branch);
    }
    GenFontLine(c, tag.extension, "font ");
    GenTooltipBlock(c, "   'Radiobutton ", tag.extension, tag.tooltip);
}

void GenCheckBox(GenContext& c, int index)
{
    const GuiElement& e = c.design.Element(GuiKind::CheckBox, index);
    const QString n = QString::number(index);
    const TagParts tag = ReadTag(c, GuiKind::CheckBox, index, "check" + n, "Select desired options.");
    const QString branch = CompleteBranch(c, GuiKind::CheckBox, index, "checkbox" + n + "Click");
    // The reset label replaces the closing bracket, so [check2] becomes [check2_reset]. It is used
    // only for a label branch; a sub branch is written twice instead.
    const QString reset = branch.left(branch.size() - 1) + "_reset]";
    Put(c.s().MainBody, "checkbox    #" + c.handle + '.' + tag.extension + ", " + Quoted(e.Caption) + ", " + branch +
                            ", " + (IsLabel(branch) ? reset : branch) + ", " + c.Rect(e));
    // A label checkbox gets two label skeletons, one for set and one for reset. A sub checkbox
    // gets one Sub, whose setVal$ tells set from reset.
    if (WantsSkeleton(c, branch)) {
        if (IsLabel(branch)) {
            ValueLabel(c, branch, tag.extension, true);
            ValueLabel(c, reset, tag.extension, true);
        } else {
            ValueSub(c, branch);
        }
    }
    GenFontLine(c, tag.extension, "font ");
    GenTooltipBlock(c, "   'Checkbox ", tag.extension, tag.tooltip);
}

} // namespace qm::gen
