// The control properties dialog on one element of a design: each kind's page of boxes, what OK
// stores and how it reads what was typed, its failure message, the refusals that keep the dialog
// open with the design untouched, colours, bitmaps, deletion and Cancel.
#include "TestEnv.h"

#include "core/Globals.h"
#include "core/ColorTable.h"
#include "designer/frmProp.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace qm;

// Registers GuiKind with Qt's meta-type system, so it can be a QTest data column and be read back
// with QFETCH.
Q_DECLARE_METATYPE(qm::GuiKind)

class tst_frmProp : public QObject {
    Q_OBJECT

    GuiDesign design;
    // The dialog is kept here so a test can drive it after Open returns. cleanup and each later
    // Open destroy the previous one, so no dialog outlives its row.
    std::unique_ptr<frmProp> dialog;
    QTemporaryDir dir; // the bitmaps: Pic.bmp (40 by 24 pixels), notes.bmp (not a picture)

    // A design holding element 1 of `kind` at 150, 300 twips, 1200 by 450, with every text given.
    void Open(GuiKind kind, const QString& tag = "ok *Press me", qint32 color = ColorValues[4],
              const QString& caption = "Cap")
    {
        // A fresh design each time, so a second Open in the same test starts from the defaults
        // again. The dialog and Element() both address element 1 of the kind.
        design = GuiDesign();
        GuiElement& e = design.Element(kind, design.AddElement(kind));
        // At 15 twips per pixel (set in initTestCase) these read as 10, 20, 80 and 30 pixels, the
        // numbers eachKindsPage expects in the place and size boxes.
        e.Left = 150;
        e.Top = 300;
        e.Width = 1200;
        e.Height = 450;
        // The tag holds the extension and the tooltip, split at the first " *": this one opens as
        // extension "ok" and tooltip "Press me".
        e.Tag = tag;
        // Shown in the branch box, not the tooltip box.
        e.ToolTipText = "[go]";
        // For a bitmap button the caption is what the bitmap box shows and what OK stores from it.
        e.Caption = caption;
        // ColorValues[4] is the entry the colour list shows as "Red".
        e.BackColor = color;
        // OK writes into this test's design, which the checks then read through Element().
        dialog = std::make_unique<frmProp>(design, kind, 1);
        // Shown without exec, so the test can fill boxes and click. isVisible() afterwards tells
        // whether OK, DELETE or Cancel closed it.
        dialog->show();
    }
    const GuiElement& Element(GuiKind kind) const { return design.Element(kind, 1); }
    void Ok() { QTest::mouseClick(dialog->OKButton, Qt::LeftButton); }

private slots:
    void initTestCase()
    {
        test::IsolateHome();
        // Every twip value in these tests is pixels times 15.
        TwipsPerPixelX = TwipsPerPixelY = 15;
        // 40 by 24 pixels at 15 twips each is 600 by 360 twips, the size bitmapsOnOk expects after
        // a good picture.
        QImage picture(40, 24, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(dir.filePath("Pic.bmp"), "BMP"));
        // A .bmp name over plain text, so loading a picture from it fails.
        QVERIFY(test::WriteFile(dir.filePath("notes.bmp"), "just text"));
    }
    // Runs after every test function and data row, so the next one never sees an old dialog.
    void cleanup() { dialog.reset(); }

