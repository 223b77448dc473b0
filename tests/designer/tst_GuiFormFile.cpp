// GUI form files: the writer against a golden file written from the format's rules, read-write
// round trips, the reader's record rules and its refusal of damaged or hostile files.
#include "TestEnv.h"
#include "designer/GuiFormFile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <string>

using namespace qm;
using namespace std::string_literals;

namespace {

// Reads a fixture as raw bytes, so golden comparisons see the exact separators and line ends on
// disk.
QByteArray Fixture(const QString& name)
{
    return test::ReadFile(QStringLiteral(QM_FIXTURES "/") + name);
}

// Form-file text: "~" stands for the separator, "\n" for CR LF.
QByteArray Form(QByteArray text)
{
    text.replace('~', '\xA0');
    // Every LF becomes CR LF, so a text that already held CR LF would end up with CR CR LF; the
    // texts here use bare LF.
    text.replace("\n", "\r\n");
    return text;
}

// A complete defaults record of twelve fields. Fields are numbered from 0 at the kind word, so its
// three flags are fields 7, 8 and 9, and the middle one turns the status bar on.
const QByteArray Defaults = "defaults~Black~Buttonface~White~White~White~White~False~False~False~1~True\n";
// A window record of nine fields, short of the twelve the writer puts out, which the reader
// accepts.
const QByteArray WindowRecord = "Window~T~ 0~ 0~ 6000~ 4500~main~-2147483633~ms sans serif *10\n";

// A reading of `bytes` over the design `current`: what was read, and how the reading ended.
struct Reading {
    GuiFormRead read;
    FileResult<> result;
};
Reading ReadAll(const QByteArray& bytes, const GuiDesign& current = {}, const QString& name = "t.evf")
{
    // The reading starts from current.Fresh(), which is how the tests below see what a file keeps
    // from the design it is read over.
    Reading r{{current.Fresh(), {}}, {}};
    r.result = ReadGuiFormBytes(bytes, name, r.read);
    return r;
}

GuiDesign Read(const QByteArray& bytes, const GuiDesign& current = {})
{
    Reading r = ReadAll(bytes, current);
    // A failed reading still returns what was read; the reason goes only to the log, so a test
    // sees the failure only through its own checks.
    if (!r.result)
        qWarning() << r.result.error();
    return r.read.design;
}

GuiElement& Add(GuiDesign& d, GuiKind kind, float left, float top, float width, float height)
{
    GuiElement& e = d.Element(kind, d.AddElement(kind));
    e.Left = left;
    e.Top = top;
    e.Width = width;
    e.Height = height;
    return e;
}

// The design that full.evf holds, before the writer has completed it.
GuiDesign GoldenDesign()
{
    GuiDesign d;
    d.Caption = "My Window";
    d.Width = 6000;
    d.Height = 4500;
    // Left empty, the handle is filled with "main" by the writer, as the golden-file test checks.
    d.guiHandle.clear();
    d.guiDefaultsMark = 1;
    d.guiTooltips = true;
    d.guiStatusbar = true;
    d.guiMenuNames[0] = "&File";
    d.guiMenuItems[0][0] = "&Open  [open]";
    d.guiMenuItems[0][1] = "--bar--  [none]";
    d.guiMenuItems[0][2] = "E&xit  [quit]";
    // An item after the empty one at index 3 is not written, so this menu holds three items in the
    // file.
    d.guiMenuItems[0][4] = "after the end";
    d.guiMenuNames[1] = "&Help";
    d.guiMenuItems[1][0] = "&About  [about]";
    // A title after the empty one at index 2 is not written either, so the file holds two menus.
    d.guiMenuNames[3] = "after the end";
    d.StatusPanels = QStringList{"Ready", "Line 1"};

    Add(d, GuiKind::BmpButton, 150, 150, 450, 450);
    // An invisible button is not written; reading the golden file gives one button, numbered 1,
    // with the caption "Button  2".
    Add(d, GuiKind::Button, 0, 0, 1200, 450).Visible = false;
    GuiElement& button = Add(d, GuiKind::Button, 600, 150, 1200, 450);
    button.Caption = "Button  2";
    // The Tag holds the extension before " *" and the control's tooltip after it. ToolTipText
    // holds the branch, whose surrounding blanks the writer trims.
    button.Tag = "ok *Press me";
    button.ToolTipText = "  [okClick]  ";
    GuiElement& text = Add(d, GuiKind::StaticText, 150, 750, 1200, 450);
    text.Caption = "StaticText 1";
    // The static text's branch is not written to the file, but the design keeps it.
    text.ToolTipText = "not written";
    Add(d, GuiKind::GroupBox, 1950, 150, 1200, 1200).Caption = "GroupBox 1";
    d.Element(GuiKind::GroupBox, 1).Tag = "grp";
    GuiElement& list = Add(d, GuiKind::ListBox, 150, 1350, 1200, 1200);
    list.BackColor = 16777215;
    list.ToolTipText = "[pick]";
    Add(d, GuiKind::ComboBox, 150, 2700, 1200, 280).BackColor = 65535;
    Add(d, GuiKind::TextBox, 150, 3150, 1200, 450).BackColor = 16777215;
    Add(d, GuiKind::TextEditor, 150, 3750, 1200, 1200).BackColor = 16777215;
    GuiElement& graphic = Add(d, GuiKind::GraphicBox, 3300, 150, 750, 750);
    graphic.ToolTipText = " N/A ";
    Add(d, GuiKind::RadioButton, 3300, 1050, 1200, 450).Caption = "RadioButton  1";
    // A negative left edge is allowed, unlike a negative width, and a fractional width such as the
    // tree view's 1207.5 survives writing and reading.
    Add(d, GuiKind::CheckBox, -75, 1500, 1200, 450).Caption = "CheckBox  1";
    Add(d, GuiKind::Trackbar, 4650, 150, 1200, 450).Tag = "N/A";
    Add(d, GuiKind::TabControl, 4650, 750, 2700, 1950);
    Add(d, GuiKind::ListView, 150, 5100, 1200, 1200).ToolTipText = "[lv]";
    Add(d, GuiKind::TreeView, 1500, 5100, 1207.5f, 1200);
    return d;
}

} // namespace

