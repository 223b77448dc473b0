/*
 * Turns a GuiDesign into form-file text and turns such text back into a design. Writing runs
 * CheckWritable over every text first. GuiFormBytes then fills in default names and builds one
 * record per line: defaults, window, menus, visible controls in FileOrder, then the status bar.
 * WriteGuiForm saves the result in one atomic step. Reading splits the text into lines and hands
 * each one to a Reader, which picks a method by the record's kind word and fills the design and
 * the control order. The first fault stops the reading. The Reader's menuSetting carries the
 * defaults record's menu flag into the window record that follows it.
 */
#include "designer/GuiFormFile.h"

#include "core/Ansi.h"
#include "core/ColorTable.h"
#include "designer/BitmapFile.h"
#include "platform/safewrite/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace qm {

namespace {

// Separates fields. In the current form the file's first line is this character alone, and the
// reader uses that to tell it from the older "|" form.
const QChar Separator(0xA0);
const QString Crlf = QStringLiteral("\r\n");
const QString None = QStringLiteral("none");
// Every record is written with exactly this many fields. Records after the defaults reassign only
// fields 0 to 8, so fields 9 to 11 repeat the defaults record's last three values.
constexpr int FieldCount = 12;

// Field 1 of a control record is the element's Caption for these kinds, "none" for the others.
bool TakesCaption(GuiKind kind)
{
    switch (kind) {
    case GuiKind::BmpButton:
    case GuiKind::Button:
    case GuiKind::StaticText:
    case GuiKind::GroupBox:
    case GuiKind::RadioButton:
    case GuiKind::CheckBox:
    case GuiKind::TabControl:
    case GuiKind::ListView:
    case GuiKind::TreeView:
        return true;
    default:
        return false;
    }
}

// Field 7 of a control record is the branch for these kinds.
bool WritesBranch(GuiKind kind)
{
    // GraphicBox writes field 7 even without hasBranch, so GuiFormBytes gives it no default
    // ".click" branch.
    return KindInfo(kind).hasBranch || kind == GuiKind::GraphicBox;
}

// Field 8 of a control record is the back colour for these kinds.
bool WritesBackColor(GuiKind kind)
{
    switch (kind) {
    case GuiKind::ListBox:
    case GuiKind::ComboBox:
    case GuiKind::TextBox:
    case GuiKind::TextEditor:
    case GuiKind::GraphicBox:
        return true;
    default:
        return false;
    }
}

// Written as "True"/"False"; FlagField reads either back in any letter case.
QString Flag(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// Kind word, a space, then the index, for messages only; the record's own default name has no
// space.
QString ElementName(GuiKind kind, int index)
{
    return QStringLiteral("%1 %2").arg(QLatin1String(KindInfo(kind).kindWord)).arg(index);
}

} // namespace

// The quick test and the whole-string Windows-1252 round trip settle the common case. Only when
// they fail does the scan look for the first offending position, so the message names whichever
// fault comes first in the text: "a\nb" reports "a line break".
QString FormTextFault(const QString& text, const QString& mark)
{
    const bool plain = !text.contains(Separator) && !text.contains(QLatin1Char('\r'))
                       && !text.contains(QLatin1Char('\n')) && (mark.isEmpty() || !text.contains(mark));
    if (plain && FromAnsi(ToAnsi(text)) == text)
        return {};
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == Separator)
            return QStringLiteral("character 160");
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            return QStringLiteral("a line break");
        // The mark is tested at each position, so a two-character mark such as " *" is found where
        // it starts.
        if (!mark.isEmpty() && QStringView(text).sliced(i).startsWith(mark))
            return QStringLiteral("\"%1\"").arg(mark);
        // A single character that does not come back unchanged from ToAnsi and FromAnsi cannot be
        // stored.
        if (FromAnsi(ToAnsi(QString(c))) != QString(c))
            return QStringLiteral("the character \"%1\" (Windows-1252 has no code for it)").arg(c);
    }
    return {};
}

