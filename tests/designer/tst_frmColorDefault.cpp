// The window properties dialog on a design: the values it opens with, the window type's reaction
// that Cancel keeps, what OK stores (and that it survives a form file) and how it reads what was
// typed, its failure question, the font chooser and the refusals that keep the dialog open with the
// design untouched.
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
        // As the design surface does: the strip and the design's menu bar follow.
        seams.showMenu = [this](bool shown) {
            strip << shown;
            design.guiHasMenu = shown;
        };
        seams.enableMenuEditor = [this](bool on) { editor << on; };
        seams.applied = [this](bool) { ++applied; };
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
        // Cancel leaves the reaction as it stands.
        QTest::mouseClick(dialog->CancelButton, Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(design.guiHasMenu, menu);
        QCOMPARE(strip.last(), menu);
        QCOMPARE(editor.last(), menu);
        QCOMPARE(applied, 0);
    }

    void okStoresEverything()
    {
        Open();
        dialog->txtCaption->setText("Editor");
        ChooseType("Graphics_nf_nsb");
        dialog->txtFont->setText("Star*Face"); // a form file splits the font only at " *"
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
        QCOMPARE(design.guiFont, QString("Star*Face"));
        QCOMPARE(QSizeF(design.Width, design.Height), QSizeF(6000, 3757.5));
        QVERIFY(!design.guiHasMenu);
        QVERIFY(design.guiTimer && design.guiTooltips && design.guiStatusbar);
        QCOMPARE(design.StatusPanels[0], QString("Click here to modify Statusbar!"));
        QCOMPARE(design.guiDefaultsMark, qint16(1));
        QVERIFY(design.guiChanged);

        // All of it comes back from a form file.
        GuiDesign written = design;
        const QByteArray bytes = GuiFormBytes(written).bytes;
        GuiFormRead read;
        const FileResult<> whole = ReadGuiFormBytes(bytes, "t.evf", read);
        QVERIFY2(whole, qPrintable(whole.error()));
        written.guiChanged = false;
        QVERIFY(read.design == written);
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
        // The dialog type took the menu bar away: back at a window type the strip stays hidden
        // until OK applies the ticked Menu box.
        ChooseType("Window");
        QCOMPARE(strip.last(), false);
        QVERIFY(!design.guiHasMenu);
        QTest::mouseClick(dialog->CancelButton, Qt::LeftButton);
        QVERIFY(!design.guiHasMenu);
        Open(design);
        QVERIFY(!dialog->chkMenu->isChecked());
        dialog->chkMenu->setChecked(true);
        Ok();
        QVERIFY(design.guiHasMenu);

        // Whatever the Menu box holds, a dialog type has no menu bar; a design of that type opens
        // with the box unticked.
        Open();
        ChooseType("Dialog");
        Ok();
        QVERIFY(!design.guiHasMenu);
        QCOMPARE(editor.last(), false);
        GuiDesign d;
        d.guiWindowType = d.Tag = "Dialog";
        Open(d);
        QVERIFY(!dialog->chkMenu->isChecked() && !dialog->chkMenu->isEnabled());
        QVERIFY(!design.guiHasMenu);
    }

    // The handle and the font as typed, without a question; width and height from the number at
    // the start of their text, 0 when there is none, with no minimum or maximum.
    void typedValuesAsRead_data()
    {
        QTest::addColumn<QString>("handle");
        QTest::addColumn<QString>("font");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("empty handle and font") << "" << "" << "400" << "300" << QSizeF(6000, 4500);
        QTest::newRow("handle with a blank") << "my win" << " " << "12abc" << " 2.5" << QSizeF(180, 37.5);
        QTest::newRow("handle with #") << "#main" << "No Such Face 4711" << "wide" << "0" << QSizeF(0, 0);
        QTest::newRow("beyond the old limits") << "w" << "ms sans serif" << "20000" << "1 2" << QSizeF(300000, 180);
    }
    void typedValuesAsRead()
    {
        QFETCH(QString, handle);
        QFETCH(QString, font);
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QSizeF, size);
        Open();
        dialog->txtHandle->setText(handle);
        dialog->txtFont->setText(font);
        dialog->txtWidth->setText(width);
        dialog->txtHeight->setText(height);
        Ok();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(design.guiHandle, handle);
        QCOMPARE(design.guiFont, font);
        QCOMPARE(QSizeF(design.Width, design.Height), size);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("title with separator") << "txtCaption" << QString("a") + QChar(0xA0) << "The window title cannot hold character 160.";
        QTest::newRow("handle with a line break") << "txtHandle" << "a\nb" << "The handle name cannot hold a line break.";
        QTest::newRow("font with the size mark") << "txtFont" << "Arial *12" << "The font name cannot hold \" *\".";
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

    // A value OK cannot take asks whether to go on; what came before it stays applied either way.
    void failureQuestion_data()
    {
        QTest::addColumn<QString>("fore");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("handleAfter");
        QTest::newRow("colour outside the table") << "Mauve" << "400" << "main";
        QTest::newRow("negative width") << "Red" << "-5" << "typed";
        QTest::newRow("width beyond a window") << "Red" << "40000" << "typed";
    }
    void failureQuestion()
    {
        QFETCH(QString, fore);
        QFETCH(QString, width);
        QFETCH(QString, handleAfter);
        GuiDesign d;
        d.guiForeColorName = fore;
        Open(d);
        QCOMPARE(dialog->imgCombo[0]->currentIndex(), fore == "Mauve" ? -1 : 4);
        dialog->txtHandle->setText("typed");
        dialog->txtWidth->setText(width);
        test::ScriptedMsgBox box;
        box.answer(vbCancel);
        Ok();
        QCOMPARE(box.lastText(), QString("An unexpected error has occured.  Press 'Cancel' to return to the Window "
                                         "Defaults Dialog.  Press OK to ignore the error.  The error may cause "
                                         "problems in code generation for this GUI Form."));
        QCOMPARE(box.shown.last().style, vbOKCancel | vbCritical);
        QVERIFY(dialog->isVisible());
        QCOMPARE(design.guiDefaultsMark, qint16(1));
        QCOMPARE(design.guiForeColorName, fore);
        QCOMPARE(design.guiHandle, handleAfter);
        QCOMPARE(design.Width, 7200.f);
        QVERIFY(design.guiChanged);
        box.answer(vbOK);
        Ok();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(applied, 2);
    }

    void fonts()
    {
        Open();
        // The chooser starts from the design's font, not from what the box holds.
        dialog->txtFont->setText("Typed Face");
        std::optional<FontDialogRequest> asked;
        std::optional<FontChoice> answer = FontChoice{"Chosen Sans", 12.5, false};
        SetFontDialogResponder([&](const FontDialogRequest& r) {
            asked = r;
            return answer;
        });
        QTest::mouseClick(dialog->cmdFont, Qt::LeftButton);
        QCOMPARE(asked->font.name, QString("ms sans serif"));
        QCOMPARE(asked->font.size, 10.0);
        QCOMPARE(asked->flags, CF_SCREENFONTS);
        QCOMPARE(dialog->txtFont->text(), QString("Chosen Sans"));
        QCOMPARE(dialog->chosenFontSize, QString("12.5"));

        // A cancelled chooser gives back what it started from: the box shows the design's font again.
        answer.reset();
        QTest::mouseClick(dialog->cmdFont, Qt::LeftButton);
        QCOMPARE(asked->font.size, 12.5);
        QCOMPARE(dialog->txtFont->text(), QString("ms sans serif"));
        QCOMPARE(dialog->chosenFontSize, QString("12.5"));
        answer = FontChoice{"Chosen Sans", 12.5, false};
        QTest::mouseClick(dialog->cmdFont, Qt::LeftButton);
        SetFontDialogResponder({});

        // OK stores the chosen face and size.
        Ok();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(design.guiFont, QString("Chosen Sans"));
        QCOMPARE(design.guiFontSize, QString("12.5"));
    }
};

QM_TEST_MAIN(tst_frmColorDefault)
#include "tst_frmColorDefault.moc"
