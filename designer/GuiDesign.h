#pragma once
// The designed window: one value that the design surface shows and edits, and that the form-file
// reader and writer and the code generator take as a parameter. Positions and sizes are twips.
#include "core/Blanks.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace qm {

// The fifteen control kinds, in the order the form file lists them.
enum class GuiKind {
    BmpButton,
    Button,
    StaticText,
    GroupBox,
    ListBox,
    ComboBox,
    TextBox,
    TextEditor,
    GraphicBox,
    RadioButton,
    CheckBox,
    Trackbar,
    TabControl,
    ListView,
    TreeView,
};
inline constexpr int GuiKindCount = 15;

// What stays the same for every control of a kind.
struct GuiKindInfo {
    GuiKind kind;
    const char* arrayName;   // the control array's name on the surface ("btnButton")
    const char* kindWord;    // names the kind in the form file and the generated program ("button")
    const char* displayWord; // what the properties dialog shows ("Button")
    const char* toolWord;    // the armed drawing tool's word ("Button")
    float templateWidth;     // size of the hidden template element, twips
    float templateHeight;
    int defaultWidthPx;      // size a click without dragging gives, pixels
    int defaultHeightPx;     // 0: the template's height is kept (combobox)
    bool hasBranch;          // the kind carries a branch in ToolTipText
};

// Every kind in form-file order; `GuiKinds[int(kind)].kind == kind`.
extern const std::array<GuiKindInfo, GuiKindCount> GuiKinds;
inline const GuiKindInfo& KindInfo(GuiKind kind)
{
    return GuiKinds[std::size_t(kind)];
}
// The kind whose kind word (exactly, letter case included) or tool word is `word`; nullptr when none.
const GuiKindInfo* KindByWord(const QString& word);
const GuiKindInfo* KindByToolWord(const QString& word);

// Colour values as the design holds them: an RGB value (red + 256 x green + 65536 x blue), or with
// the top bit set a system colour whose index is in the low byte.
inline constexpr qint32 SysColorButtonFace = qint32(0x8000000F);
inline constexpr qint32 SysColorWindow = qint32(0x80000005);

// One element of a control array. Element 0 of each array is the hidden template.
struct GuiElement {
    float Left = 0;           // position inside the drawing area, twips
    float Top = 0;
    float Width = 0;          // size, twips
    float Height = 0;
    bool Visible = false;     // false: never shown (template) or deleted; the index stays taken
    QString Tag;              // handle extension, then " *" and the tooltip when one is given
    QString ToolTipText;      // the branch: a label in brackets or a sub name; empty = none yet
    QString Caption;          // the label: caption, static text, bitmap path ("bmpbttn" = none),
                              // first tab caption, first column header or first node text
    qint32 BackColor = SysColorButtonFace; // own colour of list, combo, text, editor and graphic boxes

    bool operator==(const GuiElement&) const = default;
};

// One designed control: its kind and its index in the kind's array.
struct GuiElementRef {
    GuiKind kind;
    int index;
    bool operator==(const GuiElementRef&) const = default;
};

// A bitmap button's Caption while no bitmap was chosen: the template's.
inline const QString NoBitmap = QStringLiteral("bmpbttn");
// The Caption of a bitmap button names a bitmap file: it is neither empty nor NoBitmap.
inline bool NamesBitmap(const QString& caption)
{
    return !caption.isEmpty() && caption != NoBitmap;
}

// The mark between a Tag's handle extension and its tooltip, so an extension cannot hold it.
inline const QString TagMark = QStringLiteral(" *");
// Handle extension of a Tag: the text before the first " *", trimmed; the whole Tag when it has none.
QString TagExtension(const QString& tag);
// Tooltip of a Tag: the text after the first " *" as it stands; empty when it has none.
QString TagTooltip(const QString& tag);
// A Tag from an extension and, when `withTooltip`, " *" and the tooltip (also an empty one),
// trimmed of blanks at both ends.
QString JoinTag(const QString& extension, const QString& tooltip, bool withTooltip);
// The number at the start of `text` (after blanks) as written there: sign, digits and one point,
// no exponent; empty when there is none.
QString LeadingNumberText(const QString& text);

// The six window type words, "Window" first.
extern const std::array<QString, 6> GuiWindowTypes;
bool IsWindowTypeWord(const QString& word);
// "Dialog" and "Dialog_modal": windows without a menu bar.
bool IsDialogType(const QString& word);
// "Graphics_nsb" and "Graphics_nf_nsb".
bool IsGraphicsType(const QString& word);

inline constexpr int GuiMenuCount = 21;     // menu titles in the table
inline constexpr int GuiMenuItemCount = 21; // items of one menu
inline constexpr int GuiMaxPanels = 10;     // panels a form file can hold