namespace {

// The first text of the design that a form file cannot hold, as a message; empty when all can be held.
QString CheckWritable(const GuiDesign& d)
{
    QString fault;
    QString where;
    // Only the first fault is kept; every later check returns at once, so the order of the calls
    // below decides which text is reported.
    auto check = [&](const QString& text, const QString& what, const QString& mark = {}) {
        if (!fault.isEmpty())
            return;
        fault = FormTextFault(text, mark);
        if (!fault.isEmpty())
            where = what;
    };
    check(d.Tag, QStringLiteral("The window type"));
    check(d.Caption, QStringLiteral("The window title"));
    check(d.guiHandle, QStringLiteral("The window's handle name"));
    // The writer joins face and size with FontSizeMark and the reader cuts the face at the first
    // one, so the face must not contain it.
    check(d.guiFont, QStringLiteral("The window font"), FontSizeMark);
    check(d.guiFontSize, QStringLiteral("The window font size"));
    for (const QString* name : {&d.guiForeColorName, &d.guiBackColorName, &d.guiListboxColorName,
                                &d.guiComboboxColorName, &d.guiTextboxColorName, &d.guiTexteditorColorName})
        check(*name, QStringLiteral("A colour name"));
    for (int m = 0; m < d.MenuCount(); ++m) {
        check(d.guiMenuNames[std::size_t(m)], QStringLiteral("The title of menu %1").arg(m + 1));
        // Items are joined with " * " and split at every "*", so a "*" inside an item would split
        // it on reading.
        for (int i = 0; i < d.MenuItemCount(m); ++i)
            check(d.guiMenuItems[std::size_t(m)][std::size_t(i)],
                  QStringLiteral("Item %1 of menu %2").arg(i + 1).arg(m + 1), MenuItemMark);
    }
    // The same visible controls, in the same order, that GuiFormBytes writes.
    for (const GuiElementRef& ref : FileOrder(d)) {
        const GuiElement& e = d.Element(ref.kind, ref.index);
        const QString name = ElementName(ref.kind, ref.index);
        if (TakesCaption(ref.kind))
            check(e.Caption, QStringLiteral("The caption of %1").arg(name));
        check(e.Tag, QStringLiteral("The handle extension or tooltip of %1").arg(name));
        if (WritesBranch(ref.kind))
            check(e.ToolTipText, QStringLiteral("The branch of %1").arg(name));
    }
    // Panels are checked only when the bar is on, just as they are written only then.
    if (d.guiStatusbar)
        for (int p = 0; p < d.StatusPanels.size(); ++p)
            check(d.StatusPanels[p], QStringLiteral("Status-bar panel %1").arg(p + 1));
    if (fault.isEmpty())
        return {};
    return QStringLiteral("%1 holds %2, which a form file cannot hold.").arg(where, fault);
}

} // namespace

// Kinds come in GuiKinds table order. Index 0 is never listed, because reading copies element 0 as
// each new element's starting state. Hidden controls are not saved.
std::vector<GuiElementRef> FileOrder(const GuiDesign& design)
{
    std::vector<GuiElementRef> order;
    for (const GuiKindInfo& info : GuiKinds)
        for (int i = 1; i < design.Count(info.kind); ++i)
            if (design.Element(info.kind, i).Visible)
                order.push_back({info.kind, i});
    return order;
}

