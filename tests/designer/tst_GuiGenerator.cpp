// The GUI code generator: whole programs against golden files, what a run stores back into the
// design, and the rules that single lines follow.
#include "core/Ansi.h"
#include "designer/GuiGenerator.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace qm;

namespace {

constexpr qint32 White = 0xFFFFFF;
constexpr qint32 Yellow = 0x00FFFF;
constexpr qint32 Odd = 1 + 2 * 256 + 3 * 65536; // in no colour-table entry

// Builds a bare design with only a caption, a fixed size of 6000 by 4500 and the menu bar off, so
// each design turns on just what it means to exercise. With TwipsPerPixelX 10 and TwipsPerPixelY
// 20, this size comes out as WindowWidth 600 and WindowHeight 225 in pixelFactorsPerAxis.
GuiDesign Window(const QString& caption)
{
    GuiDesign d;
    d.Caption = caption;
    d.Width = 6000;
    d.Height = 4500;
    d.guiHasMenu = false;
    return d;
}

// Appends a new element of the kind and fills in place, size, tag and caption. The branch argument
// goes into ToolTipText, which is where storesDefaultsIntoTheDesign later reads the completed
// branch labels back. The element is returned by reference so callers can chain a setting such as
// Visible or BackColor.
GuiElement& Add(GuiDesign& d, GuiKind kind, float left, float top, float width, float height,
                const QString& tag = {}, const QString& branch = {}, const QString& caption = {})
{
    // Elements are numbered per kind from 1 in the order they are added. Element(kind, n) turns
    // the number AddElement hands back into the element itself.
    GuiElement& e = d.Element(kind, d.AddElement(kind));
    e.Left = left;
    e.Top = top;
    e.Width = width;
    e.Height = height;
    e.Tag = tag;
    e.ToolTipText = branch;
    // The default argument is a null QString, so an omitted caption keeps the element's own. An
    // explicit empty string would still overwrite it.
    if (!caption.isNull())
        e.Caption = caption;
    return e;
}

// Same as Add plus a background colour. It has no caption parameter, so coloured elements always
// keep their own caption.
void AddColored(GuiDesign& d, GuiKind kind, qint32 color, float left, float top, float width, float height,
                const QString& tag = {}, const QString& branch = {})
{
    Add(d, kind, left, top, width, height, tag, branch).BackColor = color;
}

// Adds a fresh hidden element rather than removing one, so it takes the next number of its kind.
// In the "groupbox" design the hidden one is group box 2, and "frame1 *tip" becomes group box 3.
void Delete(GuiDesign& d, GuiKind kind)
{
    d.Element(kind, d.AddElement(kind)).Visible = false;
}

// Fills menu slot m with a title and its first items.size() entries, and leaves later entries as
// they were. m and the item count must stay within the design's menu arrays. Items carry their
// branch in brackets after the text, as in "&Open  [open]".
void SetMenu(GuiDesign& d, int m, const QString& title, const QStringList& items)
{
    d.guiMenuNames[std::size_t(m)] = title;
    for (int i = 0; i < items.size(); ++i)
        d.guiMenuItems[std::size_t(m)][std::size_t(i)] = items[i];
}

// Fixes the clock text and the file check so every run produces the same bytes. Only
// "C:\pics\ok.bmp" counts as an existing file, so a bitmap button with any other caption ends up
// in MissingBitmaps. The golden rows use an outline of -1 for on and 0 for off.
GuiCodeOptions Options(qint16 outline)
{
    GuiCodeOptions o;
    o.Outline = outline;
    o.Clock = [] { return QStringLiteral("5/6/2024 7:08:09 PM"); };
    o.FileExists = [](const QString& path) { return path == QLatin1String("C:\\pics\\ok.bmp"); };
    return o;
}

// The designs of the golden files, by the files' names.
GuiDesign Design(const QString& name, GuiCodeOptions& options)
{
    using K = GuiKind;
    // emptyHandleBecomesMain builds this same design with a cleared handle and expects this same
    // golden file.
    if (name == "frame_plain") {
        GuiDesign d = Window("My Window");
        d.guiHasMenu = true;
        return d;
    }
    // Matched by prefix. The golden rows pass "frame_graphics" with both outline settings, and the
    // two settings pick different fixtures.
    if (name.startsWith("frame_graphics")) {
        GuiDesign d = Window("Sketch");
        d.Height = 4510;
        d.guiWindowType = "Graphics_nsb";
        // The blanks around the handle are trimmed during generation, as the "buttons" check in
        // storesDefaultsIntoTheDesign shows with "  win ".
        d.guiHandle = " win ";
        d.guiBackColorName = "Yellow";
        d.guiFont = "Courier New";
        // A size with a fraction and a unit; fontDescription shows "12.50pt" described as 12.5.
        d.guiFontSize = "12.50pt";
        d.guiTimer = true;
        Add(d, K::StaticText, 150, 300, 1500, 375, {}, {}, "Hello");
        // Design also edits the options. This is why golden() passes one options object both to
        // Design and to GenerateGuiCode.
        options.AddComments = true;
        options.Comments = "'by me\r\n'2024";
        return d;
    }
    if (name == "menus") {
        // A caption outside ASCII, so the Windows-1252 conversion in CompareWithFixture takes part
        // in the comparison.
        GuiDesign d = Window(QString::fromUtf8("Men\u00fcs \u20ac"));
        d.guiHasMenu = true;
        // Menu slot 3 is left untouched while slot 4 gets a title, leaving a gap between filled
        // menus.
        SetMenu(d, 0, "&File", {"&Open  [open]", "--bar--  [none]", "E&xit  [quit]"});
        SetMenu(d, 1, "&Edit", {});
        // Items padded with blanks, a branch already used by the File menu, and an item with no
        // bracketed branch at all.
        SetMenu(d, 2, "&Tools", {" Run   [run] ", "Again  [open]", "Plain item"});
        SetMenu(d, 4, "Never", {"Gone  [gone]"});
        AddColored(d, K::TextEditor, White, 0, 0, 1500, 1500);
        return d;
    }
    if (name == "status_tooltips") {
        GuiDesign d = Window("Status");
        // statusBarNote shows that Window_nf gets a working resizehandler for its status bar.
        d.guiWindowType = "Window_nf";
        d.guiTooltips = true;
        d.guiStatusbar = true;
        d.StatusPanels = {"Ready", "Line 1", "Col 1"};
        Add(d, K::StaticText, 150, 900, 1500, 375, {}, {}, "Status");
        // The text after " *" in a tag is the tooltip text, as textsStandUnchanged shows with "ok
        // *tip".
        AddColored(d, K::TextBox, White, 150, 300, 1500, 345, "name *Your name");
        return d;
    }
    if (name == "status_dialog") {
        GuiDesign d = Window("Ask");
        // Dialog types get a note instead of a live resizehandler; see statusBarNote.
        d.guiWindowType = "Dialog";
        d.guiStatusbar = true;
        d.StatusPanels = {"Hello"};
        return d;
    }
    if (name == "groupbox") {
        GuiDesign d = Window("Groups");
        Add(d, K::GroupBox, 150, 300, 1200, 1200, {}, {}, "Options");
        // The hidden group box becomes number 2. storesDefaultsIntoTheDesign checks that it gets
        // no default tag.
        Delete(d, K::GroupBox);
        Add(d, K::GroupBox, -30, 0, 1000, 1000, "frame1 *tip", {}, "Frame");
        // An all-blank tag stays "   " after generation.
        Add(d, K::GroupBox, 0, 0, 1500, 1500, "   ", {}, "Blank");
        // A tag that has only a tooltip part stays " *tip" after generation and is not replaced by
        // a default.
        Add(d, K::GroupBox, 15, 15, 15, 15, " *tip", {}, "Tip");
        return d;
    }
    if (name == "lists") {
        GuiDesign d = Window("Lists");
        d.guiTooltips = true;
        AddColored(d, K::ListBox, White, 150, 300, 1500, 1200);
        // Hidden list box 2 sits between the white list box and the one that carries a branch.
        Delete(d, K::ListBox);
        // The branch is padded with blanks and the colour matches no colour-table entry.
        AddColored(d, K::ListBox, Odd, 0, 0, 1500, 1500, "names *Pick a name", "  [pick]  ");
        AddColored(d, K::ComboBox, White, 150, 300, 1500, 45, "x * two  ", "[quit]");
        // SysColorButtonFace comes from the generator's header. "[Quit]" differs from "[quit]"
        // only in letter case.
        AddColored(d, K::ComboBox, SysColorButtonFace, 0, 0, 3000, 375, {}, "[Quit]");
        return d;
    }
    if (name == "checks") {
        GuiDesign d = Window("Checks");
        d.guiTooltips = true;
        // storesDefaultsIntoTheDesign shows radio buttons get "radio1.click" as their default
        // branch, unlike the "...Click" form other kinds get.
        Add(d, K::RadioButton, 150, 300, 1935, 375, "opt *Pick one", "[size]", "Small");
        Add(d, K::RadioButton, 150, 750, 1935, 375, {}, {}, "Large");
        Add(d, K::CheckBox, 150, 300, 1200, 450, {}, {}, "Agree");
        Add(d, K::CheckBox, 150, 900, 1200, 450, "ok", "[agree]", "OK?");
        Add(d, K::CheckBox, -15, 0, 1200, 450, {}, "[quit]", "Quit");
        // The branch has no closing bracket.
        Add(d, K::CheckBox, 0, 0, 1200, 450, {}, "[agree", "Odd");
        return d;
    }
    if (name == "buttons") {
        GuiDesign d = Window("Buttons");
        d.guiTooltips = true;
        Add(d, K::Button, 150, 300, 1575, 375, {}, {}, "Button");
        Delete(d, K::Button);
        // Padded tag and branch. After generation the branch reads "[go]".
        Add(d, K::Button, 150, 900, 1575, 375, " ok *Press me", " [go] ", "Go");
        Add(d, K::Button, -45, 1500, 1575, 375, "cancel *", "[Quit]", "Cancel");
        Add(d, K::Button, 0, 0, 1575, 375, {}, "[quit]", "Exit");
        // With no caption, this bitmap button is reported as "bmpbttn" in MissingBitmaps.
        Add(d, K::BmpButton, 150, 2100, 495, 495);
        // The caption is the bitmap path, and it matches the one file Options reports as existing.
        Add(d, K::BmpButton, 0, 0, 495, 495, "pic *Picture", "[pic]", "C:\\pics\\ok.bmp");
        return d;
    }
    if (name == "text") {
        GuiDesign d = Window("Texts");
        d.guiHasMenu = true;
        d.guiTooltips = true;
        // The quotes in the caption are inserted unescaped, as textsStandUnchanged checks.
        Add(d, K::StaticText, 150, 300, 2535, 375, "lbl *ignored", {}, "Say \"hi\"");
        AddColored(d, K::TextBox, White, 150, 900, 2055, 345);
        AddColored(d, K::TextBox, White, 150, 1500, 2055, 345);
        // The text editor is hidden first, so the visible one added next is text editor 2.
        Delete(d, K::TextEditor);
        AddColored(d, K::TextEditor, Odd, 150, 2100, 2775, 2535, "notes *Type here");
        return d;
    }
    if (name == "graphicbox") {
        GuiDesign d = Window("Draw");
        d.guiTooltips = true;
        AddColored(d, K::GraphicBox, Yellow, 150, 300, 1815, 1455);
        Delete(d, K::GraphicBox);
        AddColored(d, K::GraphicBox, Odd, 0, 0, 1500, 1500, "pad *Draw here");
        return d;
    }
    if (name == "trackbars") {
        GuiDesign d = Window("Sliders");
        Add(d, K::Trackbar, 150, 300, 1200, 450);
        Delete(d, K::Trackbar);
        // A negative left and an odd width of 1199.
        Add(d, K::Trackbar, -15, 0, 1199, 450, {}, "[slider]");
        Add(d, K::Trackbar, 0, 0, 975, 615, {}, "[quit]");
        return d;
    }
    if (name == "tabcontrols") {
        GuiDesign d = Window("Tabs");
        Add(d, K::TabControl, 150, 300, 1935, 1335);
        Add(d, K::TabControl, 0, 0, 1500, 1500, {}, "[tabs]", "Settings");
        // The hidden tab control is number 3, after the two visible ones.
        Delete(d, K::TabControl);
        return d;
    }
    if (name == "listviews") {
        GuiDesign d = Window("Views");
        Add(d, K::ListView, 150, 300, 2055, 1095);
        Add(d, K::ListView, 0, 0, 1500, 1500, {}, "[lv]", "Name");
        return d;
    }
    if (name == "treeviews") {
        GuiDesign d = Window("Trees");
        Add(d, K::TreeView, 150, 300, 1215, 1455, {}, {}, "Country");
        Delete(d, K::TreeView);
        Add(d, K::TreeView, 0, 0, 1500, 1500, {}, "[tree]", "Root");
        return d;
    }
    // One of every kind, with menus, tooltips, status bar, timer and comments.
    GuiDesign d = Window("Every Kind");
    // Any name not matched above, such as "full", lands here.
    d.guiHasMenu = true;
    SetMenu(d, 0, "&File", {"&New  [new]", "--bar--  [none]", "E&xit  [quit]"});
    d.guiTooltips = true;
    d.guiStatusbar = true;
    d.StatusPanels = {"Ready", "Done"};
    d.guiTimer = true;
    options.AddComments = true;
    options.Comments = "'my comments";
    // storesDefaultsIntoTheDesign expects "N/A" to stay as the graphic box's branch.
    AddColored(d, K::GraphicBox, Yellow, 0, 0, 1500, 1500, {}, "N/A");
    Add(d, K::StaticText, 0, 1500, 1500, 375, {}, {}, "Name:");
    Add(d, K::Button, 1500, 0, 1500, 375, {}, {}, "OK");
    Add(d, K::BmpButton, 1500, 375, 495, 495, {}, "[pic]");
    AddColored(d, K::TextBox, White, 3000, 0, 1500, 345);
    AddColored(d, K::TextEditor, White, 3000, 375, 1500, 1500);
    Add(d, K::RadioButton, 4500, 0, 1500, 375, {}, {}, "One");
    Add(d, K::CheckBox, 4500, 375, 1500, 375, {}, "[check]", "Two");
    AddColored(d, K::ListBox, White, 0, 3000, 1500, 1500);
    AddColored(d, K::ComboBox, White, 1500, 3000, 1500, 280);
    Add(d, K::GroupBox, 3000, 3000, 1500, 750, {}, {}, "Box");
    // The last four kinds reuse the places from their single-kind designs, so they overlap other
    // elements.
    Add(d, K::Trackbar, 150, 300, 1200, 450);
    Add(d, K::TabControl, 150, 300, 1935, 1335);
    Add(d, K::ListView, 150, 300, 2055, 1095);
    Add(d, K::TreeView, 150, 300, 1215, 1455, {}, {}, "Country");
    return d;
}

// Compares the program's Windows-1252 bytes with a golden file; a mismatch names the first line.
void CompareWithFixture(const QString& program, const QString& fixture)
{
    // The fixture path is QM_FIXTURES, then "/gen_", the fixture name and ".bas".
    QFile file(QStringLiteral(QM_FIXTURES "/gen_") + fixture + ".bas");
    // On failure QVERIFY2 records it and returns from this helper only. The calling test goes on,
    // already marked failed.
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QByteArray expected = file.readAll();
    // The comparison is on bytes, so the program's text must convert to the same Windows-1252
    // bytes as the golden file holds.
    const QByteArray actual = ToAnsi(program);
    if (actual == expected)
        return;
    // Splitting on '\n' alone leaves each '\r' in its line, so a line-ending difference also
    // counts as a mismatch.
    const QList<QByteArray> want = expected.split('\n');
    const QList<QByteArray> got = actual.split('\n');
    for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i) {
        const QByteArray w = want.value(i, "<end>");
        const QByteArray g = got.value(i, "<end>");
        // QFAIL returns at the first differing line, so only that line is reported.
        if (w != g)
            QFAIL(qPrintable(QString("line %1\nexpected: [%2]\nactual:   [%3]")
                                 .arg(i + 1)
                                 .arg(QString::fromLatin1(w), QString::fromLatin1(g))));
    }
}

