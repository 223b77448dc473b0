/*
 * Holds the table of the fifteen control kinds and the rules built on it: lookups by word,
 * splitting and joining Tag strings, window-type tests, menu counts, and the text forms of numbers
 * and twips. Every kind's array starts with a template element built by TemplateControls.
 * AddElement copies that template, so designed elements take indexes from 1 up. Fresh carries only
 * the window settings into a new design, leaving menus, panels and controls at their defaults.
 */
#include "designer/GuiDesign.h"

#include "core/ColorTable.h"

#include <algorithm>
#include <cmath>

namespace qm {

// Entries must stay in GuiKind order, because KindInfo indexes this array by the enum's value. The
// columns follow GuiKindInfo's field order.
const std::array<GuiKindInfo, GuiKindCount> GuiKinds = {{
    {GuiKind::BmpButton, "bmpButton", "bmpbutton", "BmpButton", "Bmpbutton", 495, 495, 30, 30, true},
    {GuiKind::Button, "btnButton", "button", "Button", "Button", 1575, 375, 80, 30, true},
    {GuiKind::StaticText, "StaticText", "statictext", "StaticText", "Statictext", 2535, 375, 80, 30, false},
    {GuiKind::GroupBox, "GroupBox", "groupbox", "GroupBox", "Groupbox", 2415, 2175, 80, 80, false},
    {GuiKind::ListBox, "ListBox", "listbox", "ListBox", "Listbox", 2055, 1980, 80, 80, true},
    {GuiKind::ComboBox, "ComboBox", "combobox", "ComboBox", "Combobox", 2130, 280, 80, 0, true},
    {GuiKind::TextBox, "TextBox", "textbox", "TextBox", "Textbox", 2055, 345, 80, 30, false},
    {GuiKind::TextEditor, "TextEditor", "texteditor", "TextEditor", "Texteditor", 2775, 2535, 80, 80, false},
    {GuiKind::GraphicBox, "GraphicBox", "graphicbox", "GraphicBox", "Graphicbox", 1815, 1455, 50, 50, false},
    {GuiKind::RadioButton, "RadioButton", "radiobutton", "RadioButton", "Radiobutton", 1935, 375, 80, 30, true},
    {GuiKind::CheckBox, "CheckBox", "checkbox", "CheckBox", "Checkbox", 1575, 375, 80, 30, true},
    {GuiKind::Trackbar, "Trackbar", "trackbar", "Trackbar", "Trackbar", 975, 615, 80, 30, true},
    {GuiKind::TabControl, "TabControl", "tabcontrol", "TabControl", "TabControl", 1935, 1335, 180, 130, true},
    {GuiKind::ListView, "ListView", "listview", "ListView", "ListView", 2055, 1095, 80, 80, true},
    {GuiKind::TreeView, "TreeView", "treeview", "TreeView", "TreeView", 1215, 1455, 80, 80, true},
}};

const GuiKindInfo* KindByWord(const QString& word)
{
    // Matching is exact, letter case included, and the first entry in table order wins.
    for (const GuiKindInfo& info : GuiKinds)
        if (word == QLatin1String(info.kindWord))
            return &info;
    return nullptr;
}

const GuiKindInfo* KindByToolWord(const QString& word)
{
    for (const GuiKindInfo& info : GuiKinds)
        if (word == QLatin1String(info.toolWord))
            return &info;
    return nullptr;
}

QString LeadingNumberText(const QString& text)
{
    // Leading blanks are skipped and not returned; `from` marks the sign or the first digit. Only
    // ASCII digits count, and a second point ends the number. Example: "  -12.5.3x" gives "-12.5".
    // A lone sign or point gives empty text. The scan stops once more than 40 digits have been
    // read.
    qsizetype i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    const qsizetype from = i;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        ++i;
    bool point = false;
    int digits = 0;
    for (; i < text.size() && digits <= 40; ++i) {
        if (text[i].isDigit() && text[i].unicode() < 128)
            ++digits;
        else if (text[i] == QLatin1Char('.') && !point)
            point = true;
        else
            break;
    }
    return digits == 0 ? QString() : text.mid(from, i - from);
}

QString TagExtension(const QString& tag)
{
    // Only the extension is trimmed; the tooltip keeps its blanks. Example: "ok *Press me" gives
    // "ok" here and "Press me" from TagTooltip.
    const qsizetype at = tag.indexOf(TagMark);
    return at < 0 ? tag : TrimBlanks(tag.left(at));
}

QString TagTooltip(const QString& tag)
{
    const qsizetype at = tag.indexOf(TagMark);
    return at < 0 ? QString() : tag.mid(at + TagMark.size());
}

QString JoinTag(const QString& extension, const QString& tooltip, bool withTooltip)
{
    // The final trim also removes the tooltip's trailing blanks. Example: ("ok", "hi ", true)
    // gives "ok *hi".
    QString tag = TrimBlanks(extension);
    if (withTooltip)
        tag += TagMark + tooltip;
    return TrimBlanks(tag);
}

const std::array<QString, 6> GuiWindowTypes = {
    QStringLiteral("Window"), QStringLiteral("Window_nf"), QStringLiteral("Graphics_nsb"),
    QStringLiteral("Graphics_nf_nsb"), QStringLiteral("Dialog"), QStringLiteral("Dialog_modal"),
};

bool IsWindowTypeWord(const QString& word)
{
    return std::find(GuiWindowTypes.begin(), GuiWindowTypes.end(), word) != GuiWindowTypes.end();
}

bool IsDialogType(const QString& word)
{
    // These two tests depend on positions in GuiWindowTypes, so reordering that array changes what
    // they accept.
    return word == GuiWindowTypes[4] || word == GuiWindowTypes[5];
}

bool IsGraphicsType(const QString& word)
{
    return word == GuiWindowTypes[2] || word == GuiWindowTypes[3];
}

std::array<std::vector<GuiElement>, GuiKindCount> GuiDesign::TemplateControls()
{
    std::array<std::vector<GuiElement>, GuiKindCount> controls;
    // One template per kind, sized from the table. Kinds without a caption case keep an empty
    // caption, and kinds without a colour case keep the button-face default (the trackbar has
    // neither).
    for (const GuiKindInfo& info : GuiKinds) {
        GuiElement t;
        t.Width = info.templateWidth;
        t.Height = info.templateHeight;
        switch (info.kind) {
        case GuiKind::BmpButton: t.Caption = QStringLiteral("bmpbttn"); break;
        case GuiKind::Button: t.Caption = QStringLiteral("Button"); break;
        case GuiKind::StaticText: t.Caption = QStringLiteral("StaticText"); break;
        case GuiKind::GroupBox: t.Caption = QStringLiteral("GroupBox"); break;
        case GuiKind::CheckBox: t.Caption = QStringLiteral("CheckBox"); break;
        case GuiKind::RadioButton: t.Caption = QStringLiteral("RadioButton"); break;
        case GuiKind::TabControl: t.Caption = QStringLiteral("Tab One"); break;
        case GuiKind::ListView: t.Caption = QStringLiteral("First"); break;
        case GuiKind::TreeView: t.Caption = QStringLiteral("Heading One"); break;
        case GuiKind::TextBox:
        case GuiKind::TextEditor:
        case GuiKind::ListBox:
        case GuiKind::ComboBox: t.BackColor = SysColorWindow; break;
        case GuiKind::GraphicBox: t.BackColor = 255 + 256 * 255; break;
        case GuiKind::Trackbar: break;
        }
        controls[std::size_t(info.kind)].push_back(t);
    }
    return controls;
}

int GuiDesign::AddElement(GuiKind kind)
{
    auto& elements = Elements(kind);
    // front() is the template, so the array must not be empty. The copy takes the template's size,
    // caption and colour, and the returned index equals the count before the push.
    GuiElement e = elements.front();
    e.Visible = true;
    elements.push_back(e);
    return int(elements.size()) - 1;
}

GuiDesign GuiDesign::Fresh() const
{
    // A default-built design already has its templates, one panel and guiHasMenu set. Only the
    // window settings are copied, so Caption, size, Tag, menus and controls go back to their
    // defaults.
    GuiDesign d;
    d.guiForeColorName = guiForeColorName;
    d.guiBackColorName = guiBackColorName;
    d.guiListboxColorName = guiListboxColorName;
    d.guiComboboxColorName = guiComboboxColorName;
    d.guiTextboxColorName = guiTextboxColorName;
    d.guiTexteditorColorName = guiTexteditorColorName;
    d.guiFont = guiFont;
    d.guiFontSize = guiFontSize;
    d.guiWindowType = guiWindowType;
    d.guiHandle = guiHandle;
    d.guiDefaultsMark = guiDefaultsMark;
    d.guiTooltips = guiTooltips;
    d.guiStatusbar = guiStatusbar;
    d.guiTimer = guiTimer;
    return d;
}

int GuiDesign::MenuCount() const
{
    int m = 0;
    // Counting stops at the first empty title, so a gap hides every title after it.
    while (m < GuiMenuCount && !guiMenuNames[std::size_t(m)].isEmpty())
        ++m;
    return m;
}

int GuiDesign::MenuItemCount(int m) const
{
    const auto& items = guiMenuItems[std::size_t(m)];
    int i = 0;
    while (i < GuiMenuItemCount && !items[std::size_t(i)].isEmpty())
        ++i;
    return i;
}

QString GuiDesign::MenuTitles() const
{
    QString titles;
    // Example: titles "File" and "Edit" give "File    Edit    ", trailing blanks included.
    for (int m = 0; m < MenuCount(); ++m)
        titles += guiMenuNames[std::size_t(m)] + QStringLiteral("    ");
    return titles;
}

QString GuiDesign::MenuStripCaption() const
{
    const QString titles = MenuTitles();
    return titles.isEmpty() ? MenuStripHint : titles;
}

qint32 GuiDesign::BaseBackColor() const
{
    // A colour name missing from the table gives 0 rather than failing.
    return ColorNameToRGB(guiBackColorName).value_or(0);
}

qint32 GuiDesign::BaseForeColor() const
{
    return ColorNameToRGB(guiForeColorName).value_or(0);
}

int TwipsToPixels(double twips, double twipsPerPixel)
{
    // floor rather than truncation, so negative twips round down: -7 twips at 15 per pixel gives
    // -1.
    return int(std::floor(twips / twipsPerPixel));
}

QString NumberText(qint64 n)
{
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

QString TwipsText(float twips, bool leadingBlank)
{
    const double v = twips;
    QString digits;
    // A whole value prints without a fraction. Otherwise `whole` counts the digits before the
    // point, and the rest of seven go after it. Example: 7.5 has whole = 1, prints with 6 decimals
    // as "7.500000", then is trimmed to "7.5". A value below 1, such as 0.25, gets whole = 0 and 7
    // decimals.
    if (v == std::floor(v)) {
        digits = QString::number(qint64(v));
    } else {
        // Seven significant digits, trailing zeros of the fraction dropped.
        const int whole = int(std::floor(std::log10(std::fabs(v)))) + 1;
        digits = QString::number(v, 'f', std::max(0, 7 - whole));
        if (digits.contains(QLatin1Char('.'))) {
            while (digits.endsWith(QLatin1Char('0')))
                digits.chop(1);
            if (digits.endsWith(QLatin1Char('.')))
                digits.chop(1);
        }
    }
    if (digits == QLatin1String("-0"))
        digits = QStringLiteral("0");
    return leadingBlank && !digits.startsWith(QLatin1Char('-')) ? QLatin1Char(' ') + digits : digits;
}

float SnapToGrid(float twips, double twipsPerPixel)
{
    // Divides to pixels, then to grid steps, floors, and converts back. Example: 100 twips at 15
    // per pixel is 6.67 px, or 1.33 steps, floored to 1 step, which is 5 px or 75 twips. Negative
    // values move to the more negative line.
    return float(std::floor(twips / twipsPerPixel / GridStep) * GridStep * twipsPerPixel);
}

} // namespace qm