class tst_GuiFormFile : public QObject {
    Q_OBJECT

private slots:
    void writesTheGoldenFileAndCompletesTheDesign()
    {
        GuiDesign d = GoldenDesign();
        d.guiChanged = true;
        // GuiFormBytes completes the design in place while writing: the handle, the bitmap
        // button's Tag and branch, and the trimmed branch all stay in `d`.
        const GuiFormWriteResult out = GuiFormBytes(d);
        QCOMPARE(out.error, QString());
        QCOMPARE(out.bytes, Fixture("full.evf"));
        // The defaults the writer gave stay in the design.
        QCOMPARE(d.guiHandle, QString("main"));
        QCOMPARE(d.Element(GuiKind::BmpButton, 1).Tag, QString("bmpbutton1"));
        QCOMPARE(d.Element(GuiKind::BmpButton, 1).ToolTipText, QString("bmpbutton1.click"));
        QCOMPARE(d.Element(GuiKind::Button, 2).ToolTipText, QString("[okClick]"));
        QCOMPARE(d.Element(GuiKind::GraphicBox, 1).ToolTipText, QString(" N/A "));
        QCOMPARE(d.Element(GuiKind::StaticText, 1).ToolTipText, QString("not written"));
        QVERIFY(d.Element(GuiKind::Button, 1).Tag.isEmpty());
        // Writing to bytes leaves guiChanged alone; only a successful WriteGuiForm clears it, as
        // savesThroughATemporaryFile checks.
        QVERIFY(d.guiChanged);
    }