GuiFormWriteResult GuiFormBytes(GuiDesign& d)
{
    GuiFormWriteResult result;
    // The check runs before any change, so a design that fails it is left untouched.
    result.error = CheckWritable(d);
    if (!result.error.isEmpty())
        return result;

    if (d.guiHandle.isEmpty())
        d.guiHandle = QStringLiteral("main");

    std::array<QString, FieldCount> f;
    // The lead line holding only the separator marks the current form; the reader skips it.
    QString text = QString(Separator) + Crlf;
    // Joins all twelve slots of `f` with the separator and ends the line with CRLF.
    auto append = [&] {
        for (int k = 0; k < FieldCount; ++k) {
            if (k > 0)
                text += Separator;
            text += f[std::size_t(k)];
        }
        text += Crlf;
    };

    // Layout: 0 kind word, 1–6 colour names, 7 tooltips, 8 status bar, 9 timer, 10 defaults mark,
    // 11 menu flag; Defaults() reads the same positions.
    f = {QStringLiteral("defaults"), d.guiForeColorName, d.guiBackColorName, d.guiListboxColorName,
         d.guiComboboxColorName, d.guiTextboxColorName, d.guiTexteditorColorName, Flag(d.guiTooltips),
         Flag(d.guiStatusbar), Flag(d.guiTimer), QString::number(d.guiDefaultsMark), Flag(d.guiHasMenu)};
    append();

    // The reader recognises this record because its kind word passes IsWindowTypeWord.
    f[0] = d.Tag.isEmpty() ? GuiWindowTypes[0] : d.Tag;
    f[1] = d.Caption;
    f[2] = TwipsText(d.Left);
    f[3] = TwipsText(d.Top);
    f[4] = TwipsText(d.Width);
    f[5] = TwipsText(d.Height);
    f[6] = d.guiHandle;
    // Written for every window, but the reader takes it only for graphics types.
    f[7] = QString::number(d.BackColor);
    // A face "arial" and size "12" give "arial *12". The reader takes the face before the first "
    // *" and the size after the last "*".
    f[8] = d.guiFont + FontSizeMark + d.guiFontSize;
    append();

    for (int m = 0; m < d.MenuCount(); ++m) {
        f[0] = QStringLiteral("menu");
        f[1] = d.guiMenuNames[std::size_t(m)];
        f[2].clear();
        // Items "Open" and "Quit" give " * Open * Quit". The reader splits at "*", drops the empty
        // first piece and trims the others.
        for (int i = 0; i < d.MenuItemCount(m); ++i)
            f[2] += QStringLiteral(" * ") + d.guiMenuItems[std::size_t(m)][std::size_t(i)];
        for (int k = 3; k <= 8; ++k)
            f[std::size_t(k)] = None;
        append();
    }

    for (const GuiElementRef& ref : FileOrder(d)) {
        const GuiKindInfo& info = KindInfo(ref.kind);
        const QString kindWord = QLatin1String(info.kindWord);
        // Kind word and index without a space: kind word k at index 2 gives "k2", and "k2.click"
        // as a default branch.
        const QString name = kindWord + QString::number(ref.index);
        GuiElement& e = d.Element(ref.kind, ref.index);
        // These defaults are written into the design itself, so they stay after saving.
        if (e.Tag.isEmpty())
            e.Tag = name;
        if (info.hasBranch) {
            if (e.ToolTipText.isEmpty())
                e.ToolTipText = name + QStringLiteral(".click");
            e.ToolTipText = TrimBlanks(e.ToolTipText);
        }
        const bool blank = info.kind != GuiKind::TextEditor;
        f[0] = kindWord;
        // Fields a kind does not use hold "none"; Control() reads only the fields its kind uses.
        f[1] = TakesCaption(info.kind) ? e.Caption : None;
        f[2] = TwipsText(e.Left, blank);
        f[3] = TwipsText(e.Top, blank);
        f[4] = TwipsText(e.Width, blank);
        f[5] = TwipsText(e.Height, blank);
        f[6] = e.Tag;
        f[7] = WritesBranch(info.kind) ? e.ToolTipText : None;
        f[8] = WritesBackColor(info.kind) ? QString::number(e.BackColor) : None;
        append();
    }

    if (d.guiStatusbar) {
        const int n = int(d.StatusPanels.size());
        // The record has room for ten panel texts; the defaults given above stay in the design.
        if (n > GuiMaxPanels) {
            result.error = QStringLiteral("The status bar has %1 panels; a form file holds at most %2.")
                               .arg(n)
                               .arg(GuiMaxPanels);
            return result;
        }
        // The panel texts start at field 2. With more than seven panels they also fill fields 9 to
        // 11, replacing the values carried over from the defaults.
        f[0] = QStringLiteral("statusbar");
        f[1] = QString::number(n);
        for (int p = 0; p < n; ++p)
            f[std::size_t(p + 2)] = d.StatusPanels[p];
        // Unused panel slots up to field 8 are emptied so that no text from the last control
        // record stays in them.
        for (int k = n + 2; k <= 8; ++k)
            f[std::size_t(k)].clear();
        append();
    }

    // The closing empty line is shorter than six characters, so the reader skips it.
    text += Crlf;
    result.bytes = ToAnsi(text);
    return result;
}

FileResult<> WriteGuiForm(GuiDesign& design, const QString& path)
{
    // GuiFormBytes may already have changed the design (handle, tags, branches) even if the write
    // below fails.
    const GuiFormWriteResult out = GuiFormBytes(design);
    if (!out.error.isEmpty())
        return FileFailure{out.error};
    if (const FileResult<> written = WriteFileAtomically(path, out.bytes); !written)
        return FileFailure{QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), written.error())};
    // Cleared only once the atomic write has succeeded.
    design.guiChanged = false;
    return {};
}

