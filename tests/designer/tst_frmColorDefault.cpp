// The window properties dialog on a design: the values it opens with, the window type's reaction
// and its undoing by Cancel, what OK stores (and that it survives a form file), the font chooser and
// the refusals that keep the dialog open with the design untouched.
#include "TestEnv.h"

#include "core/Globals.h"
#include "designer/GuiFormFile.h"
#include "designer/frmColorDefault.h"
#include "platform/ColorFontDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace qm;

class tst_frmColorDefault : public QObject {
    Q_OBJECT

    GuiDesign design;
    std::unique_ptr<frmColorDefault> dialog;
    QVector<bool> strip;  // what the menu strip was shown as
    QVector<bool> editor; // what the menu-editor button was switched to
    int applied = 0;

    void Open(const GuiDesign& d = GuiDesign())
    {
        design = d;
        strip.clear();
        editor.clear();
        applied = 0;
        WindowPropertiesSeams seams;
        seams.previewMenu = [this](bool shown) { strip << shown; };
        seams.enableMenuEditor = [this](bool on) { editor << on; };
        seams.applied = [this] { ++applied; };
        dialog = std::make_unique<frmColorDefault>(design, seams);
        dialog->show();
    }
    void ChooseType(const QString& type) { dialog->Combo1->setCurrentIndex(dialog->Combo1->findText(type)); }
    void Ok() { QTest::mouseClick(dialog->OKButton, Qt::LeftButton); }

private slots:
    void initTestCase()
    {
        test::IsolateHome();
        TwipsPerPixelX = TwipsPerPixelY = 15;
    }
    void cleanup() { dialog.reset(); }

    void opensWithTheDesignsValues()
    {
        GuiDesign d;
        d.Caption = "Mine";
        d.guiWindowType = d.Tag = "Window_nf";
        d.guiFont = "Courier";
        d.guiForeColorName = "Red";
        d.guiBackColorName = "Darkblue";
        d.guiHandle = "win";
        d.Width = 6000;
        d.Height = 4507.5;
        d.guiTimer = d.guiStatusbar = true;
        d.StatusPanels = QStringList{"Ready", "Two"};
        Open(d);
        QCOMPARE(dialog->windowTitle(), QString("Window Properties"));
        QCOMPARE(dialog->txtCaption->text(), QString("Mine"));
        QCOMPARE(dialog->Combo1->currentText(), QString("Window_nf"));
        QCOMPARE(dialog->Combo1->count(), 6);
        QCOMPARE(dialog->txtFont->text(), QString("Courier"));
        QCOMPARE(dialog->imgCombo[0]->currentText(), QString("Red"));
        QCOMPARE(dialog->imgCombo[1]->currentText(), QString("Darkblue"));
        QCOMPARE(dialog->txtHandle->text(), QString("win"));
        QCOMPARE(dialog->txtWidth->text(), QString("400"));
        QCOMPARE(dialog->txtHeight->text(), QString("300.5"));
        QVERIFY(dialog->chkMenu->isChecked() && dialog->chkTimer->isChecked() && dialog->chkStatusbar->isChecked());
        QVERIFY(!dialog->chkTooltip->isChecked());
        QCOMPARE(dialog->txtStatus->text(), QString("Ready"));
        QVERIFY(dialog->txtStatus->isEnabled());
        QTest::mouseClick(dialog->chkStatusbar, Qt::LeftButton);
        QVERIFY(!dialog->txtStatus->isEnabled());
    }

