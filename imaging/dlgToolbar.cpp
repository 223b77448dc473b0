/*
 * Builds the toolbar maker. Each added entry gets a 16-pixel square in a growing image strip, a
 * branch label in cboBranch, a tooltip in the hidden cboTips and a record in design.entries, while
 * btnIndex counts the entries. Adding a custom or a standard picture disables the other kind's
 * button. OK chooses the writer from that: WriteToolbarStandard while Standard is still enabled,
 * otherwise WriteToolbarWindow, which first saves the strip as a bitmap. Both pass the code to the
 * ToolbarMakerServices callbacks after accept, and done empties the list, strip and counter on
 * every close.
 */
#include "imaging/dlgToolbar.h"
#include "imaging/PictureReader.h"

#include "core/Controls.h"
#include "core/FileHelpers.h"
#include "core/Twips.h"
#include "imaging/PictureBox.h"
#include "imaging/SavePic256.h"
#include "imaging/StandardImages.h"
#include "imaging/cDIBSection.h"
#include "imaging/dlgImage.h"
#include "platform/FileDialog.h"
#include "platform/InputBox.h"
#include "platform/MsgBox.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace qm {

namespace {

// The side of each entry's square in pixels, which is also the strip's height.
constexpr int kSquare = 16;

// Every radio button sits 240 in from its frame's left edge; only its top and size vary.
QRadioButton* Option(QWidget* frame, const char* name, const char* caption, double top, double width, double height)
{
    auto* option = MakeControl<QRadioButton>(frame, name, caption);
    PlaceTwips(option, 240, top, width, height);
    return option;
}

QPushButton* AddButton(QWidget* frame, const char* name, const char* caption, double left)
{
    auto* button = MakeControl<QPushButton>(frame, name, caption);
    // Auto-default is off so that Enter still reaches the default Create Code button while an Add
    // button has focus.
    button->setAutoDefault(false);
    // All three Add buttons share one row and one size and differ only in their left edge.
    PlaceTwips(button, left, 360, 900, 375);
    return button;
}

} // namespace

