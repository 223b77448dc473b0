#pragma once
// What the parts of the GUI code generator share during one run: the design, the options, the
// sections being written and the values the frame works out first.
#include "designer/GuiGenerator.h"

namespace qm::gen {

inline constexpr QChar Quote(u'"');

// `text` between double quotes.
inline QString Quoted(const QString& text)
{
    return Quote + text + Quote;
}

// Appends `line` and a line end to `section`.
inline void Put(QString& section, const QString& line = QString())
{
    section += line;
    section += QChar(u'\r');
    section += QChar(u'\n');
}

struct GenContext {
    GuiDesign& design;
    const GuiCodeOptions& options;
    GuiCode& code;
    QString handle;      // the window handle name, without "#"
    QString font;        // the font description ("ms_sans_serif 10")
    bool outline = false;
    bool graphics = false; // the window type is a Graphics type (exact letter case)

    GuiCodeSections& s() { return code.Sections; }
    // A position number: whole pixels, with a leading blank when not negative.
    QString X(float twips) const { return NumberText(TwipsToPixels(twips, options.TwipsPerPixelX)); }
    QString Y(float twips) const { return NumberText(TwipsToPixels(twips, options.TwipsPerPixelY)); }
    // x "," y "," w "," h of an element.
    QString Rect(const GuiElement& e) const
    {
        return X(e.Left) + ',' + Y(e.Top) + ',' + X(e.Width) + ',' + Y(e.Height);
    }
};

// The handle extension and tooltip text that an element's Tag gives, with the kind's defaults;
// a kind without tooltips passes no default tooltip and gets none.
struct TagParts {
    QString extension;
    QString tooltip;
};
TagParts ReadTag(GenContext& c, GuiKind kind, int index, const QString& defaultExtension,
                 const QString& defaultTooltip = QString());
// Gives an empty branch `fallback`, strips it of blanks and returns it; both changes are stored.
QString CompleteBranch(GenContext& c, GuiKind kind, int index, const QString& fallback);
// A handler skeleton is written when Outline is on and the branch is not exactly "[quit]".
bool WantsSkeleton(const GenContext& c, const QString& branch);
// The label form of a handler skeleton, rather than the sub form.
inline bool IsLabel(const QString& branch)
{
    return branch.startsWith(u'[');
}
// The per-control font line in a Graphics window type; `command` is "font " or "!font ".
void GenFontLine(GenContext& c, const QString& extension, const QString& command);

// The statement kinds, each for one element index.
void GenGraphicBox(GenContext& c, int index);
void GenStaticText(GenContext& c, int index);
void GenButton(GenContext& c, int index);
void GenBmpButton(GenContext& c, int index);
void GenTextBox(GenContext& c, GuiKind kind, int index); // text box or text editor
void GenRadioButton(GenContext& c, int index);
void GenCheckBox(GenContext& c, int index);
void GenListBox(GenContext& c, GuiKind kind, int index); // list box or combobox
void GenGroupBox(GenContext& c, int index);

// The sections' parts, in the order the frame calls them.
void GenApiDeclarations(GenContext& c);
void GenTooltipHead(GenContext& c);
void GenStatusRoutines(GenContext& c);
void GenMenus(GenContext& c, bool textEditor);
void GenApiRoutines(GenContext& c);
void GenStatements(GenContext& c);
void GenTooltipCall(GenContext& c);
void GenStatusAfterOpen(GenContext& c);
void GenApiCalls(GenContext& c);
void GenTooltipEnd(GenContext& c);

// A tooltip block: `comment` is the comment piece that starts it ("   'Button "); with `firstChild`
// the control's first child window is the tool (a combobox's edit field).
void GenTooltipBlock(GenContext& c, const QString& comment, const QString& extension, const QString& tooltip,
                     bool firstChild = false);

} // namespace qm::gen
