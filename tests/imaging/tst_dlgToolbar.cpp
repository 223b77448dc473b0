// The toolbar maker: its entry list, the standard-image picker, the bitmap strip and the two
// generated programs, compared byte for byte with programs written out from the rules.
#include "TestEnv.h"

#include "imaging/PictureBox.h"
#include "imaging/StandardImages.h"
#include "imaging/ToolbarCode.h"
#include "imaging/dlgImage.h"
#include "imaging/dlgToolbar.h"
#include "platform/safewrite/OpenRefusal.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QtEndian>

using namespace qm;

namespace {

// Reads a golden program from the toolbar folder under the fixtures root as raw bytes, so the
// comparison sees every character, line ending included.
QByteArray Golden(const QString& name)
{
    return test::ReadFile(QStringLiteral(QM_FIXTURES "/toolbar/") + name);
}

// The generated programs are ANSI text.
QByteArray Ansi(const QString& text)
{
    // Turning the generated text into Latin-1 bytes lets it be compared byte for byte with the
    // golden file as it was read from disk.
    return text.toLatin1();
}

// A solid square in 32-bit RGB; the tests find its one colour again inside the button strip to
// locate the entry it became.
QImage Square(QRgb colour, int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

// Drives the toolbar maker through its buttons with scripted message boxes, file dialogs and input
// boxes answered in advance, then checks the entries, the strip and the generated programs.
class tst_dlgToolbar : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Filled by the service callbacks in call order and emptied in init, so each test sees only
    // the calls its own maker made.
    QStringList captions, codes, recent;
    // The first callback receives a caption and a generated program, the second a path, and the
    // current-directory function is passed as the third; the lists above record what each
    // receives.
    ToolbarMakerServices Services()
    {
        return {[this](const QString& caption, const QString& code) {
                    captions << caption;
                    codes << code;
                },
                [this](const QString& path) { recent << path; }, &QDir::currentPath};
    }

    // A custom picture of one colour, chosen through the open dialog; both input boxes answered.
    void AddCustom(dlgToolbar& maker, test::ScriptedFileDialog& dialogs, test::ScriptedInputBox& inputs, QRgb colour,
                   const QString& label = QString(), const QString& tip = QString())
    {
        // The file name comes from the colour in hex; qRgb(0, 0, 255) is 0xff0000ff, giving
        // cff0000ff.bmp, so two pictures of one colour share and overwrite one file.
        const QString path = dir.filePath(QString("c%1.bmp").arg(colour, 0, 16));
        Square(colour, 32).save(path, "BMP");
        // Answers are queued before the click: the open dialog takes the path, then the two input
        // boxes take the label and the tooltip in that order.
        dialogs.answer(path);
        inputs.answers << label << tip;
        QTest::mouseClick(maker.cmdAdd, Qt::LeftButton);
    }

private slots:
    // StdImageIndex is static picker state that carries over from one opening of the picker to the
    // next, so it is reset here along with the recorded calls.
    void init()
    {
        captions.clear();
        codes.clear();
        recent.clear();
        dlgImage::StdImageIndex = 1;
    }

    void branchLabels_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("label");
        // An empty label becomes branch plus the index passed, here 4; a missing bracket is added
        // on either side, and blanks and quotes inside are kept.
        QTest::newRow("nothing") << "" << "[branch4]";
        QTest::newRow("bare") << "open" << "[open]";
        QTest::newRow("opening only") << "[open" << "[open]";
        QTest::newRow("closing only") << "open]" << "[open]";
        QTest::newRow("bracketed") << "[open]" << "[open]";
        QTest::newRow("blanks stay") << "a \"b\"" << "[a \"b\"]";
    }
    void branchLabels()
    {
        QFETCH(QString, typed);
        QFETCH(QString, label);
        QCOMPARE(ToolbarBranchLabel(typed, 4), label);
        // An empty tooltip falls back to the branch name with " tooltip" appended; any typed text
        // is kept as it is.
        QCOMPARE(ToolbarTooltip("", 4), QStringLiteral("branch4 tooltip"));
        QCOMPARE(ToolbarTooltip("Go", 4), QStringLiteral("Go"));
    }