    void eachKindsPage_data()
    {
        QTest::addColumn<GuiKind>("kind");
        QTest::addColumn<QString>("open"); // the boxes that apply: Caption, Branch, Tooltip, Ext, Color, Bitmap
        // A letter missing from a row means that box is disabled and shows "N/A". K stands for the
        // colour list, and M covers both the bitmap box and its "..." button.
        QTest::newRow("button") << GuiKind::Button << "CBTE";
        QTest::newRow("bitmap button") << GuiKind::BmpButton << "BTEM";
        QTest::newRow("static text") << GuiKind::StaticText << "CE";
        QTest::newRow("group box") << GuiKind::GroupBox << "CE";
        QTest::newRow("text box") << GuiKind::TextBox << "TEK";
        QTest::newRow("text editor") << GuiKind::TextEditor << "TEK";
        QTest::newRow("check box") << GuiKind::CheckBox << "CBTE";
        QTest::newRow("radio button") << GuiKind::RadioButton << "CBTE";
        QTest::newRow("list box") << GuiKind::ListBox << "BTEK";
        QTest::newRow("combobox") << GuiKind::ComboBox << "BTEK";
        QTest::newRow("graphic box") << GuiKind::GraphicBox << "TEK";
        QTest::newRow("trackbar") << GuiKind::Trackbar << "B";
        QTest::newRow("tab control") << GuiKind::TabControl << "CB";
        QTest::newRow("list view") << GuiKind::ListView << "CB";
        QTest::newRow("tree view") << GuiKind::TreeView << "CB";
    }
    void eachKindsPage()
    {
        QFETCH(GuiKind, kind);
        QFETCH(QString, open);
        Open(kind);
        // The title is built from the kind's display word.
        QCOMPARE(dialog->windowTitle(), QLatin1String(KindInfo(kind).displayWord) + " Properties");
        // Each box with its letter in the `open` column and the text it must show when enabled,
        // drawn from what Open stored.
        const struct {
            QLineEdit* box;
            QChar letter;
            QString value;
        } boxes[] = {{dialog->txtCaption, 'C', "Cap"}, {dialog->txtBranch, 'B', "[go]"},
                     {dialog->txtTooltip, 'T', "Press me"}, {dialog->txtExt, 'E', "ok"},
                     {dialog->txtBitmap, 'M', "Cap"}};
        for (const auto& b : boxes) {
            const bool applies = open.contains(b.letter);
            QCOMPARE(b.box->isEnabled(), applies);
            // A disabled box reads "N/A" rather than empty.
            QCOMPARE(b.box->text(), applies ? b.value : QString("N/A"));
        }
        QCOMPARE(dialog->cmdBitmap->isEnabled(), open.contains('M'));
        QCOMPARE(dialog->imgCombo->isEnabled(), open.contains('K'));
        // Kinds without a colour list show no entry at all.
        QCOMPARE(dialog->imgCombo->currentText(), open.contains('K') ? QString("Red") : QString());
        // Place and size apply to every kind, unlike the other boxes.
        for (QLineEdit* box : {dialog->txtX, dialog->txtY, dialog->txtWidth, dialog->txtHeight})
            QVERIFY(box->isEnabled());
        QCOMPARE(QStringList({dialog->txtX->text(), dialog->txtY->text(), dialog->txtWidth->text(),
                              dialog->txtHeight->text()}),
                 QStringList({"10", "20", "80", "30"}));
    }

    // The boxes show place and size as 16-bit whole pixels (nearest, halves to even). Where one
    // is no such number the load fails: its message, no dialog, the element as it was.
    void loadFailure_data()
    {
        QTest::addColumn<GuiKind>("kind");
        QTest::addColumn<QRectF>("pixels"); // left, top, width, height
        QTest::addColumn<bool>("fails");
        // Rounding is to nearest with halves to even: 32766.5 gives 32766 and 32767.4 gives 32767,
        // both inside -32768 to 32767, so this row loads.
        QTest::newRow("at the edges") << GuiKind::Button << QRectF(32767, -32768, 32766.5, 32767.4) << false;
        // 32767.5 rounds to the even 32768, one past the largest 16-bit value.
        QTest::newRow("left rounds past the edge") << GuiKind::Button << QRectF(32767.5, 0, 80, 30) << true;
        // -32768.6 rounds to -32769, one below the smallest.
        QTest::newRow("top below the edge") << GuiKind::ListView << QRectF(0, -32768.6, 80, 30) << true;
        QTest::newRow("width beyond") << GuiKind::TextBox << QRectF(0, 0, 40000, 30) << true;
        QTest::newRow("height beyond") << GuiKind::TreeView << QRectF(0, 0, 80, 32768) << true;
    }
    void loadFailure()
    {
        QFETCH(GuiKind, kind);
        QFETCH(QRectF, pixels);
        QFETCH(bool, fails);
        design = GuiDesign();
        GuiElement& e = design.Element(kind, design.AddElement(kind));
        // Pixels back to twips at 15 each, as the element stores them; 32767.5 pixels is 491512.5
        // twips.
        e.Left = float(pixels.x() * TwipsPerPixelX);
        e.Top = float(pixels.y() * TwipsPerPixelY);
        e.Width = float(pixels.width() * TwipsPerPixelX);
        e.Height = float(pixels.height() * TwipsPerPixelY);
        // A copy that shows afterwards that neither a failed load nor a cancelled dialog changed
        // the design.
        const GuiDesign before = design;
        bool opened = false;
        // Queued, so it runs inside the modal dialog's own event loop if ShowProp opens one. There
        // it records the dialog and rejects it, so ShowProp returns.
        QMetaObject::invokeMethod(
            qApp,
            [&opened] {
                if (auto* shown = qobject_cast<frmProp*>(QApplication::activeModalWidget())) {
                    opened = true;
                    shown->reject();
                }
            },
            Qt::QueuedConnection);
        test::ScriptedMsgBox box;
        // Only a failing load gets an answer; a message in any other case is caught by the check
        // on `unexpected` below.
        if (fails)
            box.answer(vbOK);
        frmProp::ShowProp(design, kind, 1, nullptr);
        // When no dialog ran an event loop, the queued call is still pending. This runs it, it
        // finds no frmProp and leaves `opened` false.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(opened, !fails);
        if (fails) {
            QCOMPARE(box.lastText(), QStringLiteral("Error loading %1 properties dialog.").arg(KindInfo(kind).displayWord));
            QCOMPARE(box.shown.last().style, vbCritical);
        }
        QVERIFY(box.unexpected.isEmpty());
        // This also holds when the dialog opened, since it was closed with reject.
        QVERIFY(design == before);
    }

