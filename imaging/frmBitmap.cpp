/*
 * A bitmap previewer. FolderLists ties the drive, folder and file lists together, and each chosen
 * file is read, fitted into Picture1 and described in Label1, with its path kept in previewPath.
 * "Add to LoadBmp List" collects chosen paths into loadBmpList up to LoadBmpLimit. "Create List &
 * Exit" turns those paths into LoadBmp code on the clipboard. Save As copies the previewed file,
 * optionally rewritten in 256 colours, and the DLL button writes two resource items through the
 * services when that callback is set.
 */
#include "imaging/frmBitmap.h"
#include "imaging/PictureReader.h"

#include "core/CaptionFit.h"
#include "core/Controls.h"
#include "core/FileHelpers.h"
#include "core/Twips.h"
#include "imaging/BitmapPreview.h"
#include "core/FolderLists.h"
#include "imaging/PictureBox.h"
#include "imaging/SavePic256.h"
#include "platform/FileDialog.h"
#include "platform/MsgBox.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <utility>

namespace qm {

namespace {

const QStringList kBitmaps = {"*.bmp"};
// The list shows bitmaps only until the DLL box is ticked, which adds jpg, wmf, emf and gif files.
const QStringList kPictures = {"*.bmp", "*.jpg", "*.wmf", "*.emf", "*.gif"};

QPushButton* Button(QWidget* parent, const char* name, const char* caption, double left, double top, double width,
                    double height, const char* tip)
{
    auto* button = MakeControl<QPushButton>(parent, name, caption);
    // No button here is auto-default, so Enter never triggers one just because it has focus.
    button->setAutoDefault(false);
    button->setToolTip(tip);
    PlaceTwips(button, left, top, width, height);
    return button;
}

QCheckBox* Check(QWidget* parent, const char* name, const char* caption, double top)
{
    auto* box = MakeControl<QCheckBox>(parent, name, caption);
    PlaceTwips(box, 2640, top, 3495, 255);
    return box;
}

} // namespace

frmBitmap::frmBitmap(BitmapPreviewerServices services, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      services(std::move(services))
{
    setObjectName("frmBitmap");
    setWindowTitle("Bitmap Preview");
    setFixedSize(FormPixelsX(this, 7140), FormPixelsY(this, 5910));

    Drive1 = MakeControl<QComboBox>(this, "Drive1");
    PlaceTwips(Drive1, 120, 120, 2415, 315);
    Dir1 = MakeControl<QListWidget>(this, "Dir1");
    PlaceTwips(Dir1, 120, 600, 2415, 1665);
    File1 = MakeControl<QListWidget>(this, "File1");
    PlaceTwips(File1, 120, 2520, 2415, 3210);

    cmdJpg = Button(this, "cmdJpg", "Save Image DLL to Disk", 2640, 120, 1215, 855, "Save current bitmap.");
    WrapButtonCaption(cmdJpg);
    // The button is usable only when the callback is supplied. cmdJpg_Click checks the callback
    // again.
    cmdJpg->setEnabled(bool(this->services.SaveResItemToDisk));
    // In a Qt caption "&&" shows a single ampersand; a lone "&" would mark a mnemonic.
    cmdCreate = Button(this, "cmdCreate", "Create List && Exit", 3960, 120, 1695, 375, "Save current bitmap.");
    cmdAdd = Button(this, "cmdAdd", "Add to LoadBmp List", 3960, 600, 1695, 375, "Save current bitmap.");
    cmdExit = Button(this, "cmdExit", "Exit", 5760, 120, 1095, 375, "Close bitmap preview.");
    cmdCopy = Button(this, "cmdCopy", "Save As...", 5760, 600, 1095, 375, "Save current bitmap.");
    chk256 = Check(this, "chk256", "Convert to 256-color when saving.", 1080);
    chkDLL = Check(this, "chkDLL", "Use image-loading DLL.", 1440);
    chkPath = Check(this, "chkPath", "Include path information in Loadbmp list.", 1800);
    lblName = MakeControl<QLabel>(this, "lblName", "Bitmap Name");
    PlaceTwips(lblName, 2640, 2160, 1455, 255);
    WidenToFit(lblName);
    Label1 = MakeControl<QLabel>(this, "Label1", "Dimensions:");
    PlaceTwips(Label1, 2640, 2520, 4335, 255);
    Picture1 = MakeControl<PictureBox>(this, "Picture1");
    PlaceTwips(Picture1, 2640, 2880, 4335, 2850);
    Picture1->SetBackground(palette().color(QPalette::Window));
    Picture2 = MakeControl<PictureBox>(this, "Picture2");
    // The hidden Picture2 holds each picture at full size.
    Picture2->hide();

    lists = new FolderLists(Drive1, Dir1, File1, kBitmaps, this->services.CurrentFolder(), this);
    connect(lists, &FolderLists::FolderChanged, this, &frmBitmap::FolderShown);
    // Another drive clears the view and gives the file list the focus, even one that cannot be read.
    connect(lists, &FolderLists::OpenRefused, this, [this](bool byDrive) {
        if (byDrive) {
            ClearView();
            File1->setFocus();
        }
    });
    connect(File1, &QListWidget::currentRowChanged, this, &frmBitmap::File1_Click);
    connect(chkDLL, &QCheckBox::clicked, this, &frmBitmap::chkDLL_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmBitmap::cmdAdd_Click);
    connect(cmdCreate, &QPushButton::clicked, this, &frmBitmap::cmdCreate_Click);
    connect(cmdCopy, &QPushButton::clicked, this, &frmBitmap::cmdCopy_Click);
    connect(cmdJpg, &QPushButton::clicked, this, &frmBitmap::cmdJpg_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::close);

    // Form_Load
    ViewWidth = Picture1->width();
    // The view size is taken once, and every preview is drawn at this size.
    ViewHeight = Picture1->height();
    // Selecting the first file previews it through File1_Click, which is connected to
    // currentRowChanged.
    FolderShown();
}

void frmBitmap::ClearView()
{
    Picture1->SetPicture(QImage());
}

void frmBitmap::FolderShown()
{
    ClearView();
    File1->setFocus();
    if (File1->count() > 0)
        File1->setCurrentRow(0);
}

void frmBitmap::File1_Click()
{
    ClearView();
    // The row is -1 when the list is empty or has no selection, and the view stays blank.
    if (File1->currentRow() < 0)
        return;
    lblName->setText(File1->currentItem()->text());
    WidenToFit(lblName);
    ShowBitmap();
}

void frmBitmap::ShowBitmap()
{
    // previewPath is set before reading, so Save As copies the chosen file even when it cannot be
    // previewed.
    previewPath = lists->FilePath(File1->currentRow());
    const QImage picture = ReadPicture(previewPath);
    ClearView();
    if (picture.isNull())
        return;
    Picture2->resize(picture.size());
    Picture2->SetPicture(picture);
    // Smoothing is used only when the picture was scaled, so a picture shown at its own size keeps
    // its exact pixels.
    const PreviewFit fit = FitPicture(picture.width(), picture.height(), ViewWidth, ViewHeight);
    Label1->setText(PreviewSizeLine(picture.width(), picture.height(), fit.scaled));
    QImage view(ViewWidth, ViewHeight, QImage::Format_ARGB32_Premultiplied);
    // Filling with the box's background makes the margins around a fitted picture match the empty
    // view.
    view.fill(Picture1->Background());
    QPainter painter(&view);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, fit.scaled);
    painter.drawImage(QRect(fit.x, fit.y, fit.width, fit.height), picture);
    painter.end();
    Picture1->SetPicture(view);
    if (services.SetStatusText)
        services.SetStatusText(QFileInfo(previewPath).fileName().toLower());
}

void frmBitmap::chkDLL_Click()
{
    lists->SetPatterns(chkDLL->isChecked() ? kPictures : kBitmaps);
}

void frmBitmap::cmdAdd_Click()
{
    // The limit is checked before adding, so the list never holds more than LoadBmpLimit paths. No
    // check is made for repeats, so the same file can be added twice.
    if (loadBmpList.size() >= LoadBmpLimit) {
        MsgBox(QString("The bmplist is limited to %1 bitmaps").arg(LoadBmpLimit), vbCritical);
        return;
    }
    // Without a chosen file there is nothing to add.
    if (File1->currentRow() < 0)
        return;
    loadBmpList << lists->FilePath(File1->currentRow());
    // Moves to the next file so that repeated clicks add files in order. At the last file the
    // selection stays where it is.
    if (File1->currentRow() < File1->count() - 1)
        File1->setCurrentRow(File1->currentRow() + 1);
    File1->setFocus();
}

void frmBitmap::cmdCreate_Click()
{
    if (loadBmpList.isEmpty()) {
        // No closes the previewer; Yes leaves it open for adding.
        if (MsgBox("No bitmaps are selected. Do you want to add bitmaps?", vbYesNo + vbCritical, "Error!") == vbNo)
            close();
        return;
    }
    QVector<LoadBmpEntry> entries;
    for (const QString& path : loadBmpList) {
        // A file that has gone since it was added keeps the path it was added with.
        const QString shortPath = GetShortPath(path);
        // Each entry pairs the path to write with the bare file name.
        entries.append({shortPath == "error" ? path : shortPath, QFileInfo(path).fileName()});
    }
    // The two boxes are read at the moment the list is created.
    QGuiApplication::clipboard()->setText(LoadBmpCode(entries, chkDLL->isChecked(), chkPath->isChecked()));
    close();
    MsgBox("Bitmap list has been copied to the clipboard.  Please paste it into your program.", vbInformation);
}

void frmBitmap::cmdCopy_Click()
{
    if (previewPath.isEmpty()) {
        MsgBox("No bitmap to save!", vbExclamation);
        return;
    }
    FileDialogRequest request = SaveFileRequest("Save As...", "Image Files |*.bmp;*.jpg;*.gif;*.emf;*.wmf;");
    const QString target = RunFileDialog(request);
    // An empty target, as from a cancelled dialog, is reported as a failed save.
    if (target.isEmpty()) {
        MsgBox("Error saving file!", vbCritical);
        return;
    }
    // The copy and the conversion report their own failures, after which nothing is said saved.
    if (const FileResult<> copied = CopyAFile(previewPath, target); !copied) {
        MsgBox(copied.error(), vbInformation, "Error");
        return;
    }
    // The conversion rewrites the copy, never the previewed file.
    if (chk256->isChecked()) {
        if (!RewriteAs256Colours(target)) {
            MsgBox("Error saving bitmap.", vbCritical);
            return;
        }
        MsgBox("Image has been saved in Windows default 256-color format as " + target, vbOKOnly);
        return;
    }
    MsgBox("Image has been saved as " + target, vbOKOnly);
}

void frmBitmap::cmdJpg_Click()
{
    const QString folder = BrowseForFolder();
    if (folder.isEmpty() || !services.SaveResItemToDisk)
        return;
    // The library's path is kept for the closing message.
    const QString library = QDir(folder).filePath("jpeg.dll");
    // A file that cannot be written is reported and the other is written all the same; the closing
    // report follows only when both were.
    bool written = true;
    for (const auto& [id, path] : {std::pair{104, library}, std::pair{103, QDir(folder).filePath("jpeg.bas")}})
        if (const FileResult<> saved = services.SaveResItemToDisk(id, "CUSTOM", path); !saved) {
            MsgBox(saved.error(), vbCritical);
            written = false;
        }
    if (written)
        MsgBox("Image DLL saved as " + library, vbOKOnly);
}

} // namespace qm