    void separators()
    {
        // The checks show that case is ignored and that no closing bracket is needed, while a
        // shorter word or a label without the opening bracket is not taken as a separator.
        QVERIFY(IsToolbarSeparator("[separator0]"));
        QVERIFY(IsToolbarSeparator("[Separator7]"));
        QVERIFY(IsToolbarSeparator("[SEPARATORx"));
        QVERIFY(!IsToolbarSeparator("[separat]"));
        QVERIFY(!IsToolbarSeparator("separator1"));
    }

    // Each golden program was written out from the rules of the generated text.
    void programs_data()
    {
        // A custom row is written with the bitmap's full path and bare file name; a standard row
        // needs no bitmap.
        QTest::addColumn<bool>("custom");
        QTest::addColumn<ToolbarDesign>("design");
        QTest::addColumn<QString>("golden");
        ToolbarDesign custom;
        // Each entry holds the label, the tooltip and the standard picture number; the defaults,
        // flat with a thin border, are left unchanged here.
        custom.entries = {{"[open]", "Open a file", 0}, {"[separator1]", "separator1 tooltip", 0}, {"[save]", "Save it", 0}};
        QTest::newRow("custom images, flat, thin border") << true << custom << "custom.bas";
        ToolbarDesign standard;
        standard.flat = false;
        standard.border = ToolbarDesign::Border::None;
        standard.entries = {{"[cut]", "Cut", 0},
                            {"[copy]", "Copy \"this\"", 1},
                            {"[separator2]", "separator2 tooltip", 0},
                            {"[paste]", "branch3 tooltip", 2},
                            {"[QUIT]", "Quit", 5}};
        QTest::newRow("standard images, raised, no border") << false << standard << "standard.bas";
        ToolbarDesign none;
        none.border = ToolbarDesign::Border::Thick;
        QTest::newRow("no entries, flat, thick border") << false << none << "empty.bas";
    }
    void programs()
    {
        QFETCH(bool, custom);
        QFETCH(ToolbarDesign, design);
        QFETCH(QString, golden);
        const QString code = custom ? WriteToolbarWindowCode(design, "C:\\tb\\tools.bmp", "tools.bmp")
                                    : WriteToolbarStandardCode(design);
        QCOMPARE(Ansi(code), Golden(golden));
        // The program path swaps the extension for .bas, for backslash and slash paths alike.
        QCOMPARE(ToolbarProgramPath("C:\\tb\\tools.bmp"), QStringLiteral("C:\\tb\\tools.bas"));
        QCOMPARE(ToolbarProgramPath("/x/strip.dat"), QStringLiteral("/x/strip.bas"));
    }