QString FormSavedText(const QString& path)
{
    return QStringLiteral("Form saved as ") + QFileInfo(path).fileName();
}

namespace {

// One reading failure: which field of which record, and why.
struct ReadFault {
    int field = -1; // -1: the record as a whole
    QString reason;
};

// A decimal number with optional blanks around it: sign, digits, fraction. Nothing for other text.
std::optional<double> Number(const QString& text)
{
    const QString t = TrimBlanks(text);
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        ++i;
    int digits = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        if (t[i].isDigit() && t[i].unicode() < 128)
            ++digits;
        else if (t[i] == QLatin1Char('.') && !point)
            point = true;
        else
            return std::nullopt;
    }
    if (digits == 0 || digits > 40)
        return std::nullopt;
    return t.toDouble();
}

// The leading number of `text` rounded to a whole number (halves to even); 0 when there is none.
std::optional<qint64> LeadingWhole(const QString& text, qint64 low, qint64 high)
{
    const QString number = LeadingNumberText(text);
    // No leading number counts as 0. Rounding takes halves to the even neighbour: a leading 2.5
    // gives 2 and 3.5 gives 4.
    const double v = number.isEmpty() ? 0 : std::nearbyint(number.toDouble());
    // Written as a negated test, so a value that compares false both ways also fails.
    if (!(v >= double(low) && v <= double(high)))
        return std::nullopt;
    return qint64(v);
}

// Applies one record at a time to the design and control order of a GuiFormRead it refers to.
// `fields` holds the current record; `menuSetting` and `controls` carry over from record to
// record.
class Reader
{
public:
    explicit Reader(GuiFormRead& read) : d(read.design), order(read.order) {}

    // Applies one line; a fault ends the reading.
    std::optional<ReadFault> Apply(const QString& line, QChar separator);

    // Public so that the caller can name the failed record in its message.
    QString kind; // kind word of the line being applied

private:
    GuiDesign& d;
    std::vector<GuiElementRef>& order;
    QStringList fields;
    // Stays false until a defaults record sets it, so a window record read before any defaults
    // gets no menu.
    bool menuSetting = false;
    // Counts every control record begun, failed ones included.
    int controls = 0;

    std::optional<ReadFault> Defaults();
    std::optional<ReadFault> Window();
    std::optional<ReadFault> Menu();
    std::optional<ReadFault> Control(const GuiKindInfo& info);
    std::optional<ReadFault> StatusBar();

    // Field k, or the fault of a record too short to have it.
    const QString* Field(int k, ReadFault& fault) const
    {
        if (k < fields.size())
            return &fields[k];
        fault = {k, QStringLiteral("the record has only %1 fields").arg(fields.size())};
        return nullptr;
    }
    // `size` forbids negatives: -5 is accepted for Left or Top but fails for Width or Height.
    // Anything above MaxFormTwips fails for all four.
    std::optional<ReadFault> Twips(int k, float& out, bool size);
    std::optional<ReadFault> FlagField(int k, bool& out);
};

std::optional<ReadFault> Reader::Twips(int k, float& out, bool size)
{
    ReadFault fault;
    const QString* text = Field(k, fault);
    if (!text)
        return fault;
    const std::optional<double> v = Number(*text);
    if (!v)
        return ReadFault{k, QStringLiteral("\"%1\" is not a number").arg(*text)};
    // Range is checked on the double before the narrowing to float below.
    if (*v > MaxFormTwips || *v < (size ? 0 : -MaxFormTwips))
        return ReadFault{k, QStringLiteral("%1 is out of range").arg(TrimBlanks(*text))};
    out = float(*v);
    return std::nullopt;
}

std::optional<ReadFault> Reader::FlagField(int k, bool& out)
{
    ReadFault fault;
    const QString* text = Field(k, fault);
    if (!text)
        return fault;
    const QString t = TrimBlanks(*text);
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        out = true;
    } else if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
        out = false;
    } else if (const std::optional<double> v = Number(t)) {
        out = *v != 0;
    } else {
        return ReadFault{k, QStringLiteral("\"%1\" is neither True nor False").arg(*text)};
    }
    return std::nullopt;
}

