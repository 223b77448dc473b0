// The designed-window model: element indices, the Tag's two parts, the number rules and what a
// fresh design keeps.
#include "core/ColorTable.h"
#include "designer/GuiDesign.h"

#include <QTest>

using namespace qm;

class tst_GuiDesign : public QObject {
    Q_OBJECT

private slots:
    void kindsAreFoundByTheirWords()
    {
        for (const GuiKindInfo& info : GuiKinds) {
            QCOMPARE(KindByWord(info.kindWord), &info);
            QCOMPARE(KindByToolWord(info.toolWord), &info);
            QCOMPARE(KindInfo(info.kind).kindWord, info.kindWord);
        }
        // Lookups match the exact word: "Button" is no kind word and "button" is no tool word, and
        // a word that is not found gives null.
        QCOMPARE(KindByWord("Button"), nullptr);
        QCOMPARE(KindByToolWord("button"), nullptr);
    }

    void deletedElementsKeepTheirIndex()
    {
        GuiDesign d;
        QCOMPARE(d.AddElement(GuiKind::Button), 1);
        QCOMPARE(d.AddElement(GuiKind::Button), 2);
        QCOMPARE(d.AddElement(GuiKind::Button), 3);
        // Hiding element 2 frees no index, so the next button is 4; each kind counts on its own,
        // so the first tree view is 1.
        d.Element(GuiKind::Button, 2).Visible = false;
        QCOMPARE(d.AddElement(GuiKind::Button), 4);
        QCOMPARE(d.AddElement(GuiKind::TreeView), 1);
        // A new element is a visible copy of the template.
        const GuiElement& e = d.Element(GuiKind::Button, 4);
        QVERIFY(e.Visible);
        QCOMPARE(e.Caption, QString("Button"));
        QCOMPARE(e.Width, 1575.0f);
        // Index 0 exists and is not visible; added elements start at 1.
        QVERIFY(!d.Element(GuiKind::Button, 0).Visible);
    }

