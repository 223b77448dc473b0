/*
 * Makes a sprite mask: an opened picture is shown stacked in a box twice its height, and the mask
 * is then built into that canvas column by column with MaskColumn, redrawing as it goes. Drawing
 * supplies the box's picture, or a blank white page when it holds none, to Save As, which writes
 * it as a bitmap. Batch opens a modal frmBatch, and closing this window first closes any frmBatch
 * children.
 */
#include "imaging/frmMask.h"
#include "imaging/PictureReader.h"
#include "imaging/ImageConstants.h"

#include "core/Controls.h"
#include "core/FileHelpers.h"
#include "core/Hourglass.h"
#include "core/Twips.h"
#include "imaging/PictureBox.h"
#include "imaging/SpriteMask.h"
#include "imaging/cDIBSection.h"
#include "imaging/frmBatch.h"
#include "platform/FileDialog.h"
#include "platform/MsgBox.h"

#include <QCloseEvent>
#include <QDir>
#include <QPushButton>

namespace qm {

namespace {


// Every button sits on one row 120 twips down and 375 high. Auto-default is off so that Enter
// triggers only the button made default.
QPushButton* Button(QWidget* parent, const char* name, const char* caption, double left, double width)
{
    auto* button = MakeControl<QPushButton>(parent, name, caption);
    button->setAutoDefault(false);
    PlaceTwips(button, left, 120, width, 375);
    return button;
}

} // namespace

frmMask::frmMask(std::function<QString()> currentFolder, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , currentFolder(std::move(currentFolder))
{
    setObjectName("frmMask");
    setWindowTitle("Make a Mask");
    // A fixed size given in twips and converted for the screen.
    setFixedSize(FormPixelsX(this, 6480), FormPixelsY(this, 6180));

    cmdOpen = Button(this, "cmdOpen", "Open...", 120, 1095);
    cmdOpen->setDefault(true);
    cmdBatch = Button(this, "cmdBatch", "Batch...", 1380, 1095);
    cmdSave = Button(this, "cmdSave", "Save As...", 2640, 1095);
    cmdHelp = Button(this, "cmdHelp", "Help", 3900, 1095);
    cmdExit = Button(this, "cmdExit", "Exit", 5160, 1215);

    picMask = MakeControl<PictureBox>(this, "picMask");
    PlaceTwips(picMask, 165, 600, 6150, 5415);
    picMask->setToolTip("Sprite and Mask will appear here.");
    picSprite = MakeControl<PictureBox>(this, "picSprite");
    picSprite->hide();

    connect(cmdOpen, &QPushButton::clicked, this, &frmMask::cmdOpen_Click);
    connect(cmdBatch, &QPushButton::clicked, this, &frmMask::cmdBatch_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmMask::cmdSave_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmMask::cmdHelp_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::close);
}

QImage frmMask::Drawing() const
{
    // A box with no picture yet gives a white image of the box's size, so Save As always has
    // something to write.
    if (!picMask->Picture().isNull())
        return picMask->Picture();
    QImage empty(picMask->size(), QImage::Format_RGB32);
    empty.fill(Qt::white);
    return empty;
}

bool frmMask::DoMask(const QString& sFile)
{
    // The previous result is cleared and shown cleared before the new file is read, so a failed
    // read leaves an empty box.
    picMask->SetPicture(QImage());
    picMask->Refresh();
    // The height given is half the width given, matching the doubled height of the stacked
    // picture.
    const QImage sprite = ReadPicture(sFile, QSize(kMaxSide, kMaxSide / 2));
    if (sprite.isNull()) {
        MsgBox("There was an error in the mask-making operation.", vbOKOnly);
        return false;
    }
    picSprite->resize(sprite.size());
    picSprite->SetPicture(sprite);
    // Twice the sprite's height: a 100-by-40 sprite makes a 100-by-80 box.
    picMask->resize(sprite.width(), 2 * sprite.height());
    picMask->SetPicture(StackedSprite(sprite));
    picMask->Refresh();
    setWindowTitle(sFile);
    {
        // The mask grows on the screen as it is made.
        const Hourglass wait;
        // Each column is masked straight into the box's canvas. The box redraws on columns 0, 10,
        // 20 and so on, and once more after the loop for the last columns.
        for (int x = 0; x < sprite.width(); ++x) {
            MaskColumn(picMask->Canvas(), x);
            if (x % 10 == 0)
                picMask->Refresh();
        }
    }
    picMask->Refresh();
    return true;
}

void frmMask::cmdOpen_Click()
{
    const QString path = ChosenFile(ShowOpenDialog(QString("Sprite Image (*.bmp)") + QChar(0) + "*.BMP" + QChar(0),
                                                   currentFolder(), true, false, "BMP"));
    // A cancelled dialog changes nothing.
    if (!path.isEmpty())
        DoMask(path);
}

void frmMask::cmdBatch_Click()
{
    frmBatch batch(this);
    batch.exec();
}

void frmMask::closeEvent(QCloseEvent* event)
{
    // Closes any batch dialog that is still a child before this window closes.
    for (frmBatch* batch : findChildren<frmBatch*>())
        batch->close();
    QDialog::closeEvent(event);
}

void frmMask::cmdSave_Click()
{
    FileDialogRequest request = SaveFileRequest("Save As", "Bitmap |*.bmp", currentFolder());
    request.defaultExt = "bmp";
    const QString path = RunFileDialog(request);
    // A cancelled dialog is reported as not saved.
    if (path.isEmpty()) {
        MsgBox("Sprite/mask was not saved.", vbCritical);
        return;
    }
    if (!SavePictureAsBitmap(path, Drawing())) {
        MsgBox("Error saving file!", vbCritical);
        return;
    }
    // The title shows the file last saved, as it shows the file last opened.
    setWindowTitle(path);
}

void frmMask::cmdHelp_Click()
{
    MsgBox("Open a sprite image bitmap.  A proper sprite is a figure surrounded by a black background.  The mask "
           "maker will automatically place a black and white mask of the image above the sprite, making a proper "
           "sprite for use with Razoraz EVOZE sprite functions.  If the resulting image looks correct, be sure to "
           "save it.  It will not be saved automatically.  Images that do not fit within the viewing area will "
           "still be masked properly.\r\n\r\n"
           "Click the *Batch* button to open a batch processing dialog.  It will allow you to process all bitmaps "
           "in a chosen directory to include masks.  Bitmap files will be overwritten with the masked versions.",
           vbInformation);
}

} // namespace qm