    void typeReaction_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("menu");
        for (const QString& type : GuiWindowTypes)
            QTest::newRow(qPrintable(type)) << type << !IsDialogType(type);
    }
    void typeReaction()
    {
        QFETCH(QString, type);
        QFETCH(bool, menu);
        GuiDesign d;
        d.guiWindowType = d.Tag = "Graphics_nsb";
        Open(d);
        ChooseType(type);
        QCOMPARE(dialog->chkMenu->isEnabled(), menu);
        QCOMPARE(strip.last(), menu);
        QCOMPARE(editor.last(), menu);
        // Cancel leaves the design as it was and shows it so again.
        const GuiDesign before = design;
        QTest::mouseClick(dialog->CancelButton, Qt::LeftButton);
        QVERIFY(design == before);
        QCOMPARE(strip.last(), true);
        QCOMPARE(editor.last(), true);
        QCOMPARE(applied, 0);
    }

    void okStoresEverything()
    {
        Open();
        dialog->txtCaption->setText("Editor");
        ChooseType("Graphics_nf_nsb");
        dialog->txtFont->setText("ms sans serif");
        dialog->imgCombo[0]->setCurrentIndex(dialog->imgCombo[0]->findText("White"));
        dialog->imgCombo[1]->setCurrentIndex(dialog->imgCombo[1]->findText("Darkgreen"));
        dialog->txtHandle->setText("ed");
        dialog->txtWidth->setText("400");
        dialog->txtHeight->setText(" 250.5");
        dialog->chkMenu->setChecked(false);
        dialog->chkTimer->setChecked(true);
        dialog->chkTooltip->setChecked(true);
        dialog->chkStatusbar->setChecked(true);
        dialog->txtStatus->clear();
        Ok();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(applied, 1);
        QCOMPARE(design.Caption, QString("Editor"));
        QCOMPARE(design.guiWindowType, QString("Graphics_nf_nsb"));
        QCOMPARE(design.Tag, QString("Graphics_nf_nsb"));
        QCOMPARE(design.guiForeColorName, QString("White"));
        QCOMPARE(design.guiBackColorName, QString("Darkgreen"));
        QCOMPARE(design.BackColor, 0x008000);
        QCOMPARE(design.guiHandle, QString("ed"));
        QCOMPARE(QSizeF(design.Width, design.Height), QSizeF(6000, 3757.5));
        QVERIFY(!design.guiHasMenu);
        QVERIFY(design.guiTimer && design.guiTooltips && design.guiStatusbar);
        QCOMPARE(design.StatusPanels[0], QString("Click here to modify Statusbar!"));
        QCOMPARE(design.guiDefaultsMark, qint16(1));
        QVERIFY(design.guiChanged);

        // All of it comes back from a form file.
        GuiDesign written = design;
        const QByteArray bytes = GuiFormBytes(written).bytes;
        GuiFormReadResult read = ReadGuiFormBytes(bytes, GuiDesign(), "t.evf");
        QVERIFY2(read.design, qPrintable(read.error));
        written.guiChanged = false;
        QVERIFY(*read.design == written);
    }

    void okOnAnUnchangedDesign()
    {
        // A confirmed dialog marks the defaults once; a mark read from a file stays.
        Open();
        Ok();
        QCOMPARE(design.guiDefaultsMark, qint16(1));
        QVERIFY(design.guiChanged);
        GuiDesign d;
        d.guiDefaultsMark = 1;
        Open(d);
        Ok();
        QCOMPARE(design.guiDefaultsMark, qint16(1));
        QVERIFY(!design.guiChanged);
    }

    void dialogTypeKeepsTheMenuOff()
    {
        Open();
        QVERIFY(dialog->chkMenu->isChecked());
        ChooseType("Dialog_modal");
        QVERIFY(!dialog->chkMenu->isEnabled());
        QCOMPARE(strip.last(), false);
        ChooseType("Window");
        QCOMPARE(strip.last(), true);
        ChooseType("Dialog");
        Ok();
        QVERIFY(!design.guiHasMenu);
        QCOMPARE(editor.last(), false);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString handle = "The handle name must be given, without blanks and without \"#\".";
        QTest::newRow("empty handle") << "txtHandle" << "" << handle;
        QTest::newRow("handle with a blank") << "txtHandle" << "my win" << handle;
        QTest::newRow("handle with #") << "txtHandle" << "#main" << handle;
        QTest::newRow("width not a number") << "txtWidth" << "wide" << "The width must be a number from 1 to 10000; \"wide\" is not.";
        QTest::newRow("height zero") << "txtHeight" << "0" << "The height must be a number from 1 to 10000; \"0\" is not.";
        QTest::newRow("width beyond a screen") << "txtWidth" << "99999" << "The width must be a number from 1 to 10000; \"99999\" is not.";
        QTest::newRow("title with separator") << "txtCaption" << QString("a") + QChar(0xA0) << "The window title cannot hold character 160.";
        QTest::newRow("font with a star") << "txtFont" << "Arial *12" << "The font name cannot hold \"*\".";
        QTest::newRow("no font") << "txtFont" << " " << "The font name must be given.";
    }
    void refusals()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        Open();
        const GuiDesign before = design;
        auto* edit = dialog->findChild<QLineEdit*>(box);
        edit->setText(text);
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        Ok();
        QCOMPARE(boxes.lastText(), message);
        QVERIFY(boxes.unexpected.isEmpty());
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->focusWidget(), edit);
        QVERIFY(design == before);
        QCOMPARE(applied, 0);
    }

    void colourOutsideTheTable()
    {
        GuiDesign d;
        d.guiForeColorName = "Mauve";
        Open(d);
        QCOMPARE(dialog->imgCombo[0]->currentIndex(), -1);
        test::ScriptedMsgBox box;
        box.answer(vbOK);
        Ok();
        QCOMPARE(box.lastText(), QString("Choose a foreground colour."));
        QVERIFY(dialog->isVisible());
        dialog->imgCombo[0]->setCurrentIndex(0);
        Ok();
        QCOMPARE(design.guiForeColorName, QString("Black"));
    }

    void fonts()
    {
        Open();
        std::optional<FontDialogRequest> asked;
        SetFontDialogResponder([&](const FontDialogRequest& r) -> std::optional<FontChoice> {
            asked = r;
            return FontChoice{"Chosen Sans", 12.5, false};
        });
        QTest::mouseClick(dialog->cmdFont, Qt::LeftButton);
        SetFontDialogResponder({});
        QCOMPARE(asked->font.name, QString("ms sans serif"));
        QCOMPARE(asked->font.size, 10.0);
        QCOMPARE(asked->flags, CF_SCREENFONTS);
        QCOMPARE(dialog->txtFont->text(), QString("Chosen Sans"));
        QCOMPARE(dialog->chosenFontSize, QString("12.5"));

        // A font this system does not have is kept only when the user wants it.
        test::ScriptedMsgBox box;
        box.answer(vbNo);
        Ok();
        QCOMPARE(box.lastText(), QString("The font \"Chosen Sans\" is not installed on this computer.  Use it anyway?"));
        QVERIFY(dialog->isVisible());
        box.answer(vbYes);
        Ok();
        QCOMPARE(design.guiFont, QString("Chosen Sans"));
        QCOMPARE(design.guiFontSize, QString("12.5"));
    }
};

QM_TEST_MAIN(tst_frmColorDefault)
#include "tst_frmColorDefault.moc"