    void entryList()
    {
        test::ScriptedMsgBox boxes;
        test::ScriptedFileDialog dialogs;
        test::ScriptedInputBox inputs;
        dlgToolbar maker(Services());
        QCOMPARE(maker.windowTitle(), QStringLiteral("Toolbar Maker"));
        // A new maker opens with both the flat and the border options checked.
        QVERIFY(maker.optFlat->isChecked() && maker.optBorder->isChecked());

        // A 32-by-32 icon drawn shrunk; both boxes answered empty. The label shows before the
        // tooltip is asked.
        QString labelAtTooltip;
        // The responder replaces the scripted box so the combo text can be read at the moment the
        // tooltip box appears; with its queue empty it answers an empty string.
        SetInputBoxResponder([&](const InputBoxCall& call) {
            inputs.shown.append(call);
            if (call.title.startsWith("tooltip"))
                labelAtTooltip = maker.cboBranch->currentText();
            return inputs.answers.isEmpty() ? QString() : inputs.answers.dequeue();
        });
        dialogs.answer(QStringLiteral(QM_FIXTURES "/editor16.ico"));
        inputs.answers << "" << "";
        QTest::mouseClick(maker.cmdAdd, Qt::LeftButton);
        // Box titles count from 1 while the default label counts from 0: the first button is asked
        // as branch1 and labelled [branch0].
        QCOMPARE(inputs.shown[0].title, QStringLiteral("branch1"));
        QCOMPARE(inputs.shown[0].prompt, QStringLiteral("Please type a branch label for this button."));
        QCOMPARE(inputs.shown[1].title, QStringLiteral("tooltip1"));
        QCOMPARE(inputs.shown[1].prompt, QStringLiteral("Please type a tooltip caption for this button."));
        QCOMPARE(labelAtTooltip, QStringLiteral("[branch0]"));
        QCOMPARE(maker.cboBranch->currentText(), QStringLiteral("[branch0]"));
        // Once a custom picture is in, the standard picker is off; the standard images test checks
        // the mirror case for cmdAdd.
        QVERIFY(!maker.cmdStandard->isEnabled());

        boxes.answer(vbOK);
        QTest::mouseClick(maker.cmdSep, Qt::LeftButton);
        QCOMPARE(boxes.lastText(), QStringLiteral("Separator added."));
        QCOMPARE(boxes.shown.last().title, QStringLiteral("Okay"));
        QCOMPARE(boxes.shown.last().icon(), int(vbInformation));

        AddCustom(maker, dialogs, inputs, qRgb(0, 0, 255), "go", "Go!");
        // btnIndex counts every entry, the separator included: icon, separator and blue square
        // make 3.
        QCOMPARE(maker.btnIndex, qint16(3));
        const QVector<ToolbarEntry>& entries = maker.Design().entries;
        QCOMPARE(entries[0].label, QStringLiteral("[branch0]"));
        QCOMPARE(entries[0].tip, QStringLiteral("branch0 tooltip"));
        QCOMPARE(entries[1].label, QStringLiteral("[separator1]"));
        QCOMPARE(entries[1].tip, QStringLiteral("separator1 tooltip"));
        QCOMPARE(entries[2].label, QStringLiteral("[go]"));
        // Pictures sit side by side in 16-pixel cells, so entry 2 spans x 32 to 47 with its centre
        // at 40; the separator's cell at 16 is left as background.
        QCOMPARE(maker.Strip().pixel(32 + 8, 8), qRgb(0, 0, 255));
        QCOMPARE(maker.Strip().pixel(16 + 8, 8), maker.picBar->Background().rgb());
        QVERIFY(maker.Strip().pixel(8, 8) != maker.picBar->Background().rgb());  // the icon, shrunk

        // A cancelled open adds nothing.
        dialogs.answer("");
        QTest::mouseClick(maker.cmdAdd, Qt::LeftButton);
        QCOMPARE(maker.btnIndex, qint16(3));
        QVERIFY(boxes.unexpected.isEmpty());
    }

    void standardImages()
    {
        test::ScriptedMsgBox boxes;
        test::ScriptedInputBox inputs;
        dlgToolbar maker(Services());
        // OnModal runs the lambda once the picker opens modally, so the picker's buttons are
        // pressed while the maker waits on it.
        test::OnModal<dlgImage>([](dlgImage* picker) {
            QCOMPARE(dlgImage::StdImageIndex, 1);  // the scissors first
            // From picture 1, one press of the first button moves to 15, and two presses of the
            // second bring the box back to picture 1.
            QTest::mouseClick(picker->cmdNext[0], Qt::LeftButton);
            QCOMPARE(dlgImage::StdImageIndex, 15);
            QTest::mouseClick(picker->cmdNext[1], Qt::LeftButton);
            QTest::mouseClick(picker->cmdNext[1], Qt::LeftButton);
            QCOMPARE(picker->picBox->Picture(), StandardToolbarImage(1));
            QTest::mouseClick(picker->OKButton, Qt::LeftButton);
        });
        inputs.answers << "copy" << "";
        QTest::mouseClick(maker.cmdStandard, Qt::LeftButton);
        QCOMPARE(maker.Design().entries.size(), 1);
        QCOMPARE(maker.Design().entries[0].stdImage, 1);
        // After a standard picture the custom button is off, so one strip never mixes the two
        // kinds.
        QVERIFY(!maker.cmdAdd->isEnabled());
        QCOMPARE(maker.Strip().copy(0, 0, 16, 16), StandardToolbarImage(1));

        // A cancelled pick adds nothing; the next opening shows picture 15.
        test::OnModal<dlgImage>([](dlgImage* picker) { QTest::mouseClick(picker->CancelButton, Qt::LeftButton); });
        QTest::mouseClick(maker.cmdStandard, Qt::LeftButton);
        // A cancelled pick leaves the static index at 0, yet a new picker opens on 15, the picture
        // last shown before the OK.
        QCOMPARE(dlgImage::StdImageIndex, 0);
        QCOMPARE(maker.btnIndex, qint16(1));
        dlgImage again;
        QCOMPARE(dlgImage::StdImageIndex, 15);

        boxes.answer(vbOK);
        QTest::mouseClick(maker.cmdSep, Qt::LeftButton);
        QVERIFY(maker.cmdStandard->isEnabled());
        // With standard pictures OK saves no bitmap: the caption is empty, untitled.bas goes to
        // the recent list, and btnIndex returns to 0.
        QTest::mouseClick(maker.OKButton, Qt::LeftButton);  // standard images: a program without a file
        QCOMPARE(captions, QStringList{QString()});
        QCOMPARE(recent, QStringList{"untitled.bas"});
        // Label [copy] maps to the STD.Copy identifier in the generated program.
        QVERIFY(codes[0].contains("TBBUTTON.bmpID.struct = STD.Copy    'ID of standard image"));
        QCOMPARE(maker.result(), int(QDialog::Accepted));
        QCOMPARE(maker.btnIndex, qint16(0));
        QVERIFY(boxes.unexpected.isEmpty());
    }