// Uses fresh default options, so comments set by Design are not applied; the outline defaults to
// on.
GuiCode Generate(GuiDesign& d, qint16 outline = -1)
{
    return GenerateGuiCode(d, Options(outline));
}

} // namespace

class tst_GuiGenerator : public QObject {
    Q_OBJECT

private slots:
    // Each row names a design, an outline setting and a fixture. The plain frame must give the
    // same bytes with the outline on and off.
    void golden_data()
    {
        QTest::addColumn<QString>("design");
        QTest::addColumn<int>("outline");
        QTest::addColumn<QString>("fixture");
        QTest::newRow("plain, outline off") << "frame_plain" << 0 << "frame_plain";
        QTest::newRow("plain, outline on") << "frame_plain" << -1 << "frame_plain";
        QTest::newRow("graphics, outline on") << "frame_graphics" << -1 << "frame_graphics";
        QTest::newRow("graphics, outline off") << "frame_graphics" << 0 << "frame_graphics_nooutline";
        QTest::newRow("menus") << "menus" << -1 << "menus";
        QTest::newRow("status bar and tooltips") << "status_tooltips" << -1 << "status_tooltips";
        QTest::newRow("status bar in a dialog") << "status_dialog" << -1 << "status_dialog";
        QTest::newRow("group boxes") << "groupbox" << -1 << "groupbox";
        QTest::newRow("list boxes and comboboxes") << "lists" << -1 << "lists";
        QTest::newRow("radio buttons and checkboxes") << "checks" << -1 << "checks";
        QTest::newRow("buttons and bitmap buttons") << "buttons" << -1 << "buttons";
        QTest::newRow("static texts, text boxes, text editors") << "text" << -1 << "text";
        QTest::newRow("graphic boxes") << "graphicbox" << -1 << "graphicbox";
        QTest::newRow("trackbars") << "trackbars" << -1 << "trackbars";
        QTest::newRow("tab controls") << "tabcontrols" << -1 << "tabcontrols";
        QTest::newRow("list views") << "listviews" << -1 << "listviews";
        QTest::newRow("tree views") << "treeviews" << -1 << "treeviews";
        QTest::newRow("every kind, outline on") << "full" << -1 << "full";
        QTest::newRow("every kind, outline off") << "full" << 0 << "full_nooutline";
    }
    void golden()
    {
        QFETCH(QString, design);
        QFETCH(int, outline);
        QFETCH(QString, fixture);
        // The options are built before the design because Design may switch comments on in them.
        GuiCodeOptions options = Options(qint16(outline));
        GuiDesign d = Design(design, options);
        const GuiCode code = GenerateGuiCode(d, options);
        CompareWithFixture(code.Program, fixture);
        // Every golden design expects the caption "untitled.bas".
        QCOMPARE(code.Caption, QString("untitled.bas"));
        // What the first run stored gives the same program again.
        QCOMPARE(GenerateGuiCode(d, options).Program, code.Program);
    }