    void tagParts_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("empty") << "" << "" << "";
        QTest::newRow("extension only") << "ok" << "ok" << "";
        QTest::newRow("without mark untrimmed") << " ok " << " ok " << "";
        // The mark is a blank followed by "*": the extension before it is trimmed and the tooltip
        // after the "*" is kept as it is. Without a mark, the whole tag is the extension,
        // untrimmed.
        QTest::newRow("both") << " ok  *Press me" << "ok" << "Press me";
        QTest::newRow("tooltip untrimmed") << "ok * hi " << "ok" << " hi ";
        QTest::newRow("first mark splits") << "a *b *c" << "a" << "b *c";
        QTest::newRow("star without blank") << "a*b" << "a*b" << "";
    }
    void tagParts()
    {
        QFETCH(QString, tag);
        QFETCH(QString, extension);
        QFETCH(QString, tooltip);
        QCOMPARE(TagExtension(tag), extension);
        QCOMPARE(TagTooltip(tag), tooltip);
    }

    void joinTag()
    {
        // Both parts are trimmed and joined as extension, " *", tooltip. With the flag false the
        // tooltip is dropped, and an empty extension leaves no blank before the "*".
        QCOMPARE(JoinTag(" ok ", "Press me", true), QString("ok *Press me"));
        QCOMPARE(JoinTag("ok", "", true), QString("ok *"));
        QCOMPARE(JoinTag("ok", "ignored", false), QString("ok"));
        QCOMPARE(JoinTag("", " hi ", true), QString("* hi"));
    }

    void twipsText_data()
    {
        QTest::addColumn<float>("twips");
        QTest::addColumn<bool>("blank");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 1440.0f << true << " 1440";
        QTest::newRow("zero") << 0.0f << true << " 0";
        // A blank stands before every non-negative number, negative zero included; with blank
        // false, as for the text editor, there is none.
        QTest::newRow("negative zero") << -0.0f << true << " 0";
        QTest::newRow("negative") << -120.0f << true << "-120";
        QTest::newRow("texteditor") << 1440.0f << false << "1440";
        QTest::newRow("fraction") << 1207.5f << true << " 1207.5";
        // Seven significant digits are kept, so 12.345678 gives 12.34568.
        QTest::newRow("seven digits") << 12.345678f << true << " 12.34568";
        QTest::newRow("small") << 0.25f << false << "0.25";
    }
    void twipsText()
    {
        QFETCH(float, twips);
        QFETCH(bool, blank);
        QFETCH(QString, text);
        QCOMPARE(TwipsText(twips, blank), text);
    }

    void numberRules()
    {
        QCOMPARE(NumberText(65), QString(" 65"));
        QCOMPARE(NumberText(0), QString(" 0"));
        QCOMPARE(NumberText(-5), QString("-5"));
        QCOMPARE(TwipsToPixels(1000, 15), 66);
        // Pixels are rounded down, not toward zero: 1000 / 15 = 66.7 gives 66, and -10 / 15 =
        // -0.67 gives -1.
        QCOMPARE(TwipsToPixels(-10, 15), -1);
        QCOMPARE(TwipsToPixels(1440, 12), 120);
        // Each snapped value is the pixel position rounded down to a multiple of five pixels and
        // turned back into twips: 1000 gives 66 px, then 65 px, then 975; -10 gives -1 px, then -5
        // px, then -75.
        QCOMPARE(SnapToGrid(1000, 15), 975.0f);
        QCOMPARE(SnapToGrid(460, 15), 450.0f);
        QCOMPARE(SnapToGrid(-10, 15), -75.0f);
        QCOMPARE(SnapToGrid(130, 12), 120.0f);
    }

    void freshDesignKeepsTheWindowSettings()
    {
        GuiDesign d;
        d.guiBackColorName = "Darkblue";
        d.guiFont = "arial";
        d.guiStatusbar = true;
        d.guiHandle = "win";
        d.guiWindowType = d.Tag = "Dialog";
        d.guiHasMenu = false;
        d.guiChanged = true;
        d.guiMenuNames[0] = "&File";
        d.StatusPanels << "two";
        d.AddElement(GuiKind::Button);
        d.Caption = "Old";

        // Fresh keeps the window's colour, font, status bar, handle and type. It resets the title,
        // the surface's Tag, the menu flag, the changed flag, the menus, the panels and the
        // controls.
        const GuiDesign f = d.Fresh();
        QCOMPARE(f.guiBackColorName, QString("Darkblue"));
        QCOMPARE(f.guiFont, QString("arial"));
        QVERIFY(f.guiStatusbar);
        QCOMPARE(f.guiHandle, QString("win"));
        // The type carries over to the generator, while the surface's own word starts as a Window.
        QCOMPARE(f.guiWindowType, QString("Dialog"));
        QCOMPARE(f.Tag, QString("Window"));
        QVERIFY(f.guiHasMenu);
        QVERIFY(!f.guiChanged);
        QVERIFY(f.guiMenuNames[0].isEmpty());
        QCOMPARE(f.StatusPanels, QStringList{"StatusBar"});
        // Count includes the hidden element at index 0, so a count of 1 means the button added
        // above is gone.
        QCOMPARE(f.Count(GuiKind::Button), 1);
        QCOMPARE(f.Caption, QString("Window Title"));
    }

    void menuStripCaption()
    {
        GuiDesign d;
        QCOMPARE(d.MenuStripCaption(), MenuStripHint);
        d.guiMenuNames[0] = "&File";
        d.guiMenuNames[1] = "&Edit";
        d.guiMenuNames[3] = "after a gap";
        // Menus count up to the first empty title, so the one after the gap at index 2 is neither
        // counted nor shown; each shown title is followed by four blanks.
        QCOMPARE(d.MenuCount(), 2);
        QCOMPARE(d.MenuStripCaption(), QString("&File    &Edit    "));
    }

    void colorTable()
    {
        // Colours pack as red + green * 256 + blue * 65536, so Darkcyan is green 128 and blue 128.
        // Names match only in their exact case, and a value with no name gives an empty string.
        QCOMPARE(ColorNameToRGB("Darkcyan"), 128L * 256 + 128 * 65536);
        QCOMPARE(*ColorNameToRGB("Buttonface"), long(SysColorButtonFace));
        QVERIFY(!ColorNameToRGB("darkcyan"));
        QCOMPARE(RGBToColorName(255L + 255 * 256), QString("Yellow"));
        QCOMPARE(RGBToColorName(12345L), QString());
    }
};

// No QApplication is made, so every test here works on the model and its functions alone.
QTEST_APPLESS_MAIN(tst_GuiDesign)
#include "tst_GuiDesign.moc"