    void customProgramAndItsBitmap()
    {
        test::ScriptedMsgBox boxes;
        test::ScriptedFileDialog dialogs;
        test::ScriptedInputBox inputs;
        dlgToolbar maker(Services());
        // 40 entries: the strip keeps every picture, also past the 32 the window shows.
        for (int i = 0; i < 40; ++i)
            AddCustom(maker, dialogs, inputs, i == 39 ? qRgb(255, 0, 0) : qRgb(0, 0, 0));

        // An empty answer to the save dialog brings a warning and generates nothing; all 40
        // entries stay.
        dialogs.answer("");
        boxes.answer(vbOK);
        QTest::mouseClick(maker.OKButton, Qt::LeftButton);
        QCOMPARE(boxes.lastText(), QStringLiteral("You must choose a name for the toolbar bitmap."));
        QVERIFY(captions.isEmpty());
        QCOMPARE(maker.btnIndex, qint16(40));

        boxes.answer(vbOK);
        // The folder none does not exist, so the save fails with a critical box and no program is
        // generated.
        dialogs.answer(dir.filePath("none/tools.bmp"));  // cannot be saved: nothing is generated
        QTest::mouseClick(maker.OKButton, Qt::LeftButton);
        QCOMPARE(boxes.lastText(), QStringLiteral("Error saving bitmap."));
        QCOMPARE(boxes.shown.last().icon(), int(vbCritical));
        QVERIFY(captions.isEmpty());
        QCOMPARE(maker.btnIndex, qint16(40));

        const QString bmp = dir.filePath("tools.bmp");
        // The blanks around the chosen path are trimmed, and the program is named after the bitmap
        // with .bas.
        dialogs.answer(" " + bmp + " ");
        QTest::mouseClick(maker.OKButton, Qt::LeftButton);
        QCOMPARE(dialogs.shown.last().title, QStringLiteral("Save Bitmap"));
        QCOMPARE(captions, QStringList{dir.filePath("tools.bas")});
        QCOMPARE(recent, captions);
        // The program quotes the full bitmap path in a comment line but loads the bitmap by its
        // bare name; lines end in CR LF.
        QVERIFY(codes[0].contains("'" + bmp + "\r\n"));
        QVERIFY(codes[0].contains("    hbmpTools=LoadBitmapSystemColors(\"tools.bmp\")\r\n"));
        const QByteArray file = test::ReadFile(bmp);
        // In a BMP header the pixel data offset sits at byte 10 and the bit depth at byte 28: 14 +
        // 40 header bytes plus 256 palette entries of 4 bytes give 1078, at 8 bits per pixel.
        QCOMPARE(qFromLittleEndian<quint32>(file.constData() + 10), 1078u);
        QCOMPARE(qFromLittleEndian<quint16>(file.constData() + 28), quint16(8));
        const QImage strip(bmp);
        // 40 cells of 16 pixels make 640; the red picture fills x 624 to 639, with its centre at
        // 632.
        QCOMPARE(strip.size(), QSize(640, 16));
        QCOMPARE(strip.pixel(16 * 39 + 8, 8), qRgb(255, 0, 0));
        QVERIFY(boxes.unexpected.isEmpty());
    }