    // Generation writes its defaults back into the design. An empty handle becomes "main". Kinds
    // with no branch get their kind name, number and "Click", except radio buttons, which get
    // "radio1.click". Branches already given are kept, and text boxes and static texts get no
    // branch at all. Group boxes get a default tag, while buttons and trackbars keep an empty one.
    void storesDefaultsIntoTheDesign()
    {
        GuiCodeOptions options = Options(-1);
        GuiDesign d = Design("full", options);
        // Cleared so the default handle can be observed.
        d.guiHandle.clear();
        GenerateGuiCode(d, options);
        using K = GuiKind;
        QCOMPARE(d.guiHandle, QString("main"));
        const QList<std::pair<K, QString>> branches = {
            {K::Button, "button1Click"},   {K::BmpButton, "[pic]"},        {K::RadioButton, "radio1.click"},
            {K::CheckBox, "[check]"},      {K::ListBox, "list1Click"},     {K::ComboBox, "combo1Click"},
            {K::Trackbar, "trackbar1Click"}, {K::TabControl, "tabcontrol1Click"},
            {K::ListView, "listview1Click"}, {K::TreeView, "treeview1Click"}, {K::GraphicBox, "N/A"},
            {K::TextBox, ""},              {K::StaticText, ""},
        };
        // Checks element 1 of each kind in the "full" design.
        for (const auto& [kind, branch] : branches)
            QCOMPARE(d.Element(kind, 1).ToolTipText, branch);
        QCOMPARE(d.Element(K::GroupBox, 1).Tag, QString("group1"));
        QCOMPARE(d.Element(K::Button, 1).Tag, QString());
        QCOMPARE(d.Element(K::Trackbar, 1).Tag, QString());

        GuiDesign groups = Design("groupbox", options);
        GenerateGuiCode(groups, options);
        QCOMPARE(groups.Element(K::GroupBox, 1).Tag, QString("group1"));
        // The hidden group box is not given a default tag.
        QCOMPARE(groups.Element(K::GroupBox, 2).Tag, QString()); // deleted
        QCOMPARE(groups.Element(K::GroupBox, 4).Tag, QString("   "));
        QCOMPARE(groups.Element(K::GroupBox, 5).Tag, QString(" *tip"));

        // Outline off still completes and strips the branches; the handle loses its blanks.
        GuiDesign buttons = Design("buttons", options);
        buttons.guiHandle = "  win ";
        // Generate builds fresh options with the outline off, so the write-back does not depend on
        // the outline.
        Generate(buttons, 0);
        QCOMPARE(buttons.guiHandle, QString("win"));
        QCOMPARE(buttons.Element(K::Button, 1).ToolTipText, QString("button1Click"));
        // The hidden button is left without a branch.
        QCOMPARE(buttons.Element(K::Button, 2).ToolTipText, QString()); // deleted
        QCOMPARE(buttons.Element(K::Button, 3).ToolTipText, QString("[go]"));
        QCOMPARE(buttons.Element(K::BmpButton, 1).ToolTipText, QString("bmpbutton1Click"));
    }