std::optional<ReadFault> Reader::Apply(const QString& line, QChar separator)
{
    // The kind word is the text up to the first separator, or the whole line when there is none.
    const qsizetype end = line.indexOf(separator);
    kind = end < 0 ? line : line.left(end);
    const GuiKindInfo* info = KindByWord(kind);
    const bool known = info || IsWindowTypeWord(kind) || kind == QLatin1String("defaults")
                       || kind == QLatin1String("menu") || kind == QLatin1String("statusbar");
    // A line with an unknown kind word is skipped without a fault.
    if (!known)
        return std::nullopt;
    // QString::split keeps empty parts, so field positions stay fixed even when fields are blank.
    fields = line.split(separator);
    // A control kind word is checked first and wins over the other record kinds.
    if (info)
        return Control(*info);
    if (kind == QLatin1String("defaults"))
        return Defaults();
    if (kind == QLatin1String("menu"))
        return Menu();
    if (kind == QLatin1String("statusbar"))
        return StatusBar();
    return Window();
}

std::optional<ReadFault> Reader::Defaults()
{
    // Fields 0 to 8 are required. Fields 9 to 11 are optional and default to timer off, mark 1 and
    // menu on, which lets shorter records load.
    if (fields.size() < 9)
        return ReadFault{-1, QStringLiteral("the record has only %1 fields").arg(fields.size())};
    GuiDesign& g = d;
    QString* names[] = {&g.guiForeColorName, &g.guiBackColorName, &g.guiListboxColorName,
                        &g.guiComboboxColorName, &g.guiTextboxColorName, &g.guiTexteditorColorName};
    // Colour names are taken as they stand, without any check.
    for (int k = 0; k < 6; ++k)
        *names[k] = fields[k + 1];
    if (auto fault = FlagField(7, g.guiTooltips))
        return fault;
    if (auto fault = FlagField(8, g.guiStatusbar))
        return fault;
    g.guiTimer = false;
    if (fields.size() > 9)
        if (auto fault = FlagField(9, g.guiTimer))
            return fault;
    g.guiDefaultsMark = 1;
    if (fields.size() > 10) {
        const std::optional<qint64> mark = LeadingWhole(fields[10], -32768, 32767);
        if (!mark)
            return ReadFault{10, QStringLiteral("\"%1\" is out of range").arg(fields[10])};
        // The range passed above makes the narrowing to qint16 exact.
        g.guiDefaultsMark = qint16(*mark);
    }
    menuSetting = true;
    if (fields.size() > 11)
        if (auto fault = FlagField(11, menuSetting))
            return fault;
    return std::nullopt;
}

std::optional<ReadFault> Reader::Window()
{
    if (fields.size() < 9)
        return ReadFault{-1, QStringLiteral("the record has only %1 fields").arg(fields.size())};
    float place[4];
    // All four places are parsed into a local array before anything is stored, so a bad number
    // leaves the design's window untouched.
    for (int k = 0; k < 4; ++k)
        if (auto fault = Twips(2 + k, place[k], k >= 2))
            return fault;
    // The kind word becomes both the window type and the Tag that the writer puts in field 0.
    d.guiWindowType = d.Tag = kind;
    d.Caption = fields[1];
    d.Left = place[0];
    d.Top = place[1];
    d.Width = place[2];
    d.Height = place[3];
    d.guiHandle = fields[6];
    // Only graphics windows take field 7 as their back colour; other windows get the base colour
    // whatever the field says.
    if (IsGraphicsType(kind)) {
        const std::optional<qint64> color = LeadingWhole(fields[7], std::numeric_limits<qint32>::min(),
                                                         std::numeric_limits<qint32>::max());
        if (!color)
            return ReadFault{7, QStringLiteral("\"%1\" is not a colour").arg(fields[7])};
        d.BackColor = qint32(*color);
    } else {
        d.BackColor = d.BaseBackColor();
    }
    d.ForeColor = d.BaseForeColor();
    // Dialog types never get a menu, whatever the defaults record said.
    d.guiHasMenu = !IsDialogType(kind) && menuSetting;

    const QString& font = fields[8];
    const qsizetype mark = font.indexOf(FontSizeMark);
    // The face is the text before the first " *", or the whole field when there is none.
    d.guiFont = mark < 0 ? font : font.left(mark);
    // The size is the text after the last "*" as it stands there (blanks included), so that it
    // is written back as it was read; only a size below 8 becomes 10.
    const qsizetype star = font.lastIndexOf(QLatin1Char('*'));
    // "courier new *12" gives the size text "12"; " *7" gives 7, which is below 8 and so is stored
    // as "10".
    const QString sizeText = star < 0 ? font : font.mid(star + 1);
    const QString size = LeadingNumberText(sizeText);
    const double points = size.isEmpty() ? 0 : size.toDouble();
    d.guiFontSize = points < 8 ? QStringLiteral("10") : sizeText;
    return std::nullopt;
}