    void tagWithoutTooltip()
    {
        // Without " *" the whole tag is the extension and the tooltip is empty.
        Open(GuiKind::Button, "plain");
        QCOMPARE(dialog->txtExt->text(), QString("plain"));
        QCOMPARE(dialog->txtTooltip->text(), QString());
        // The split is at the first " *": " ok " is trimmed to "ok", and later marks stay in the
        // tooltip.
        Open(GuiKind::Button, " ok  *one *two");
        QCOMPARE(dialog->txtExt->text(), QString("ok"));
        QCOMPARE(dialog->txtTooltip->text(), QString("one *two"));
    }

    // The extension is taken as typed, trimmed; only the mark before the tooltip, a blank and a
    // star, is refused (see refusals).
    void extensionAsTyped()
    {
        Open(GuiKind::Button);
        // A star without a blank before it is not the tooltip mark, so it is kept.
        dialog->txtExt->setText(" a*b ");
        dialog->txtTooltip->setText("tip");
        Ok();
        QVERIFY(!dialog->isVisible());
        // Stored as the trimmed extension, then " *", then the tooltip.
        QCOMPARE(Element(GuiKind::Button).Tag, QString("a*b *tip"));
    }

    void okStores_data()
    {
        QTest::addColumn<GuiKind>("kind");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QString>("caption");
        // The extension is trimmed, the " *" is written even with an empty tooltip, and the branch
        // box is stored untrimmed.
        QTest::newRow("empty tooltip is kept") << GuiKind::Button << "ok *" << " [x] " << "New";
        // A kind without a tooltip box stores no mark. Its branch box is disabled, so OK stores
        // that box's "N/A".
        QTest::newRow("no tooltip box") << GuiKind::StaticText << "ok" << "N/A" << "New";
        // With no caption box the caption stays as it was, even though the box reads "N/A".
        QTest::newRow("no branch box") << GuiKind::GraphicBox << "ok *" << "N/A" << "Cap";
        // Disabled extension and tooltip boxes leave the tag as "N/A".
        QTest::newRow("no extension box") << GuiKind::Trackbar << "N/A" << " [x] " << "Cap";
        QTest::newRow("first tab") << GuiKind::TabControl << "N/A" << " [x] " << "New";
    }
    void okStores()
    {
        QFETCH(GuiKind, kind);
        QFETCH(QString, tag);
        QFETCH(QString, branch);
        QFETCH(QString, caption);
        Open(kind);
        if (dialog->txtExt->isEnabled())
            dialog->txtExt->setText("  ok ");
        if (dialog->txtTooltip->isEnabled())
            dialog->txtTooltip->clear();
        if (dialog->txtBranch->isEnabled())
            dialog->txtBranch->setText(" [x] ");
        if (dialog->txtCaption->isEnabled())
            dialog->txtCaption->setText("New");
        // Read as pixels times 15: " 7" gives 105, "9.5" gives 142.5, "0" is raised to the 10-twip
        // minimum and "12" gives 180.
        dialog->txtX->setText(" 7");
        dialog->txtY->setText("9.5");
        dialog->txtWidth->setText("0");
        dialog->txtHeight->setText("12");
        Ok();
        QVERIFY(!dialog->isVisible());
        const GuiElement& e = Element(kind);
        QCOMPARE(e.Tag, tag);
        QCOMPARE(e.ToolTipText, branch);
        QCOMPARE(e.Caption, caption);
        QCOMPARE(QRectF(e.Left, e.Top, e.Width, e.Height), QRectF(105, 142.5, 10, 180));
        // Set by a successful OK.
        QVERIFY(design.guiChanged);
    }