    void emptyHandleBecomesMain()
    {
        GuiDesign d = Window("My Window");
        d.guiHasMenu = true;
        d.guiHandle.clear();
        CompareWithFixture(Generate(d, 0).Program, "frame_plain");
        QCOMPARE(d.guiHandle, QString("main"));
    }

    // Each row gives the menu lines expected in MainBody. The default File menu appears whenever
    // the menu bar is on and no menu was set, and a visible text editor adds an Edit menu. An own
    // menu replaces both.
    void menus_data()
    {
        QTest::addColumn<bool>("hasMenu");
        QTest::addColumn<bool>("ownMenu");
        QTest::addColumn<int>("editor"); // 0 none, 1 visible, 2 deleted
        QTest::addColumn<QStringList>("lines");
        // The exact column spacing of the generated menu statements.
        const QString file = "Menu        #main, \"&File\" , \"E&xit\", [quit]";
        const QString edit = "Menu        #main, \"Edit\"";
        const QString own = "Menu        #main, \"&Go\", \"Now\", [now]";
        QTest::newRow("default") << true << false << 0 << QStringList{file};
        QTest::newRow("default beside a text editor") << true << false << 1 << QStringList{file, edit};
        QTest::newRow("deleted text editor") << true << false << 2 << QStringList{file};
        QTest::newRow("own menu beside a text editor") << true << true << 1 << QStringList{own};
        QTest::newRow("menu bar off") << false << true << 1 << QStringList{};
    }
    void menus()
    {
        QFETCH(bool, hasMenu);
        QFETCH(bool, ownMenu);
        QFETCH(int, editor);
        QFETCH(QStringList, lines);
        GuiDesign d = Window("M");
        d.guiHasMenu = hasMenu;
        if (ownMenu)
            SetMenu(d, 0, "&Go", {"Now  [now]"});
        if (editor > 0)
            Add(d, GuiKind::TextEditor, 0, 0, 1500, 1500).Visible = editor == 1;
        // Both outline settings must give the same menu lines.
        for (qint16 outline : {qint16(0), qint16(-1)}) {
            const GuiCode code = Generate(d, outline);
            QStringList menuLines;
            for (const QString& line : code.Sections.MainBody.split("\r\n"))
                if (line.startsWith("Menu "))
                    menuLines << line;
            QCOMPARE(menuLines, lines);
            // A branch stub for "[now]" appears only with the outline on, an own menu and the menu
            // bar on; qint16 -1 counts as true. The default menu's "[quit]" never gets a stub.
            QCOMPARE(code.Sections.Outline,
                     QString(outline && ownMenu && hasMenu ? "[now]\r\n    'place code here\r\n    Wait\r\n\r\n" : ""));
        }
    }