dlgToolbar::dlgToolbar(ToolbarMakerServices services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      services(std::move(services))
{
    setObjectName("dlgToolbar");
    setWindowTitle("Toolbar Maker");
    setFixedSize(FormPixelsX(this, 8070), FormPixelsY(this, 2250));

    Label1.append(MakeControl<QLabel>(this, "Label1(0)", "Branch Labels:"));
    PlaceTwips(Label1[0], 3480, 1920, 1215, 255);
    Label1.append(MakeControl<QLabel>(this, "Label1(1)", "Button Image List:"));
    PlaceTwips(Label1[1], 120, 120, 2055, 255);
    picBar = MakeControl<PictureBox>(this, "picBar");
    PlaceTwips(picBar, 120, 360, 7815, 315);
    picBar->setToolTip("Button images appear here.");
    picBar->SetBackground(palette().color(QPalette::Button));
    picHide = MakeControl<PictureBox>(this, "picHide");
    picHide->hide();
    cboTips = MakeControl<QComboBox>(this, "cboTips");
    cboTips->hide();

    Frame2.append(MakeControl<QGroupBox>(this, "Frame2(0)", "Button Style"));
    PlaceTwips(Frame2[0], 120, 840, 1455, 1335);
    optFlat = Option(Frame2[0], "optFlat", "Flat", 360, 975, 375);
    optRaised = Option(Frame2[0], "optRaised", "Raised", 720, 975, 375);
    // Options reads these radio buttons at OK. The defaults give flat buttons and a thin border.
    optFlat->setChecked(true);
    Frame3 = MakeControl<QGroupBox>(this, "Frame3", "Toolbar Style");
    PlaceTwips(Frame3, 1680, 840, 1695, 1335);
    optThick = Option(Frame3, "optThick", "Thick Border", 240, 1335, 255);
    optBorder = Option(Frame3, "optBorder", "Thin Border", 600, 1335, 255);
    optNoborder = Option(Frame3, "optNoborder", "No Border", 960, 1335, 255);
    optBorder->setChecked(true);
    Frame1 = MakeControl<QGroupBox>(this, "Frame1", "Add Button:");
    PlaceTwips(Frame1, 3480, 840, 3135, 855);
    cmdStandard = AddButton(Frame1, "cmdStandard", "Standard", 120);
    cmdStandard->setToolTip("Add standard button image.");
    cmdAdd = AddButton(Frame1, "cmdAdd", "Custom", 1140);
    cmdAdd->setToolTip("Add button bitmap from disk.");
    cmdSep = AddButton(Frame1, "cmdSep", "Separator", 2160);
    cmdSep->setToolTip("Add button bitmap from disk.");

    cboBranch = MakeControl<QComboBox>(this, "cboBranch");
    PlaceTwips(cboBranch, 4680, 1800, 1935, 315);
    OKButton = MakeControl<QPushButton>(this, "OKButton", "Create Code");
    PlaceTwips(OKButton, 6720, 960, 1215, 495);
    OKButton->setDefault(true);
    OKButton->setToolTip("Create code for this toolbar.");
    CancelButton = MakeControl<QPushButton>(this, "CancelButton", "Cancel");
    PlaceTwips(CancelButton, 6720, 1680, 1215, 495);
    CancelButton->setAutoDefault(false);
    CancelButton->setToolTip("Cancel toolbar maker.");

    connect(cmdAdd, &QPushButton::clicked, this, &dlgToolbar::cmdAdd_Click);
    connect(cmdStandard, &QPushButton::clicked, this, &dlgToolbar::cmdStandard_Click);
    connect(cmdSep, &QPushButton::clicked, this, &dlgToolbar::cmdSep_Click);
    connect(OKButton, &QPushButton::clicked, this, &dlgToolbar::OKButton_Click);
    // Cancel goes through reject, which ends in the overridden done, so the entries are cleared on
    // this path too.
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Draws into square btnIndex before GetBranch counts the entry, so the square belongs to the entry
// being added. Example: the third entry needs width 48. A 32-wide strip is copied onto a new
// background-filled image 48 wide, and the picture is scaled into x 32 to 47.
void dlgToolbar::DrawImage(const QImage& picture)
{
    // The strip grows with the entries, so that every one keeps its picture.
    const int width = kSquare * (btnIndex + 1);
    // The strip only grows here; only done replaces it with an empty one.
    if (strip.width() < width) {
        QImage wider(width, kSquare, QImage::Format_RGB32);
        wider.fill(picBar->Background());
        QPainter(&wider).drawImage(0, 0, strip);
        strip = wider;
    }
    QPainter painter(&strip);
    // Pictures of any size are squeezed into 16 by 16, so they are scaled smoothly.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(kSquare * btnIndex, 0, kSquare, kSquare), picture);
    painter.end();
    picBar->SetPicture(strip);
}

void dlgToolbar::ShowLabel(const QString& label)
{
    cboBranch->addItem(label);
    // Selecting the last item makes the combo box show the newest label.
    cboBranch->setCurrentIndex(cboBranch->count() - 1);
}

void dlgToolbar::AddEntry(const QString& label, const QString& tip)
{
    // The 0 is replaced by cmdStandard_Click with the standard picture's index once this entry
    // exists.
    design.entries.append({label, tip, 0});
    cboTips->addItem(tip);
    cboTips->setCurrentIndex(cboTips->count() - 1);
    // The count rises last, so the defaults, label and square computed before it all use this
    // entry's own index k.
    ++btnIndex;
}

void dlgToolbar::GetBranch()
{
    const int k = btnIndex;
    // The default text counts from 1, so the first entry offers "branch1".
    const QString label = ToolbarBranchLabel(
        InputBox("Please type a branch label for this button.", QString("branch%1").arg(k + 1)), k);
    ShowLabel(label);
    const QString tip =
        ToolbarTooltip(InputBox("Please type a tooltip caption for this button.", QString("tooltip%1").arg(k + 1)), k);
    AddEntry(label, tip);
}

void dlgToolbar::AddSeparator()
{
    const int k = btnIndex;
    // Separator labels count from 0 without the +1. A separator as the first entry is
    // "[separator0]".
    const QString label = QString("[separator%1]").arg(k);
    ShowLabel(label);
    AddEntry(label, QString("separator%1 tooltip").arg(k));
}

void dlgToolbar::cmdAdd_Click()
{
    const QString path = ChosenFile(ShowOpenDialog(QString("Images (*.bmp)(*.ico)") + QChar(0) + "*.BMP;*.ICO" + QChar(0),
                                                   services.CurrentFolder(), true, false, "BMP"));
    // An empty path means the dialog was cancelled, and nothing changes.
    if (path.isEmpty())
        return;
    const QImage picture = ReadPicture(path);
    if (picture.isNull()) {
        MsgBox("The picture " + path + " could not be loaded.", vbCritical);
        return;
    }
    // Standard is disabled only after a picture has loaded, so a failed load leaves both kinds
    // open.
    cmdStandard->setEnabled(false);
    DrawImage(picture);
    GetBranch();
}

void dlgToolbar::cmdStandard_Click()
{
    dlgImage picker(this);
    picker.exec();
    // 0 is the picker's cancel, and nothing is added.
    if (dlgImage::StdImageIndex == 0)
        return;
    cmdAdd->setEnabled(false);
    DrawImage(StandardToolbarImage(dlgImage::StdImageIndex - 1));
    GetBranch();
    // Set after GetBranch because AddEntry creates the entry that last() returns. The stored index
    // is zero-based.
    design.entries.last().stdImage = dlgImage::StdImageIndex - 1;
}

void dlgToolbar::cmdSep_Click()
{
    // A separator draws nothing, so its square keeps the background once the strip grows past it.
    AddSeparator();
    MsgBox("Separator added.", vbInformation, "Okay");
}

void dlgToolbar::OKButton_Click()
{
    // Standard still being enabled means that no custom picture has been added.
    if (cmdStandard->isEnabled())
        WriteToolbarStandard();
    else
        WriteToolbarWindow();
}

ToolbarDesign dlgToolbar::Options() const
{
    // Copies the entries and adds the current style choices. Raised gives flat false, and neither
    // Thin nor Thick gives Border::None.
    ToolbarDesign d = design;
    d.flat = optFlat->isChecked();
    d.border = optBorder->isChecked()  ? ToolbarDesign::Border::Thin
               : optThick->isChecked() ? ToolbarDesign::Border::Thick
                                       : ToolbarDesign::Border::None;
    return d;
}

bool dlgToolbar::SavePic256(const QString& bName)
{
    if (RewriteAs256Colours(bName))
        return true;
    MsgBox("Error saving bitmap.", vbCritical);
    return false;
}

void dlgToolbar::WriteToolbarWindow()
{
    FileDialogRequest request = SaveFileRequest("Save Bitmap", "Bitmap (*.bmp)|*.bmp", services.CurrentFolder());
    request.defaultExt = "bmp";
    // Trimmed, so a name made only of spaces counts as no name.
    const QString bmpPath = RunFileDialog(request).trimmed();
    if (bmpPath.isEmpty()) {
        MsgBox("You must choose a name for the toolbar bitmap.", vbCritical);
        return;
    }
    // The strip holds a square for every entry; separators keep the background.
    QImage squares(kSquare * btnIndex, kSquare, QImage::Format_RGB32);
    squares.fill(picBar->Background());
    // Copies the strip onto exactly btnIndex squares. Example: with three entries and a separator
    // last, the 32-wide strip fills the first two squares and the third stays background.
    QPainter(&squares).drawImage(0, 0, strip);
    picHide->SetPicture(squares);
    // A program is made only for a strip on disk: one that was not saved would leave the program
    // an older file of that name or none, so the maker stays open with its entries. The strip
    // saved, a failed rewrite in 256 colours leaves it as saved, which the program loads as well.
    if (!SavePictureAsBitmap(bmpPath, squares)) {
        MsgBox("Error saving bitmap.", vbCritical);
        return;
    }
    SavePic256(bmpPath);
    const QString basPath = ToolbarProgramPath(bmpPath);
    const QString code = WriteToolbarWindowCode(Options(), bmpPath, QFileInfo(bmpPath).fileName());
    // The code is built before accept, because accept runs done, which empties the entries that
    // Options reads.
    accept();
    if (services.ShowCode)
        services.ShowCode(basPath, code);
    if (services.AddRecentFile)
        services.AddRecentFile(basPath);
}

void dlgToolbar::WriteToolbarStandard()
{
    const QString code = WriteToolbarStandardCode(Options());
    // Likewise, Options is read before accept clears the design.
    accept();
    if (services.ShowCode)
        services.ShowCode(QString(), code);
    if (services.AddRecentFile)
        services.AddRecentFile("untitled.bas");
}

void dlgToolbar::done(int result)
{
    // Resets the entries, labels, tips, strip and counter so the next showing starts empty. The
    // style choices are left as they were.
    design.entries.clear();
    cboBranch->clear();
    cboTips->clear();
    strip = QImage();
    picBar->SetPicture(strip);
    btnIndex = 0;
    QDialog::done(result);
}

} // namespace qm