    // Place and size from the number at the start of each box with its blanks taken out, 0 when
    // there is none; a size below 10 twips becomes 10 twips.
    void numbersAsRead_data()
    {
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QRectF>("place");
        // "2 0" loses its blank and reads as 20 (300 twips); trailing letters are ignored, so
        // "80px" is 80.
        QTest::newRow("trailing text") << "12abc" << "2 0" << "80px" << "30" << QRectF(180, 300, 1200, 450);
        // -4 pixels is -60 twips, raised to 10. A negative place is kept: -0.5 gives -7.5.
        QTest::newRow("negative place") << "-3" << "-0.5" << "-4" << "1" << QRectF(-45, -7.5, 10, 15);
        // "x1" has no number at its start, so it reads as 0 like the empty box; sizes of 0 become
        // 10.
        QTest::newRow("no number") << "" << "x1" << "abc" << "." << QRectF(0, 0, 10, 10);
        // 20000 pixels is kept as 300000 twips, with no 16-bit limit on OK. "3e2" reads only the
        // 3, giving 45.
        QTest::newRow("beyond the old limits") << "20000" << "+7" << "12000" << "3e2" << QRectF(300000, 105, 180000, 45);
    }
    void numbersAsRead()
    {
        QFETCH(QString, x);
        QFETCH(QString, y);
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QRectF, place);
        Open(GuiKind::Button);
        dialog->txtX->setText(x);
        dialog->txtY->setText(y);
        dialog->txtWidth->setText(width);
        dialog->txtHeight->setText(height);
        Ok();
        QVERIFY(!dialog->isVisible());
        const GuiElement& e = Element(GuiKind::Button);
        QCOMPARE(QRectF(e.Left, e.Top, e.Width, e.Height), place);
    }

    // A value the element cannot take ends OK with a message and closes the dialog; what came
    // before it stays applied.
    void failure_data()
    {
        QTest::addColumn<GuiKind>("kind");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("width");
        QTest::addColumn<qint32>("color");
        QTest::addColumn<QRectF>("place");
        QTest::addColumn<QString>("tag");
        // The rows show the order of OK's steps: X, then the extension, then the width, all before
        // the colour. A failure stops at its own step.
        QTest::newRow("colour outside the table") << GuiKind::TextBox << "7" << "9" << qint32(0x123456)
                                                  << QRectF(105, 300, 135, 450) << "new *Press me";
        // 40000 pixels fails at X, so neither the extension nor the width is stored and nothing
        // changes.
        QTest::newRow("place beyond a window") << GuiKind::Button << "40000" << "9" << qint32(ColorValues[4])
                                               << QRectF(150, 300, 1200, 450) << "ok *Press me";
        // A width of -40000 fails rather than being raised to 10 twips as -4 is. X and the
        // extension were stored before it.
        QTest::newRow("size beyond a window") << GuiKind::Button << "7" << "-40000" << qint32(ColorValues[4])
                                              << QRectF(105, 300, 1200, 450) << "new *Press me";
    }
    void failure()
    {
        QFETCH(GuiKind, kind);
        QFETCH(QString, x);
        QFETCH(QString, width);
        QFETCH(qint32, color);
        QFETCH(QRectF, place);
        QFETCH(QString, tag);
        // The colour goes in through Open, so the colour row starts with a value outside the
        // table.
        Open(kind, "ok *Press me", color);
        dialog->txtX->setText(x);
        dialog->txtExt->setText("new");
        dialog->txtWidth->setText(width);
        test::ScriptedMsgBox box;
        box.answer(vbOK);
        Ok();
        QCOMPARE(box.lastText(),
                 QStringLiteral("An error has occured in the %1 properties dialog.").arg(KindInfo(kind).displayWord));
        QCOMPARE(box.shown.last().style, vbCritical);
        QVERIFY(!dialog->isVisible());
        const GuiElement& e = Element(kind);
        QCOMPARE(QRectF(e.Left, e.Top, e.Width, e.Height), place);
        QCOMPARE(e.Tag, tag);
        QCOMPARE(e.BackColor, color);
        // Set only when a step before the failure stored something, which in these rows is the
        // extension.
        QCOMPARE(design.guiChanged, tag != "ok *Press me");
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // Character 160 (0xA0) in the tooltip.
        QTest::newRow("separator") << "txtTooltip" << QString("a") + QChar(0xA0) << "The tooltip cannot hold character 160.";
        // The extension may not hold the blank-and-star mark that separates it from the tooltip in
        // the tag.
        QTest::newRow("extension's tooltip mark") << "txtExt" << "ab *cd" << "The handle extension cannot hold \" *\".";
        // A caption character with no Windows-1252 code.
        QTest::newRow("no code page") << "txtCaption" << QString("\u4e2d") << "The caption cannot hold the character \"\u4e2d\" (Windows-1252 has no code for it).";
    }
    void refusals()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        Open(GuiKind::Button);
        const GuiDesign before = design;
        // Found by object name, so the row's box name must match the one the dialog gives its box.
        auto* edit = dialog->findChild<QLineEdit*>(box);
        edit->setText(text);
        // Focus is moved away, so the check below shows that the refusal puts it back on the
        // refused box.
        dialog->txtX->setFocus();
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        Ok();
        QCOMPARE(boxes.lastText(), message);
        // A refusal keeps the dialog open and writes nothing, unlike a failure.
        QVERIFY(dialog->isVisible());
        QVERIFY(design == before);
        QCOMPARE(dialog->focusWidget(), edit);
    }

    void colours()
    {
        Open(GuiKind::ListBox);
        dialog->imgCombo->setCurrentIndex(dialog->imgCombo->findText("Yellow"));
        Ok();
        QCOMPARE(long(Element(GuiKind::ListBox).BackColor), *ColorNameToRGB("Yellow"));
        // A list box's colour also becomes the design's list box colour name.
        QCOMPARE(design.guiListboxColorName, QString("Yellow"));

        // A graphic box's colour is its own; no default changes.
        Open(GuiKind::GraphicBox);
        dialog->imgCombo->setCurrentIndex(dialog->imgCombo->findText("Darkpink"));
        Ok();
        QCOMPARE(long(Element(GuiKind::GraphicBox).BackColor), *ColorNameToRGB("Darkpink"));
        // "White" is what the fresh design from Open holds.
        QCOMPARE(design.guiListboxColorName, QString("White"));

        // A colour outside the table opens with none chosen.
        Open(GuiKind::TextBox, "t", 0x123456);
        // -1 is the combo's index for no current item.
        QCOMPARE(dialog->imgCombo->currentIndex(), -1);
    }

    void bitmapChooser()
    {
        // The path as chosen; a cancelled chooser or a file that is gone changes nothing.
        Open(GuiKind::BmpButton);
        // Answers are queued with answer(), and each chooser shown is recorded in `shown`.
        test::ScriptedFileDialog files;
        files.answer(dir.filePath("Pic.bmp"));
        QTest::mouseClick(dialog->cmdBitmap, Qt::LeftButton);
        QCOMPARE(files.shown[0].title, QString("Open"));
        QCOMPARE(files.shown[0].filter, QString("Bitmap Files |*.bmp;*.bmp;"));
        QCOMPARE(dialog->txtBitmap->text(), dir.filePath("Pic.bmp"));
        // An empty answer is a cancelled chooser; gone.bmp was never written.
        for (const QString& answer : {QString(), dir.filePath("gone.bmp")}) {
            files.answer(answer);
            QTest::mouseClick(dialog->cmdBitmap, Qt::LeftButton);
            QCOMPARE(dialog->txtBitmap->text(), dir.filePath("Pic.bmp"));
        }
    }

    // OK stores the bitmap box as the button's bitmap, then reads the picture from the file chosen
    // with "..." or, without a choice, from the button's own bitmap, and gives the button its size.
    // A file that is no picture fails there: the message, the dialog closes, the bitmap box stays
    // stored and the size is the one typed.
    void bitmapsOnOk_data()
    {
        QTest::addColumn<QString>("bitmap"); // the button's bitmap as the dialog opens
        QTest::addColumn<QString>("chosen"); // chosen with "..."
        QTest::addColumn<QString>("typed");  // then typed into the bitmap box
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<bool>("fails");
        // 40 by 24 pixels gives 600 by 360 twips.
        QTest::newRow("picture chosen") << "bmpbttn" << "Pic.bmp" << "" << QSizeF(600, 360) << false;
        // The load fails, so the size stays the 1200 by 450 twips Open set.
        QTest::newRow("file chosen that is no picture") << "bmpbttn" << "notes.bmp" << "" << QSizeF(1200, 450) << true;
        // cleanPath turns the temporary folder plus "." into the folder itself, which is no
        // picture.
        QTest::newRow("folder chosen") << "bmpbttn" << "." << "" << QSizeF(1200, 450) << true;
        // A path that is only typed is stored but not read. The picture comes from the bitmap the
        // button opened with, Pic.bmp, so OK succeeds with its size.
        QTest::newRow("typed over a picture") << "Pic.bmp" << "" << "notes.bmp" << QSizeF(600, 360) << false;
        // The same rule the other way: the button opened with "bmpbttn", which is no file, so the
        // load fails although Pic.bmp was typed.
        QTest::newRow("typed without a bitmap") << "bmpbttn" << "" << "Pic.bmp" << QSizeF(1200, 450) << true;
    }
    void bitmapsOnOk()
    {
        QFETCH(QString, bitmap);
        QFETCH(QString, chosen);
        QFETCH(QString, typed);
        QFETCH(QSizeF, size);
        QFETCH(bool, fails);
        // "bmpbttn" stays a bare name; any other name is a file in the temporary folder.
        auto path = [this](const QString& name) { return name == "bmpbttn" ? name : dir.filePath(name); };
        Open(GuiKind::BmpButton, "ok *Press me", ColorValues[4], path(bitmap));
        test::ScriptedFileDialog files;
        if (!chosen.isEmpty()) {
            files.answer(QDir::cleanPath(path(chosen)));
            QTest::mouseClick(dialog->cmdBitmap, Qt::LeftButton);
        }
        if (!typed.isEmpty())
            dialog->txtBitmap->setText(path(typed));
        // Read before OK: whatever the box holds is what OK must store as the caption, failure or
        // not.
        const QString stored = dialog->txtBitmap->text();
        test::ScriptedMsgBox box;
        if (fails)
            box.answer(vbOK);
        Ok();
        if (fails) {
            QCOMPARE(box.lastText(), QString("An error has occured in the BmpButton properties dialog."));
            QCOMPARE(box.shown.last().style, vbCritical);
        }
        QVERIFY(box.unexpected.isEmpty());
        QVERIFY(!dialog->isVisible());
        const GuiElement& e = Element(GuiKind::BmpButton);
        QCOMPARE(e.Caption, stored);
        QCOMPARE(QSizeF(e.Width, e.Height), size);
        // Untouched boxes leave the tag as Open set it.
        QCOMPARE(e.Tag, QString("ok *Press me"));
    }

    void bitmapQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<int>("choosers");
        // Yes runs the chooser, cancelled here, and the dialog stays open.
        QTest::newRow("yes runs the chooser") << int(vbYes) << false << 1;
        QTest::newRow("no goes on") << int(vbNo) << true << 0;
        QTest::newRow("cancel stays") << int(vbCancel) << false << 0;
    }
    void bitmapQuestion()
    {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        QFETCH(int, choosers);
        Open(GuiKind::BmpButton);
        // "bmpbttn" in the bitmap box is what makes OK ask the question.
        dialog->txtBitmap->setText("bmpbttn");
        dialog->txtX->setText("40");
        test::ScriptedMsgBox box;
        test::ScriptedFileDialog files;
        box.answer(answer);
        // An empty answer cancels the chooser if Yes runs it.
        files.answer("");
        Ok();
        QCOMPARE(box.lastText(), QString("This bmpbutton does not have an associated bitmap.  Would you like to "
                                         "choose a bitmap for this button."));
        QCOMPARE(box.shown.last().style, vbYesNoCancel | vbQuestion);
        QCOMPARE(files.shown.size(), choosers);
        // Only No lets OK go on and close.
        QCOMPARE(dialog->isVisible(), !closes);
        // What comes before the question is applied, also when the dialog stays open.
        QCOMPARE(Element(GuiKind::BmpButton).Left, 600.f);
    }

    // DELETE hides the control, then OK runs: the other boxes apply, a text no form file could hold
    // is not refused (a deleted control is written nowhere), and the dialog closes.
    void deleteRunsOk()
    {
        Open(GuiKind::Button);
        dialog->txtX->setText("40");
        dialog->txtCaption->setText("Gone");
        // A tooltip that OK alone would refuse.
        dialog->txtTooltip->setText(QString("a") + QChar(0xA0));
        test::ScriptedMsgBox box;
        box.answer(vbYes);
        QTest::mouseClick(dialog->cmdDelete, Qt::LeftButton);
        // One message, the delete confirmation: no refusal for the tooltip.
        QCOMPARE(box.shown.size(), 1);
        QVERIFY(!dialog->isVisible());
        const GuiElement& e = Element(GuiKind::Button);
        QVERIFY(!e.Visible);
        // 40 pixels times 15.
        QCOMPARE(e.Left, 600.f);
        QCOMPARE(e.Caption, QString("Gone"));
        // Stored unchecked, with the mark after the unchanged extension "ok".
        QCOMPARE(e.Tag, QString("ok *a") + QChar(0xA0));
        QVERIFY(design.guiChanged);

        // A failing step reports after the control is hidden, as OK's failures do.
        Open(GuiKind::TextBox, "t", 0x123456);
        // The first answer confirms the delete. The second closes the failure message raised by
        // the colour outside the table.
        box.answer(vbYes);
        box.answer(vbOK);
        QTest::mouseClick(dialog->cmdDelete, Qt::LeftButton);
        QCOMPARE(box.lastText(), QString("An error has occured in the TextBox properties dialog."));
        QVERIFY(!dialog->isVisible());
        // Hidden before the failing step, so it stays hidden.
        QVERIFY(!Element(GuiKind::TextBox).Visible);
    }

    void deleteAndCancel()
    {
        Open(GuiKind::BmpButton);
        dialog->txtBitmap->setText("bmpbttn");
        test::ScriptedMsgBox box;
        // No leaves the control visible and the dialog open.
        box.answer(vbNo);
        QTest::mouseClick(dialog->cmdDelete, Qt::LeftButton);
        QCOMPARE(box.lastText(), QString("Delete this control?"));
        QCOMPARE(box.shown.last().style, vbYesNo | vbCritical);
        QVERIFY(dialog->isVisible());
        QVERIFY(Element(GuiKind::BmpButton).Visible);
        box.answer(vbYes);
        QTest::mouseClick(dialog->cmdDelete, Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        QVERIFY(!Element(GuiKind::BmpButton).Visible);
        QVERIFY(design.guiChanged);
        // Two confirmations only: "bmpbttn" in the bitmap box raises no question once the button
        // is deleted.
        QCOMPARE(box.shown.size(), 2); // no bitmap question for a deleted button

        Open(GuiKind::Button);
        const GuiDesign before = design;
        dialog->txtCaption->setText("Changed");
        // Cancel leaves the typed caption unstored.
        QTest::mouseClick(dialog->CancelButton, Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        QVERIFY(design == before);
    }
};

QM_TEST_MAIN(tst_frmProp)
#include "tst_frmProp.moc"
