// Graphic boxes, static texts, text boxes, text editors and group boxes: the kinds without a branch.
#include "core/ColorTable.h"
#include "designer/GenContext.h"

namespace qm::gen {

// Declares the box in MainBody. With outline on, it also writes after-open commands that fill the
// box with its own back colour and hook mouse moves, plus a MouseChange sub stub in Outline. The
// tooltip block is written in either case.
void GenGraphicBox(GenContext& c, int index)
{
    const GuiElement& e = c.design.Element(GuiKind::GraphicBox, index);
    const QString n = QString::number(index);
    const TagParts tag = ReadTag(c, GuiKind::GraphicBox, index, "graphicbox" + n, "GraphicBox Tooltip");
    const QString control = "#" + c.handle + '.' + tag.extension;
    Put(c.s().MainBody, "graphicbox  " + control + ',' + c.Rect(e));
    if (c.outline) {
        GenFontLine(c, tag.extension, "font ");
        QString& a = c.s().AfterOpen;
        // RGBToColorName turns the element's stored BackColor into the colour name that the fill
        // command takes.
        Put(a, "    " + control + ' ' + Quoted("down; fill " + RGBToColorName(e.BackColor) + "; flush"));
        Put(a, "    " + control + ' ' + Quoted("setfocus; when mouseMove MouseChange"));
        QString& o = c.s().Outline;
        Put(o, "Sub MouseChange handle$, X, Y");
        Put(o, "    'X and Y contain mouse coordinates");
        Put(o, "    '#handle$ contains graphicbox handle");
        Put(o, "    End Sub");
        Put(o);
    }
    GenTooltipBlock(c, "    'Graphicbox ", tag.extension, tag.tooltip);
}

void GenStaticText(GenContext& c, int index)
{
    const GuiElement& e = c.design.Element(GuiKind::StaticText, index);
    // ReadTag gets no default tooltip here, and no tooltip block follows.
    const TagParts tag = ReadTag(c, GuiKind::StaticText, index, "static" + QString::number(index));
    Put(c.s().MainBody, "statictext  #" + c.handle + '.' + tag.extension + ", " + Quoted(e.Caption) + ',' + c.Rect(e));
    GenFontLine(c, tag.extension, "!font ");
}

void GenTextBox(GenContext& c, GuiKind kind, int index)
{
    // One routine serves both text boxes and text editors. `editor` picks the keyword, the colour
    // variable, the default tooltip and the label of the tooltip comment.
    const bool editor = kind == GuiKind::TextEditor;
    const GuiElement& e = c.design.Element(kind, index);
    const QString word = editor ? QStringLiteral("texteditor") : QStringLiteral("textbox");
    const TagParts tag = ReadTag(c, kind, index, word + QString::number(index),
                                 editor ? "Right-click for an edit menu." : "Enter text here.");
    QString& m = c.s().MainBody;
    // The colour assignment is written before the control's own line and carries this element's
    // BackColor as a colour name.
    Put(m, (editor ? "            TexteditorColor$ = " : "            TextboxColor$ = ") + Quoted(RGBToColorName(e.BackColor)));
    // leftJustified(12) pads the keyword with blanks to twelve characters, so "textbox" and
    // "texteditor" declarations line up.
    Put(m, word.leftJustified(12) + '#' + c.handle + '.' + tag.extension + ',' + c.Rect(e));
    GenFontLine(c, tag.extension, "!font ");
    GenTooltipBlock(c, editor ? "   'Texteditor " : "   'Textbox ", tag.extension, tag.tooltip);
}

void GenGroupBox(GenContext& c, int index)
{
    // Unlike the other kinds, the element is taken as mutable. An empty Tag is filled in the
    // design itself with "group<index>", so that name stays after generation.
    GuiElement& e = c.design.Element(GuiKind::GroupBox, index);
    const QString fallback = "group" + QString::number(index);
    if (e.Tag.isEmpty())
        e.Tag = fallback;
    const TagParts tag = ReadTag(c, GuiKind::GroupBox, index, fallback);
    QString& m = c.s().MainBody;
    // In a graphics window only two warning comments are written. The Tag fallback above has
    // already been stored.
    if (c.graphics) {
        Put(m, "'***You have attempted to add a groupbox to a graphics window.");
        Put(m, "'***Graphics windows may not contain groupboxes.");
        return;
    }
    Put(m, "groupbox    #" + c.handle + '.' + tag.extension + ", " + Quoted(e.Caption) + ',' + c.Rect(e));
}

} // namespace qm::gen