std::optional<ReadFault> Reader::Menu()
{
    // With all 21 titles taken the record is ignored before its fields are read.
    const int m = d.MenuCount();
    if (m == GuiMenuCount)
        return std::nullopt;
    // The title is taken first and the items one by one: a record that fails on the way keeps
    // what it gave before. A record without title would leave its items under the next menu's
    // title, and is passed over once its fields are there.
    ReadFault fault;
    const QString* title = Field(1, fault);
    if (!title)
        return fault;
    if (!title->isEmpty())
        d.guiMenuNames[std::size_t(m)] = *title;
    const QString* items = Field(2, fault);
    if (!items)
        return fault;
    if (title->isEmpty())
        return std::nullopt;
    const QStringList pieces = items->split(MenuItemMark);
    for (int k = 1; k < pieces.size(); ++k) {
        // The items before the limit are already stored when this fault ends the reading.
        if (k > GuiMenuItemCount)
            return ReadFault{2, QStringLiteral("the menu has %1 items; a menu holds at most %2")
                                    .arg(pieces.size() - 1)
                                    .arg(GuiMenuItemCount)};
        d.guiMenuItems[std::size_t(m)][std::size_t(k - 1)] = TrimBlanks(pieces[k]);
    }
    return std::nullopt;
}

std::optional<ReadFault> Reader::Control(const GuiKindInfo& info)
{
    // Reached only through `controls`, which also counts records that failed, so the limit applies
    // to records and not to loaded elements.
    if (controls == MaxFormControls)
        return ReadFault{-1, QStringLiteral("the file holds more than %1 controls").arg(MaxFormControls)};
    // The element is loaded first and shown once its fields are in: a record that fails on the way
    // leaves it hidden, its index taken.
    std::vector<GuiElement>& elements = d.Elements(info.kind);
    // The new element starts as a copy of element 0, and its index `n` is the one FileOrder will
    // use.
    elements.push_back(elements.front());
    const int n = int(elements.size()) - 1;
    ++controls;
    GuiElement& e = elements.back();
    ReadFault fault;
    if (TakesCaption(info.kind)) {
        const QString* caption = Field(1, fault);
        if (!caption)
            return fault;
        e.Caption = *caption;
    }
    if (auto f = Twips(2, e.Left, false))
        return f;
    if (auto f = Twips(3, e.Top, false))
        return f;
    if (auto f = Twips(4, e.Width, true))
        return f;
    if (auto f = Twips(5, e.Height, true))
        return f;
    const QString* tag = Field(6, fault);
    if (!tag)
        return fault;
    e.Tag = *tag;
    if (WritesBranch(info.kind)) {
        const QString* branch = Field(7, fault);
        if (!branch)
            return fault;
        e.ToolTipText = *branch;
    }
    if (WritesBackColor(info.kind)) {
        const QString* color = Field(8, fault);
        if (!color)
            return fault;
        // "none" means the button-face colour for every kind but GraphicBox. For a GraphicBox it
        // goes through LeadingWhole like any other text.
        if (*color == None && info.kind != GuiKind::GraphicBox) {
            e.BackColor = SysColorButtonFace;
        } else {
            const std::optional<qint64> value = LeadingWhole(*color, std::numeric_limits<qint32>::min(),
                                                             std::numeric_limits<qint32>::max());
            if (!value)
                return ReadFault{8, QStringLiteral("\"%1\" is not a colour").arg(*color)};
            e.BackColor = qint32(*value);
        }
    }
    // Done only once all fields are in. The bitmap check comes after it, so a button whose bitmap
    // fails stays visible and listed in the order.
    e.Visible = true;
    order.push_back({info.kind, n});
    if (info.kind == GuiKind::BmpButton && NamesBitmap(e.Caption))
        if (const FileResult<QImage> picture = LoadButtonBitmap(e.Caption); !picture)
            return ReadFault{1, QStringLiteral("the bitmap %1 cannot be loaded: %2")
                                    .arg(QDir::toNativeSeparators(e.Caption), picture.error())};
    return std::nullopt;
}