    // tail is whatever follows the MakeStatusBar line in AfterOpen. Window types, in any letter
    // case, get a live resizehandler line when the outline is on and nothing after it when it is
    // off. Dialog and Graphics types get a note, and with the outline on they add the handler line
    // commented out with "'".
    void statusBarNote_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("outline");
        QTest::addColumn<QString>("tail"); // what follows the hStatus line
        const QString note = "'    statusbar will not work properly in this window type\r\n"
                             "'    because resizehandler is not available:\r\n";
        const QString live = "    #main \"resizehandler [ResizeStatus]\"\r\n\r\n";
        QTest::newRow("Window_nf, outline on") << "Window_nf" << -1 << live;
        QTest::newRow("window in lower case") << "window" << -1 << live;
        QTest::newRow("Dialog_modal, outline on") << "Dialog_modal" << -1 << note + "'" + live;
        QTest::newRow("Dialog, outline off") << "Dialog" << 0 << note;
        QTest::newRow("Graphics_nf_nsb, outline off") << "Graphics_nf_nsb" << 0 << note;
        QTest::newRow("Window, outline off") << "Window" << 0 << "";
    }
    void statusBarNote()
    {
        QFETCH(QString, type);
        QFETCH(int, outline);
        QFETCH(QString, tail);
        GuiDesign d = Window("S");
        d.guiWindowType = type;
        d.guiStatusbar = true;
        const QString afterOpen = Generate(d, qint16(outline)).Sections.AfterOpen;
        const QString head = "    hStatus = MakeStatusBar(HWND(#main), \"StatusBar\")\r\n";
        QVERIFY(afterOpen.contains(head));
        // The comparison covers everything from the end of the MakeStatusBar line to the end of
        // the section.
        QCOMPARE(afterOpen.mid(afterOpen.indexOf(head) + head.size()), tail);
    }

    // A status bar that is switched on but has no panels produces no status-bar code anywhere in
    // the program.
    void noPanelsIsNoStatusBar()
    {
        GuiDesign d = Window("S");
        d.guiStatusbar = true;
        d.StatusPanels.clear();
        const GuiCode code = Generate(d);
        QVERIFY(code.Sections.StatusBar.isEmpty());
        QVERIFY(!code.Program.contains("MakeStatusBar"));
    }

    // Each kind's after-open lines in a Graphics window type, with Outline on and off.
    void graphicsWindowLines_data()
    {
        // The kind is stored as an int and turned back into GuiKind when the test runs.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("outline");
        QTest::addColumn<QStringList>("lines");
        using K = GuiKind;
        const auto row = [](const char* name, K kind, int outline, const QStringList& lines) {
            QTest::newRow(name) << int(kind) << outline << lines;
        };
        // In a Graphics window the graphic box gets its font, fill and mouse lines only with the
        // outline on.
        row("graphic box, outline on", K::GraphicBox, -1,
            {"    #main.graphicbox1 \"font ms_sans_serif 10\"", "    #main.graphicbox1 \"down; fill Yellow; flush\"",
             "    #main.graphicbox1 \"setfocus; when mouseMove MouseChange\""});
        row("graphic box, outline off", K::GraphicBox, 0, {});
        // Static texts, buttons, text boxes and text editors set their font with "!font". Radio
        // buttons, checkboxes, list boxes and comboboxes use plain "font".
        row("static text", K::StaticText, 0, {"    #main.static1 \"!font ms_sans_serif 10\""});
        row("button", K::Button, -1, {"    #main.button1 \"!font ms_sans_serif 10\""});
        // Bitmap buttons and group boxes add no after-open lines.
        row("bitmap button", K::BmpButton, -1, {});
        row("text box", K::TextBox, -1, {"    #main.textbox1 \"!font ms_sans_serif 10\""});
        row("text editor", K::TextEditor, 0, {"    #main.texteditor1 \"!font ms_sans_serif 10\""});
        row("radio button", K::RadioButton, -1, {"    #main.radio1 \"font ms_sans_serif 10\""});
        row("checkbox", K::CheckBox, 0, {"    #main.check1 \"font ms_sans_serif 10\""});
        // The list box's "selectindex 1" line appears with the outline on; the combobox row shows
        // no such line with it off.
        row("list box, outline on", K::ListBox, -1,
            {"    #main.list1 \"selectindex 1\"", "    #main.list1 \"font ms_sans_serif 10\""});
        row("combobox, outline off", K::ComboBox, 0, {"    #main.combo1 \"font ms_sans_serif 10\""});
        row("group box", K::GroupBox, -1, {});
    }
    void graphicsWindowLines()
    {
        QFETCH(int, kind);
        QFETCH(int, outline);
        QFETCH(QStringList, lines);
        GuiDesign d = Window("G");
        d.guiWindowType = "Graphics_nsb";
        Add(d, GuiKind(kind), 0, 0, 1500, 1500);
        const GuiCode code = Generate(d, qint16(outline));
        // Without Outline the window's own font line follows the controls' lines.
        if (outline == 0)
            lines << "    #main \"font ms_sans_serif 10\"" << "";
        // The section ends in CRLF, so splitting leaves a final empty string.
        lines << "";
        QCOMPARE(code.Sections.AfterOpen.split("\r\n"), lines);
        // Only with the outline on does MainBody fill the window with Buttonface.
        QCOMPARE(code.Sections.MainBody.contains("\"down; fill Buttonface; flush\""), outline == -1);
    }

    // The window-type match is case-sensitive, so "graphics_nsb" is handled as an ordinary window.
    // The group box is emitted normally, with no fill and no MouseChange branch. A width of 1500
    // comes out as 100, so the default factor here is 15.
    void graphicsTypeIsCaseSensitive()
    {
        GuiDesign d = Window("G");
        d.guiWindowType = "graphics_nsb";
        Add(d, GuiKind::GroupBox, 0, 0, 1500, 1500, {}, {}, "Box");
        Add(d, GuiKind::Button, 0, 0, 1500, 375, {}, {}, "B");
        const GuiCode code = Generate(d);
        QVERIFY(code.Sections.MainBody.contains("groupbox    #main.group1, \"Box\", 0, 0, 100, 100\r\n"));
        QVERIFY(!code.Sections.MainBody.contains("down; fill"));
        QVERIFY(!code.Sections.Outline.contains("[MouseChange]"));
        QCOMPARE(code.Sections.AfterOpen, QString("    #main \"font ms_sans_serif 10\"\r\n\r\n"));
    }

    // A Graphics window still emits one warning per group box, between [ControlSetup] and Open.
    // Tags are completed or kept as usual.
    void groupBoxesInGraphicsWindows()
    {
        GuiDesign d = Window("G");
        d.guiWindowType = "Graphics_nf_nsb";
        Add(d, GuiKind::GroupBox, 0, 0, 1500, 1500);
        Add(d, GuiKind::GroupBox, 0, 0, 1500, 1500, "named");
        const QString warning = "'***You have attempted to add a groupbox to a graphics window.\r\n"
                                "'***Graphics windows may not contain groupboxes.\r\n";
        const QString body = Generate(d, 0).Sections.MainBody;
        QVERIFY(body.contains("[ControlSetup]\r\n" + warning + warning + "\r\nOpen"));
        QCOMPARE(d.Element(GuiKind::GroupBox, 1).Tag, QString("group1"));
        QCOMPARE(d.Element(GuiKind::GroupBox, 2).Tag, QString("named"));
    }

    // Left and width divide by the horizontal factor, top and height by the vertical one.
    void pixelFactorsPerAxis()
    {
        GuiDesign d = Window("P");
        Add(d, GuiKind::Button, 100, 100, 300, 300, {}, {}, "B");
        Add(d, GuiKind::BmpButton, 100, 100, 300, 300);
        Add(d, GuiKind::ComboBox, 100, 100, 300, 300).BackColor = White;
        Add(d, GuiKind::ListView, 100, 100, 300, 300);
        GuiCodeOptions options = Options(0);
        options.TwipsPerPixelX = 10;
        options.TwipsPerPixelY = 20;
        const GuiCode code = GenerateGuiCode(d, options);
        const QString& body = code.Sections.MainBody;
        QVERIFY(body.contains("    WindowWidth = 600 : WindowHeight = 225\r\n"));
        QVERIFY(body.contains("button      #main.button1, \"B\", button1Click, UL, 10, 5, 30, 15\r\n"));
        QVERIFY(body.contains("bmpbutton   #main.bmpbutton1, \"bmpbttn\",bmpbutton1Click,UL, 10, 5\r\n"));
        QVERIFY(body.contains("combobox    #main.combo1,Combo1$(), combo1Click, 10, 5, 30, 300\r\n"));
        // The list view's API call receives the same converted position and size, 10, 5, 30 and
        // 15.
        QVERIFY(code.Sections.ApiRoutines.contains(
            "        \"\" as ptr, style as long,  10 as Long,  5 as Long,  30 as Long,  15 as Long,_ \r\n"));
    }

    // The font name is lowercased and its blanks become underscores. The size is read as a number:
    // a leading blank is skipped, a fraction loses its trailing zeros, and the number stops at the
    // first character that is not an ASCII digit. No number at all, or an empty size, gives 0.
    void fontDescription_data()
    {
        QTest::addColumn<QString>("font");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("described");
        QTest::newRow("default") << "ms sans serif" << "10" << "ms_sans_serif 10";
        QTest::newRow("fraction with unit") << "Courier New" << "12.50pt" << "courier_new 12.5";
        QTest::newRow("leading blank") << "Arial" << " 8" << "arial 8";
        QTest::newRow("negative") << "Arial" << "-3" << "arial -3";
        QTest::newRow("no number") << "Arial" << "big" << "arial 0";
        // The form file's rule: the number ends where the ASCII digits do.
        QTest::newRow("another script's digit after") << "Arial" << "12\u0663" << "arial 12";
        QTest::newRow("empty") << "Arial" << "" << "arial 0";
    }
    void fontDescription()
    {
        QFETCH(QString, font);
        QFETCH(QString, size);
        QFETCH(QString, described);
        GuiDesign d = Window("F");
        d.guiFont = font;
        d.guiFontSize = size;
        QCOMPARE(Generate(d).Sections.AfterOpen, "    #main \"font " + described + "\"\r\n\r\n");
        // Generation does not rewrite the font name kept in the design.
        QCOMPARE(d.guiFont, font);
    }

    // Two hidden trackbars still get their GLOBAL handles and the CreateTrackbars routine, but the
    // routine holds no per-trackbar creation. The outline gets no stubs, and the routine is still
    // called after Open.
    void apiKindWithEveryElementDeleted()
    {
        GuiDesign d = Window("A");
        Delete(d, GuiKind::Trackbar);
        Delete(d, GuiKind::Trackbar);
        const GuiCode code = Generate(d);
        QVERIFY(code.Sections.MainBody.contains("    GlOBAL hwndTrackBar1\r\n    GlOBAL hwndTrackBar2\r\n"
                                                "    True = 1 : False = 0\r\n"));
        QVERIFY(!code.Sections.MainBody.contains("button "));
        QCOMPARE(code.Sections.ApiRoutines,
                 QString("Sub CreateTrackbars hWin\r\n"
                         "    freq = 4 : minValue = 0: maxValue = 20 : TBM.SETTICFREQ = 1044\r\n"
                         "    TBS.AUTOTICKS = 1 : TBM.SETRANGEMIN = 1031 : TBM.SETRANGEMAX = 1032\r\n"
                         "    style = _WS_CHILD or _WS_VISIBLE or TBS.AUTOTICKS\r\n"
                         "    calldll #comctl32, \"InitCommonControls\", re as void\r\n"
                         "    calldll #user32, \"GetWindowLongA\", hWin as uLong, _GWL_HINSTANCE as long, "
                         "hInstance as uLong\r\n"
                         "    End Sub \r\n\r\n"));
        QVERIFY(code.Sections.Outline.isEmpty());
        QVERIFY(code.Sections.AfterOpen.endsWith("call CreateTrackbars HWND(#main)\r\n\r\n"));
    }

    void missingBitmaps()
    {
        GuiCodeOptions options = Options(0);
        GuiDesign d = Design("buttons", options);
        // Bitmap button 1 has no caption and is reported as "bmpbttn", while button 2 points at
        // the file Options reports as existing.
        QCOMPARE(GenerateGuiCode(d, options).MissingBitmaps, QStringList{"bmpbttn"});
        d.Element(GuiKind::BmpButton, 2).Caption = "C:\\pics\\gone.bmp";
        Add(d, GuiKind::BmpButton, 0, 0, 495, 495).Visible = false;
        // The changed path is now reported, and the hidden third bitmap button adds nothing to the
        // list.
        QCOMPARE(GenerateGuiCode(d, options).MissingBitmaps, (QStringList{"bmpbttn", "C:\\pics\\gone.bmp"}));
        QCOMPARE(MissingBitmapWarning(), QString("Code contains at least one bmpbutton that has no valid bitmap file "
                                                 "associated.  Please correct this in the code generated."));
    }

    // Runs against the real file system. A regular file counts; a file whose name starts with a
    // dot does not, nor does a directory ending in .bmp, a missing file, the bare name "bmpbttn"
    // or an empty string. A relative path is resolved against the current directory.
    void bitmapFileLookup()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The files are created empty and are closed when each QFile goes out of scope.
        for (const char* name : {"pic.bmp", ".hidden.bmp"}) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QVERIFY(QDir(dir.path()).mkdir("folder.bmp"));
        QVERIFY(BitmapFileExists(dir.filePath("pic.bmp")));
        QVERIFY(!BitmapFileExists(dir.filePath(".hidden.bmp")));
        QVERIFY(!BitmapFileExists(dir.filePath("folder.bmp")));
        QVERIFY(!BitmapFileExists(dir.filePath("none.bmp")));
        QVERIFY(!BitmapFileExists("bmpbttn"));
        QVERIFY(!BitmapFileExists(""));
        const QString old = QDir::currentPath();
        QDir::setCurrent(dir.path());
        const bool relative = BitmapFileExists("pic.bmp");
        // The old directory is restored before QVERIFY, which returns from the test on failure and
        // would otherwise leave the process inside the temporary directory.
        QDir::setCurrent(old);
        QVERIFY(relative);
    }

    // Texts are inserted as they stand: a double quote or line break is neither escaped nor dropped.
    void textsStandUnchanged()
    {
        // Each check below finds the text copied exactly, quotes and line breaks included, inside
        // the surrounding quotes.
        GuiDesign d = Window("Quote \" title");
        d.guiHasMenu = true;
        SetMenu(d, 0, "&File", {"Say \"x\"  [say]"});
        d.guiStatusbar = true;
        d.StatusPanels = {"ok", "two\r\nlines"};
        d.guiTooltips = true;
        Add(d, GuiKind::Button, 0, 0, 1500, 375, {}, {}, "a \"b\"");
        Add(d, GuiKind::StaticText, 0, 0, 1500, 375, {}, {}, "line\nbreak");
        Add(d, GuiKind::CheckBox, 0, 0, 1500, 375, "ok *tip \"here\"", {}, "c");
        const QString program = Generate(d).Program;
        QVERIFY(program.contains("'** Quote \" title\r\n"));
        QVERIFY(program.contains("Menu        #main, \"&File\", \"Say \"x\"\", [say]\r\n"));
        // The second panel is addressed as panel 1 in ChangeStatusText.
        QVERIFY(program.contains("Call ChangeStatusText hBar, 1, \"two\r\nlines\"\r\n"));
        QVERIFY(program.contains("button      #main.button1, \"a \"b\"\", button1Click"));
        QVERIFY(program.contains("statictext  #main.static1, \"line\nbreak\", 0"));
        QVERIFY(program.contains("toolinfo.lpstrText$.struct = \"tip \"here\"\"  '*** CHANGE TOOLTIP TEXT HERE!"));
    }
};

// Runs the tests under a core application without a GUI.
QTEST_GUILESS_MAIN(tst_GuiGenerator)
#include "tst_GuiGenerator.moc"