    // Entries past the hundredth are added like any other, standard pictures among them.
    // A strip saved but not rewritten in 256 colours is reported, and the program is made for it.
    void stripNotRewritten()
    {
        test::ScriptedMsgBox boxes;
        test::ScriptedFileDialog dialogs;
        test::ScriptedInputBox inputs;
        dlgToolbar maker(Services());
        AddCustom(maker, dialogs, inputs, qRgb(0, 0, 255));
        const QString bmp = dir.filePath("unread.bmp");
        // Only reading the saved bitmap back is refused, so the save works but the 256-colour
        // rewrite cannot, and the refusal is cleared right after the click so later tests can open
        // files.
        SetOpenRefusal([bmp](const QString& path, FileAccess access) { return access == FileAccess::Read && path == bmp; });
        dialogs.answer(bmp);
        boxes.answer(vbOK);
        QTest::mouseClick(maker.OKButton, Qt::LeftButton);
        SetOpenRefusal({});
        QCOMPARE(boxes.lastText(), QStringLiteral("Error saving bitmap."));
        QCOMPARE(boxes.shown.last().icon(), int(vbCritical));
        QCOMPARE(captions, QStringList{dir.filePath("unread.bas")});
        QCOMPARE(recent, captions);
        QVERIFY(codes[0].contains("    hbmpTools=LoadBitmapSystemColors(\"unread.bmp\")\r\n"));
        QCOMPARE(QImage(bmp).pixel(8, 8), qRgb(0, 0, 255));  // the strip as saved, in 24 bits
        // The failed rewrite is reported, yet the program is still generated and passed on, and
        // the dialog is still accepted.
        QCOMPARE(maker.result(), int(QDialog::Accepted));
        QVERIFY(boxes.unexpected.isEmpty());
    }

    void entriesPastTheHundredth()
    {
        test::ScriptedMsgBox boxes;
        test::ScriptedInputBox inputs;
        dlgToolbar maker(Services());
        // AddSeparator adds without a message box; the clicked separator then makes 101, and the
        // standard picture 102.
        for (int i = 0; i < 100; ++i)
            maker.AddSeparator();
        boxes.answer(vbOK);
        QTest::mouseClick(maker.cmdSep, Qt::LeftButton);
        QCOMPARE(boxes.lastText(), QStringLiteral("Separator added."));
        dlgImage::StdImageIndex = 15;
        test::OnModal<dlgImage>([](dlgImage* picker) { QTest::mouseClick(picker->OKButton, Qt::LeftButton); });
        inputs.answers << "print" << "";
        QTest::mouseClick(maker.cmdStandard, Qt::LeftButton);
        QCOMPARE(maker.btnIndex, qint16(102));
        QCOMPARE(maker.Design().entries.last().label, QStringLiteral("[print]"));
        // The picker opened and accepted on index 15 gives standard picture 14 in the entry.
        QCOMPARE(maker.Design().entries.last().stdImage, 14);
        // The 102nd picture sits in cell 101, starting at x 16 × 101 = 1616.
        QCOMPARE(maker.Strip().copy(16 * 101, 0, 16, 16), StandardToolbarImage(14));
        QVERIFY(boxes.unexpected.isEmpty());
    }

    void savePic256()
    {
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        // A file that does not exist gives false and a critical box, and no file is made in its
        // place.
        QVERIFY(!dlgToolbar::SavePic256(dir.filePath("missing.bmp")));
        QCOMPARE(boxes.lastText(), QStringLiteral("Error saving bitmap."));
        QCOMPARE(boxes.shown.last().icon(), int(vbCritical));
        QVERIFY(!QFile::exists(dir.filePath("missing.bmp")));

        const QString path = dir.filePath("wide.bmp");
        QImage picture(40, 16, QImage::Format_RGB32);
        picture.fill(qRgb(64, 128, 192));
        picture.save(path, "BMP");
        QVERIFY(dlgToolbar::SavePic256(path));
        const QByteArray file = test::ReadFile(path);
        // 40 pixels at one byte each make 40-byte rows, a multiple of 4 and so unpadded: 1078 + 40
        // × 16 = 1718 bytes.
        QCOMPARE(file.size(), 1078 + 40 * 16);
        QCOMPARE(qFromLittleEndian<quint16>(file.constData() + 28), quint16(8));
        // A picture of one colour keeps that colour exactly through the 256-colour palette.
        QCOMPARE(QImage(path).pixel(5, 5), qRgb(64, 128, 192));
    }
};

QM_TEST_MAIN(tst_dlgToolbar)
#include "tst_dlgToolbar.moc"