std::optional<ReadFault> Reader::StatusBar()
{
    ReadFault fault;
    const QString* count = Field(1, fault);
    if (!count)
        return fault;
    const std::optional<double> n = Number(*count);
    // The count must be whole: "3" and "3.0" pass, "2.5" fails.
    if (!n || *n != std::floor(*n))
        return ReadFault{1, QStringLiteral("\"%1\" is not a panel count").arg(*count)};
    if (*n > MaxFormPanels)
        return ReadFault{1, QStringLiteral("%1 panels are more than a status bar holds").arg(TrimBlanks(*count))};
    // The bar gets the count of panels first, the first panel always staying (a count below one
    // leaves one), new ones empty; then they take their texts in turn. A record short of texts
    // fails at the first one missing, the panels before it keeping theirs.
    const int panels = int(std::max(*n, 1.0));
    // A count of 0 still gives one panel, whose text is then read from field 2.
    d.StatusPanels.resize(panels);
    for (int p = 0; p < panels; ++p) {
        const QString* text = Field(p + 2, fault);
        if (!text)
            return fault;
        d.StatusPanels[p] = *text;
    }
    return std::nullopt;
}

QString TooLarge(const QString& name)
{
    return QStringLiteral("Cannot load %1: the file is larger than a form file can be.").arg(name);
}

QString FaultText(const QString& name, int line, const QString& kind, const ReadFault& fault)
{
    QString where = QStringLiteral("line %1, \"%2\" record").arg(line).arg(kind.left(40));
    if (fault.field >= 0)
        where += QStringLiteral(", field %1").arg(fault.field);
    return QStringLiteral("Cannot load %1: %2: %3.").arg(name, where, fault.reason);
}

} // namespace

bool ReadToBack(GuiKind kind)
{
    return kind == GuiKind::GroupBox || kind == GuiKind::GraphicBox;
}

FileResult<> ReadGuiFormBytes(const QByteArray& bytes, const QString& name, GuiFormRead& read)
{
    // Also keeps the text[0] test below from reading an empty string.
    if (bytes.isEmpty())
        return FileFailure{QStringLiteral("Cannot load %1: the file is empty.").arg(name)};
    if (bytes.size() > MaxFormFileBytes)
        return FileFailure{TooLarge(name)};
    const QString text = FromAnsi(bytes);
    // A first character other than 160 means the older form, whose fields are separated by "|" and
    // which has no lead line to skip.
    const bool older = text[0] != Separator;
    const QChar separator = older ? QChar(u'|') : Separator;

    Reader reader(read);
    qsizetype pos = 0;
    int lineNumber = 0;
    while (pos < text.size()) {
        qsizetype end = pos;
        // A line ends at CR, LF or CRLF. CRLF is consumed as one break and a lone CR or LF as one
        // each. Every line, empty ones too, is counted for the message.
        while (end < text.size() && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n'))
            ++end;
        const qsizetype length = end - pos;
        ++lineNumber;
        const qsizetype next = end + ((end + 1 < text.size() && text[end] == QLatin1Char('\r')
                                       && text[end + 1] == QLatin1Char('\n')) ? 2 : 1);
        if (lineNumber == 1 && !older) {
            pos = next;
            continue;
        }
        // Lines shorter than six characters, such as the empty closing line, are passed over
        // without a look at their kind word.
        if (length >= 6)
            if (const std::optional<ReadFault> fault = reader.Apply(text.mid(pos, length), separator))
                return FileFailure{FaultText(name, lineNumber, reader.kind, *fault)};
        pos = next;
    }
    return {};
}

FileResult<> ReadGuiForm(const QString& path, GuiFormRead& read)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (!info.isFile())
        return FileFailure{QStringLiteral("Cannot load %1: it is not a file.").arg(name)};
    // The size is checked before opening. Reading at most one byte beyond the limit still lets
    // ReadGuiFormBytes reject a file that has grown since the check.
    if (info.size() > MaxFormFileBytes)
        return FileFailure{TooLarge(name)};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileFailure{QStringLiteral("Cannot load %1: %2.").arg(name, file.errorString())};
    return ReadGuiFormBytes(file.read(MaxFormFileBytes + 1), name, read);
}

} // namespace qm