    void roundTripIsByteIdentical_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("every kind, menus, status bar") << Fixture("full.evf");
        QTest::newRow("graphics window, ten panels")
            << Form("\xA0\ndefaults~Black~Buttonface~White~White~White~White~False~True~False~1~False\n"
                    "Graphics_nf_nsb~G~-15~ 30~ 4800~ 3600~gfx~255~arial *12~False~1~False\n"
                    "statusbar~10~a~b~c~d~e~f~g~h~i~j\n\n");
        QTest::newRow("fresh start, no controls")
            << Form("\xA0\ndefaults~Black~Buttonface~White~White~White~White~False~False~False~-1~True\n"
                    "Window~Window Title~ 0~ 0~ 7200~ 5400~main~-2147483633~ms sans serif *10~False~-1~True\n\n");
    }
    void roundTripIsByteIdentical()
    {
        QFETCH(QByteArray, file);
        Reading r = ReadAll(file);
        QVERIFY2(r.result, qPrintable(r.result.error()));
        // Byte-identical output means the reader keeps every field the writer puts out, down to
        // the blank before a non-negative number.
        QCOMPARE(GuiFormBytes(r.read.design).bytes, file);
    }

    void readsTheGoldenFile()
    {
        const Reading r = ReadAll(Fixture("full.evf"));
        QVERIFY(r.result);
        const GuiDesign& d = r.read.design;
        QVERIFY(d.guiStatusbar);
        // A design read from a file starts unchanged, whatever guiChanged held when it was
        // written.
        QVERIFY(!d.guiChanged);
        QCOMPARE(d.Caption, QString("My Window"));
        QCOMPARE(d.guiDefaultsMark, qint16(1));
        QCOMPARE(d.MenuCount(), 2);
        QCOMPARE(d.MenuItemCount(0), 3);
        QCOMPARE(d.guiMenuItems[0][1], QString("--bar--  [none]"));
        // Controls read from a file are numbered 1, 2, 3 ... in file order.
        QCOMPARE(d.Count(GuiKind::Button), 2);
        const GuiElement& b = d.Element(GuiKind::Button, 1);
        QVERIFY(b.Visible);
        QCOMPARE(b.Caption, QString("Button  2"));
        QCOMPARE(TagTooltip(b.Tag), QString("Press me"));
        QCOMPARE(d.Element(GuiKind::CheckBox, 1).Left, -75.0f);
        QCOMPARE(d.Element(GuiKind::TreeView, 1).Width, 1207.5f);
        QCOMPARE(d.Element(GuiKind::ComboBox, 1).BackColor, 65535);
        // Nothing in GoldenDesign sets the tab control's caption; "Tab One" is the caption Add
        // copied from the template, which the writer put in the file.
        QCOMPARE(d.Element(GuiKind::TabControl, 1).Caption, QString("Tab One"));
        QCOMPARE(d.StatusPanels, (QStringList{"Ready", "Line 1"}));
    }

    void writesFourLinesForOneButton()
    {
        GuiDesign d;
        Add(d, GuiKind::Button, 150, 150, 1200, 450).Caption = "Go";
        // With the handle and the surface's Tag cleared, the writer puts out "main" and "Window"
        // in their place.
        d.guiHandle.clear();
        d.Tag.clear();
        const QByteArray expected =
            Form("\xA0\ndefaults~Black~Buttonface~White~White~White~White~False~False~False~-1~True\n"
                 "Window~Window Title~ 0~ 0~ 7200~ 5400~main~-2147483633~ms sans serif *10~False~-1~True\n"
                 "button~Go~ 150~ 150~ 1200~ 450~button1~button1.click~none~False~-1~True\n\n");
        QCOMPARE(GuiFormBytes(d).bytes, expected);
    }

    void textEditorHasNoLeadingBlank()
    {
        GuiDesign d;
        Add(d, GuiKind::TextBox, 150, 0, 1200, 450);
        Add(d, GuiKind::TextEditor, 150, 0, 1200, 450);
        const QList<QByteArray> lines = GuiFormBytes(d).bytes.split('\n');
        QCOMPARE(lines[3].split('\xA0')[2], QByteArray(" 150"));
        QCOMPARE(lines[4].split('\xA0')[2], QByteArray("150"));
    }

    void readsTheOlderForm()
    {
        GuiDesign current;
        current.guiTimer = true;
        const GuiDesign d = Read(Fixture("older.evf"), current);
        QCOMPARE(d.guiForeColorName, QString("White"));
        QCOMPARE(d.guiBackColorName, QString("Darkblue"));
        // The timer set on `current` does not survive reading older.evf, while the handle, type
        // and font come from the file.
        QVERIFY(!d.guiTimer);
        QCOMPARE(d.guiDefaultsMark, qint16(1));
        QVERIFY(d.guiHasMenu);
        QCOMPARE(d.guiWindowType, QString("Window_nf"));
        // The window type that was read also becomes the surface's Tag.
        QCOMPARE(d.Tag, QString("Window_nf"));
        QCOMPARE(d.BackColor, 128 * 65536);
        QCOMPARE(d.guiFont, QString("arial"));
        QCOMPARE(d.guiFontSize, QString("12"));
        QCOMPARE(d.guiHandle, QString("old"));
        QCOMPARE(d.Count(GuiKind::Button), 2);
        QCOMPARE(d.Element(GuiKind::Button, 1).ToolTipText, QString("[go]"));
    }

    void recordRules()
    {
        // Unknown and wrongly cased kinds are ignored, LF-only ends and short lines are fine.
        GuiDesign d = Read(Form("\xA0\n" + Defaults + "Button~x~ 0~ 0~ 1~ 1~t~b~none\n\n \nabc\n")
                           + QByteArray("button~x~ 0~ 0~ 1~ 1~t~b~none\n").replace('~', '\xA0'));
        // Count 2 is index 0 plus the one lower-case button.
        QCOMPARE(d.Count(GuiKind::Button), 2);

        // A window record before any defaults record, or of a dialog type, has no menu bar.
        QVERIFY(!Read(Form("\xA0\n" + WindowRecord + Defaults)).guiHasMenu);
        // mid(6) drops the six letters of "Window", so this record's type word is "Dialog" and its
        // fields stay the same.
        QVERIFY(!Read(Form("\xA0\n" + Defaults + "Dialog" + WindowRecord.mid(6))).guiHasMenu);
        QVERIFY(Read(Form("\xA0\n" + Defaults + WindowRecord)).guiHasMenu);

        // A file without defaults record keeps the window settings it was read over.
        GuiDesign current;
        current.guiBackColorName = "Red";
        current.guiStatusbar = true;
        d = Read(Form("\xA0\n" + WindowRecord), current);
        QCOMPARE(d.guiBackColorName, QString("Red"));
        QVERIFY(d.guiStatusbar);
        // BackColor comes out as 255, not the colour field of WindowRecord.
        QCOMPARE(d.BackColor, 255);

        // Menus: items split at "*" and trimmed; an empty title is skipped; a 22nd menu is ignored.
        QByteArray menus = "\xA0\nmenu~~ * lost\nmenu~T~ *  A  *B \n";
        for (int m = 1; m < 25; ++m)
            menus += "menu~M" + QByteArray::number(m) + "~\n";
        d = Read(Form(menus));
        QCOMPARE(d.guiMenuNames[0], QString("T"));
        QCOMPARE(d.guiMenuItems[0][0], QString("A"));
        QCOMPARE(d.guiMenuItems[0][1], QString("B"));
        QVERIFY(d.guiMenuItems[0][2].isEmpty());
        QCOMPARE(d.guiMenuNames[20], QString("M20"));
        QCOMPARE(d.MenuCount(), 21);
        // The 22nd is ignored even when it lacks the items field.
        QVERIFY(ReadAll(Form(menus + "menu~M25\n")).result);

        // Status bars: the count sets the panels; a later record wins.
        d = Read(Form("\xA0\nstatusbar~3~a~b~c~~~~~\n"));
        QCOMPARE(d.StatusPanels, (QStringList{"a", "b", "c"}));
        d = Read(Form("\xA0\nstatusbar~3~a~b~c\nstatusbar~1~z\n"));
        QCOMPARE(d.StatusPanels, QStringList{"z"});
        // A record may hold more panels than a saved file has room for; the first panel always stays.
        d = Read(Form("\xA0\nstatusbar~11~a~b~c~d~e~f~g~h~i~j~k\n"));
        QCOMPARE(d.StatusPanels, (QStringList{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"}));
        // A count of 0 is read as one panel, so z replaces the earlier three and y is ignored.
        d = Read(Form("\xA0\nstatusbar~3~a~b~c\nstatusbar~0~z~y\n"));
        QCOMPARE(d.StatusPanels, QStringList{"z"});

        // A line of any length is read whole.
        d = Read(Form("\xA0\nbutton~" + QByteArray(70000, 'x') + "~ 0~ 0~ 1~ 1~t~b~none\n"));
        QCOMPARE(d.Element(GuiKind::Button, 1).Caption, QString(70000, u'x'));

        // Colours: "none" is the button face for list, combo and text boxes, black for graphic boxes.
        d = Read(Form("\xA0\ncombobox~none~ 0~ 0~ 1~ 1~t~b~none\ngraphicbox~none~ 0~ 0~ 1~ 1~t~b~none\n"
                      "listbox~none~ 0~ 0~ 1~ 1~t~b~12.5abc\n"));
        QCOMPARE(d.Element(GuiKind::ComboBox, 1).BackColor, SysColorButtonFace);
        QCOMPARE(d.Element(GuiKind::GraphicBox, 1).BackColor, 0);
        // Only the leading whole number of a colour field is taken, so 12.5abc gives 12.
        QCOMPARE(d.Element(GuiKind::ListBox, 1).BackColor, 12);
    }

    // The face and size a font field gives, and the field as the design is written back.
    void fontField_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("font");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("face and size") << QByteArray("ms sans serif *10") << "ms sans serif" << "10"
                                       << QByteArray("ms sans serif *10");
        QTest::newRow("no star") << QByteArray("arial") << "arial" << "10" << QByteArray("arial *10");
        // A missing or empty size, or one below 8, becomes 10; any other size text, even 12abc or
        // 99999, is kept as it stands.
        QTest::newRow("below 8") << QByteArray("arial *7") << "arial" << "10" << QByteArray("arial *10");
        QTest::newRow("twelve") << QByteArray("arial *12") << "arial" << "12" << QByteArray("arial *12");
        QTest::newRow("fraction") << QByteArray("arial *9.75") << "arial" << "9.75" << QByteArray("arial *9.75");
        QTest::newRow("blank before the size") << QByteArray("Verdana * 9") << "Verdana" << " 9"
                                               << QByteArray("Verdana * 9");
        QTest::newRow("trailing garbage") << QByteArray("arial *12abc") << "arial" << "12abc"
                                          << QByteArray("arial *12abc");
        QTest::newRow("empty size") << QByteArray("arial *") << "arial" << "10" << QByteArray("arial *10");
        // The face is the trimmed text before the first "*" and the size is all that follows the
        // last one, so the "b" between them is lost on writing back.
        QTest::newRow("last star") << QByteArray("a *b*14") << "a" << "14" << QByteArray("a *14");
        QTest::newRow("large size") << QByteArray("arial *99999") << "arial" << "99999" << QByteArray("arial *99999");
    }
    void fontField()
    {
        QFETCH(QByteArray, field);
        QFETCH(QString, font);
        QFETCH(QString, size);
        QFETCH(QByteArray, written);
        GuiDesign d = Read(Form("\xA0\nWindow~T~ 0~ 0~ 1~ 1~main~0~" + field + "\n"));
        QCOMPARE(d.guiFont, font);
        QCOMPARE(d.guiFontSize, size);
        const QList<QByteArray> window = GuiFormBytes(d).bytes.split('\n').value(2).split('\xA0');
        QCOMPARE(window.value(8), written);
    }

    // A file that holds no record, such as plain text, loads as a fresh design over the window
    // settings it was read over.
    void readsAFileWithoutRecords_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("plain text") << QByteArray("hello world\r\nnot a form\r\n");
        QTest::newRow("marker only") << Form("\xA0\n\n");
        // The std::string literal keeps the embedded zero bytes at which a plain C string would
        // end.
        QTest::newRow("binary") << QByteArray::fromStdString("\x00\x01\xff\xfe garbage \x00\x00\x00\x00"s);
    }
    void readsAFileWithoutRecords()
    {
        QFETCH(QByteArray, file);
        GuiDesign current;
        current.guiBackColorName = "Red";
        current.guiMenuNames[0] = "File";
        current.AddElement(GuiKind::Button);
        const Reading r = ReadAll(file, current);
        QVERIFY2(r.result, qPrintable(r.result.error()));
        QCOMPARE(r.read.design.guiBackColorName, QString("Red"));
        // The menus and the button of `current` are gone, as Fresh drops them, while its colour
        // name stays; count 1 is index 0 alone.
        QCOMPARE(r.read.design.MenuCount(), 0);
        QCOMPARE(r.read.design.Count(GuiKind::Button), 1);
    }

    void refusesDamagedFiles_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("reason");
        const QByteArray head = "\xA0\n" + Defaults;
        QTest::newRow("empty") << QByteArray() << "the file is empty";
        // Lines count from 1 at the marker line and fields from 0 at the kind word: "button~Go~
        // 150~ 150" has four fields, so field 4 is the first one missing.
        QTest::newRow("truncated record") << Form(head + "button~Go~ 150~ 150\n") << "line 3, \"button\" record, field 4: the record has only 4 fields";
        QTest::newRow("short defaults") << Form("\xA0\ndefaults~Black~Buttonface\n") << "line 2, \"defaults\" record: the record has only 3 fields";
        QTest::newRow("garbage twips") << Form(head + "button~Go~ 1x0~ 150~ 1~ 1~t~b~none\n") << "field 2: \" 1x0\" is not a number";
        // An exponent is not accepted in a number, even though 1e9 is a valid float.
        QTest::newRow("huge twips") << Form(head + "button~Go~ 1e9~ 150~ 1~ 1~t~b~none\n") << "field 2: \" 1e9\" is not a number";
        QTest::newRow("far outside") << Form(head + "button~Go~ 99999999~ 150~ 1~ 1~t~b~none\n") << "field 2: 99999999 is out of range";
        // Negative positions such as -75 are accepted, but a negative width is out of range.
        QTest::newRow("negative width") << Form(head + "button~Go~ 0~ 0~-15~ 1~t~b~none\n") << "field 4: -15 is out of range";
        QTest::newRow("bad flag") << Form("\xA0\ndefaults~Black~Buttonface~White~White~White~White~Yes~False\n") << "field 7: \"Yes\" is neither True nor False";
        QTest::newRow("bad colour") << Form(head + "listbox~none~ 0~ 0~ 1~ 1~t~b~99999999999\n") << "field 8: \"99999999999\" is not a colour";
        QTest::newRow("22 items") << Form("\xA0\nmenu~T~" + QByteArray(" * x").repeated(22) + "\n") << "the menu has 22 items";
        // Even a count of 0 needs one panel text, so two fields are too few.
        QTest::newRow("panel count 0 without a text") << Form("\xA0\nstatusbar~0\n") << "field 2: the record has only 2 fields";
        QTest::newRow("panel count text") << Form("\xA0\nstatusbar~two~a~b\n") << "is not a panel count";
        QTest::newRow("too few panel texts") << Form("\xA0\nstatusbar~3~a~b\n") << "field 4: the record has only 4 fields";
        QTest::newRow("panel count past any status bar") << Form("\xA0\nstatusbar~10001~a\n")
                                                         << "field 1: 10001 panels are more than a status bar holds";
        QByteArray many = "\xA0\n";
        for (int i = 0; i <= MaxFormControls; ++i)
            many += "trackbar~none~ 0~ 0~ 1~ 1~t~b~none\n";
        // One control past MaxFormControls is enough to refuse the file.
        QTest::newRow("too many controls") << Form(many) << "more than 10000 controls";
        // A file one byte past MaxFormFileBytes is refused, whatever it holds.
        QTest::newRow("too large") << QByteArray(MaxFormFileBytes + 1, 'x') << "larger than a form file";
    }
    void refusesDamagedFiles()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, reason);
        const Reading r = ReadAll(file, GuiDesign(), "bad.evf");
        QVERIFY(!r.result);
        const QString error = r.result.error();
        // Every refusal names the file as it was passed in.
        QVERIFY2(error.startsWith("Cannot load bad.evf: "), qPrintable(error));
        QVERIFY2(error.contains(reason), qPrintable(error));
    }

    // A menu or status-bar record that fails part way keeps what it gave before the failure: the
    // title and the first 21 items, the panels' count and the texts before the first missing one.
    void aRecordFailingPartWayKeepsWhatItGave_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<int>("items");
        QTest::addColumn<QStringList>("panels");
        QByteArray items;
        for (int i = 1; i <= 22; ++i)
            items += " * i" + QByteArray::number(i);
        const QStringList one{"StatusBar"};
        QTest::newRow("menu of 22 items") << Form("\xA0\nmenu~A~ * a\nmenu~B~" + items + "\n")
                                          << "field 2: the menu has 22 items" << QStringList{"A", "B"} << 21 << one;
        QTest::newRow("menu without items field") << Form("\xA0\nmenu~A~ * a\nmenu~B\n")
                                                  << "field 2: the record has only 2 fields" << QStringList{"A", "B"} << 0 << one;
        QTest::newRow("panels short of texts") << Form("\xA0\nstatusbar~3~a~b\n") << "field 4: the record has only 4 fields"
                                               << QStringList{} << 0 << QStringList{"a", "b", ""};
        QTest::newRow("panels over an earlier bar") << Form("\xA0\nstatusbar~3~x~y~z\nstatusbar~4~p\n")
                                                    << "line 3, \"statusbar\" record, field 3"
                                                    << QStringList{} << 0 << QStringList{"p", "y", "z", ""};
    }
    void aRecordFailingPartWayKeepsWhatItGave()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, reason);
        QFETCH(QStringList, titles);
        QFETCH(int, items);
        QFETCH(QStringList, panels);
        const Reading r = ReadAll(file);
        QVERIFY(!r.result);
        QVERIFY2(r.result.error().contains(reason), qPrintable(r.result.error()));
        const GuiDesign& d = r.read.design;
        QCOMPARE(d.MenuCount(), int(titles.size()));
        for (int m = 0; m < titles.size(); ++m)
            QCOMPARE(d.guiMenuNames[std::size_t(m)], titles[m]);
        // Items are checked only for the menu rows, which have two titles.
        if (titles.size() == 2) {
            for (int i = 0; i < GuiMenuItemCount; ++i)
                QCOMPARE(d.guiMenuItems[1][std::size_t(i)], i < items ? QString("i%1").arg(i + 1) : QString());
        }
        QCOMPARE(d.StatusPanels, panels);
    }

    // The first record that fails ends the reading; the design keeps what came before it, and the
    // element whose record failed keeps its index, shown only when its fields were all read.
    void aFailureKeepsTheRecordsReadBeforeIt()
    {
        QTemporaryDir dir;
        const QString picture = dir.filePath("pic.bmp");
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(picture, "BMP"));
        const QString missing = dir.filePath("gone.bmp");
        const auto bitmapButton = [](const QString& path) {
            return "bmpbutton~" + path.toLocal8Bit() + "~ 0~ 0~ 450~ 450~b~c~none\n";
        };
        const QByteArray file =
            Form("\xA0\n" + QByteArray(Defaults).replace("False~False~False", "False~True~False")
                 + bitmapButton(picture) + bitmapButton("bmpbttn") + "button~Go~ 0~ 0~ 1~ 1~t~b~none\n"
                 + bitmapButton(missing) + "checkbox~Late~ 0~ 0~ 1~ 1~t~b~none\n");
        GuiDesign current;
        current.guiMenuNames[0] = "Old";
        const Reading r = ReadAll(file, current, "part.evf");
        QCOMPARE(r.result.error(), QString("Cannot load part.evf: line 6, \"bmpbutton\" record, field 1: the bitmap %1 "
                                  "cannot be loaded: the file does not exist.")
                              .arg(QDir::toNativeSeparators(missing)));
        const GuiDesign& d = r.read.design;
        QCOMPARE(d.MenuCount(), 0);
        QVERIFY(d.guiStatusbar);
        // Count 4 is index 0 plus three bitmap buttons, the failing one among them, which keeps
        // its path as its caption.
        QCOMPARE(d.Count(GuiKind::BmpButton), 4);
        QCOMPARE(d.Element(GuiKind::BmpButton, 3).Caption, missing);
        QVERIFY(d.Element(GuiKind::BmpButton, 3).Visible);
        QCOMPARE(d.Count(GuiKind::Button), 2);
        QCOMPARE(d.Count(GuiKind::CheckBox), 1);
        // order lists the elements in file order, the failing bitmap button included.
        QVERIFY(r.read.order == std::vector<GuiElementRef>({{GuiKind::BmpButton, 1}, {GuiKind::BmpButton, 2},
                                                       {GuiKind::Button, 1}, {GuiKind::BmpButton, 3}}));

        // A record that fails in a field leaves its element hidden; an empty file leaves a fresh design.
        const Reading bad = ReadAll(Form("\xA0\nbutton~Go~ 1x0~ 0~ 1~ 1~t~b~none\n"), current);
        QVERIFY(!bad.result);
        // The failing button takes index 1 but stays hidden and out of order.
        QCOMPARE(bad.read.design.Count(GuiKind::Button), 2);
        QVERIFY(!bad.read.design.Element(GuiKind::Button, 1).Visible);
        QVERIFY(bad.read.order.empty());
        const Reading empty = ReadAll({}, current);
        QVERIFY(!empty.result);
        // An empty file still fails, and leaves a design equal to current.Fresh().
        QVERIFY(empty.read.design == current.Fresh());
    }

    void refusesTextsTheFormatCannotHold_data()
    {
        QTest::addColumn<int>("what");
        QTest::addColumn<QString>("message");
        QTest::newRow("separator in a caption") << 0 << "The caption of button 1 holds character 160";
        QTest::newRow("line break in the title") << 1 << "The window title holds a line break";
        QTest::newRow("star in a menu item") << 2 << "Item 1 of menu 1 holds \"*\"";
        QTest::newRow("not Windows-1252") << 3 << "The branch of button 1 holds the character \"\u4e2d\"";
        QTest::newRow("size mark in the font") << 4 << "The window font holds \" *\"";
    }
    void refusesTextsTheFormatCannotHold()
    {
        QFETCH(int, what);
        QFETCH(QString, message);
        GuiDesign d;
        d.guiHandle.clear();
        GuiElement& b = Add(d, GuiKind::Button, 0, 0, 1, 1);
        d.guiMenuNames[0] = "T";
        d.guiMenuItems[0][0] = "a  [b]";
        // Each case puts in one text the format cannot hold: the 0xA0 separator, a line break, the
        // "*" that splits menu items, a character outside Windows-1252, or the " *" that marks the
        // font size.
        switch (what) {
        case 0: b.Caption = QString("a") + QChar(0xA0); break;
        case 1: d.Caption = "two\nlines"; break;
        case 2: d.guiMenuItems[0][0] = "a*b  [c]"; break;
        case 3: b.ToolTipText = QString(QChar(0x4e2d)); break;
        case 4: d.guiFont = "Arial *Bold"; break;
        }
        const GuiFormWriteResult out = GuiFormBytes(d);
        QVERIFY2(out.error.startsWith(message), qPrintable(out.error));
        // A refused design gives an error and no bytes at all.
        QVERIFY(out.bytes.isEmpty());
        // The design is left as it was.
        QVERIFY(d.guiHandle.isEmpty());
        // The handle and the button's Tag, which a successful write fills in, stay empty, so the
        // texts are checked before the design is completed.
        QVERIFY(b.Tag.isEmpty());
    }

    void savesThroughATemporaryFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("form.evf");
        GuiDesign d = GoldenDesign();
        d.guiChanged = true;
        QVERIFY(WriteGuiForm(d, path));
        // Only a successful WriteGuiForm clears guiChanged; the failures below leave it set.
        QVERIFY(!d.guiChanged);
        QCOMPARE(test::ReadFile(path), Fixture("full.evf"));
        QCOMPARE(FormSavedText(path), QString("Form saved as form.evf"));

        // A refused design leaves the file whole and the design changed.
        d.guiChanged = true;
        d.Caption = "a\nb";
        QVERIFY(!WriteGuiForm(d, path));
        QVERIFY(d.guiChanged);
        // After the refused write, the file still holds what the last successful write put there.
        QCOMPARE(test::ReadFile(path), Fixture("full.evf"));

        d.Caption = "ok";
        // A folder that does not exist makes the write fail with a "Cannot write " message.
        const FileResult<> failed = WriteGuiForm(d, dir.filePath("missing/form.evf"));
        QVERIFY(!failed);
        QVERIFY(failed.error().startsWith("Cannot write "));
        QVERIFY(d.guiChanged);

        // Reading: a folder and a missing file are refused; the file just written reads back.
        GuiFormRead read;
        // A folder given as the form is refused as not a file, and a missing file fails, while the
        // file written above reads back.
        QVERIFY(ReadGuiForm(dir.path(), read).error().contains("it is not a file"));
        QVERIFY(!ReadGuiForm(dir.filePath("none.evf"), read));
        QVERIFY(ReadGuiForm(path, read));
    }
};

QTEST_APPLESS_MAIN(tst_GuiFormFile)
#include "tst_GuiFormFile.moc"