// The designed window.
struct GuiDesign {
    // The window itself.
    QString Caption = QStringLiteral("Window Title"); // title of the designed window
    float Left = 0;               // the designer window's place in the main window, twips
    float Top = 0;
    float Width = 7200;           // outer size of the designed window, twips
    float Height = 5400;
    QString Tag = QStringLiteral("Window"); // window type word of the surface ("closed" never held here)
    qint32 BackColor = SysColorButtonFace;  // the surface window's own colour (Graphics types keep it)
    qint32 ForeColor = 0;                   // the surface window's fore colour

    // Window settings; they carry over to the next new design (see Fresh()).
    QString guiForeColorName = QStringLiteral("Black");      // colour-table name of the window's text colour
    QString guiBackColorName = QStringLiteral("Buttonface"); // colour-table name of the window's back colour
    QString guiListboxColorName = QStringLiteral("White");   // colour of new list boxes
    QString guiComboboxColorName = QStringLiteral("White");  // colour of new comboboxes
    QString guiTextboxColorName = QStringLiteral("White");   // colour of new text boxes
    QString guiTexteditorColorName = QStringLiteral("White");// colour of new text editors
    QString guiFont = QStringLiteral("ms sans serif");       // window font face
    QString guiFontSize = QStringLiteral("10");              // window font size in points, as text
    QString guiWindowType = QStringLiteral("Window");        // type word the generator uses
    QString guiHandle = QStringLiteral("main");              // handle name without "#"
    qint16 guiDefaultsMark = -1;  // 1 once the window properties were confirmed
    bool guiTooltips = false;     // the generated program makes tooltips
    bool guiStatusbar = false;    // the window has a status bar
    bool guiTimer = false;        // the generated program starts a timer

    // Per-design state; a fresh design resets it.
    bool guiHasMenu = true;       // the window has a menu bar
    bool guiChanged = false;      // unsaved changes
    std::array<QString, GuiMenuCount> guiMenuNames;  // menu titles; the first empty one ends the list
    // Item strings: caption, two blanks, branch in brackets; the first empty one ends a menu.
    std::array<std::array<QString, GuiMenuItemCount>, GuiMenuCount> guiMenuItems;
    QStringList StatusPanels = {QStringLiteral("StatusBar")}; // texts of panels 1..n, at least one

    // The fifteen control arrays, each starting with its template element.
    std::array<std::vector<GuiElement>, GuiKindCount> Controls = TemplateControls();

    // Elements of a kind, template included.
    std::vector<GuiElement>& Elements(GuiKind kind) { return Controls[std::size_t(kind)]; }
    const std::vector<GuiElement>& Elements(GuiKind kind) const { return Controls[std::size_t(kind)]; }
    // Element count of a kind, template included: the index the next element takes.
    int Count(GuiKind kind) const { return int(Elements(kind).size()); }
    // Element `index` of a kind (0 is the template).
    GuiElement& Element(GuiKind kind, int index) { return Elements(kind)[std::size_t(index)]; }
    const GuiElement& Element(GuiKind kind, int index) const { return Elements(kind)[std::size_t(index)]; }
    // Appends a copy of the kind's template, made visible, and returns its index.
    int AddElement(GuiKind kind);

    // An empty design that keeps this design's window settings, as a new load of the surface gives.
    GuiDesign Fresh() const;

    // Menu titles up to the first empty one.
    int MenuCount() const;
    // Items of menu `m` up to the first empty one.
    int MenuItemCount(int m) const;
    // Each menu title followed by four blanks; empty when there is none.
    QString MenuTitles() const;
    // Caption of the menu strip: the menu titles, or the hint when there is none.
    QString MenuStripCaption() const;

    // Colour of the drawing area: the colour-table values of the window's colour names.
    qint32 BaseBackColor() const;
    qint32 BaseForeColor() const;

    // The template elements of all fifteen kinds.
    static std::array<std::vector<GuiElement>, GuiKindCount> TemplateControls();

    bool operator==(const GuiDesign&) const = default;
};

// The menu strip's caption while no menu has a title.
inline const QString MenuStripHint = QStringLiteral("Right-click to remove menubar. Left-click to edit menus.");

// Number rules. Pixels are the greatest whole number not above twips / twips per pixel.
int TwipsToPixels(double twips, double twipsPerPixel);
// A number as text: one leading blank when it is not negative, a "-" otherwise (" 5", "-5").
QString NumberText(qint64 n);
// A single-precision twips value: up to 7 significant digits, a fraction only when not whole,
// a leading blank when not negative unless `leadingBlank` is false (" 1440", "-120", " 7.5").
QString TwipsText(float twips, bool leadingBlank = true);
// The grid step in pixels.
inline constexpr int GridStep = 5;
// `twips` moved down to the nearest grid line: Int(v / f / 5) x 5 x f.
float SnapToGrid(float twips, double twipsPerPixel);

} // namespace qm
