/*
 * Runs the AVI maker dialog. Adding a bitmap reads it; the first one accepted after a clear fixes
 * the list's format, and later bitmaps are listed only if they match it, each shown in the
 * preview. Writing asks for a target name, reads the first listed bitmap again to open the writer,
 * gets a compressor through the replaceable chooseCompressor, then writes every listed bitmap as a
 * frame and finishes the file. Clearing the list also forgets the format, so the next bitmap added
 * may have any size or depth.
 */
#include "media/frmAVI.h"

#include "core/Controls.h"
#include "core/Twips.h"
#include "platform/MsgBox.h"
#include "tools/cDIB.h"
#include "tools/cFileDlg.h"

#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>

namespace qm {

namespace {

// The default chooseCompressor: a non-editable choice that starts on the first name. Cancel gives
// no compressor, and any answer other than the second name counts as uncompressed.
std::optional<AviCompressor> AskCompressor(QWidget* owner)
{
    const QStringList names = {"Full Frames (Uncompressed)", "Motion JPEG"};
    bool ok = false;
    const QString chosen = QInputDialog::getItem(owner, "Video Compression", "Compressor:", names, 0, false, &ok);
    if (!ok)
        return std::nullopt;
    return chosen == names[1] ? AviCompressor::MotionJpeg : AviCompressor::Uncompressed;
}

} // namespace

frmAVI::frmAVI(QWidget* parent)
    : QDialog(parent)
    , chooseCompressor(AskCompressor)
{
    setObjectName("frmAVI");
    setWindowTitle("AVI Maker");
    setFixedSize(FormPixelsX(this, 4515), FormPixelsY(this, 4260));

    lstDIBList = MakeControl<QListWidget>(this, "lstDIBList");
    PlaceTwips(lstDIBList, 60, 135, 4395, 1425);
    imgPreview = MakeControl<QLabel>(this, "imgPreview");
    imgPreview->setFrameShape(QFrame::Box);
    imgPreview->setScaledContents(true);
    PlaceTwips(imgPreview, 60, 1680, 2115, 2115);
    lblStatus = MakeControl<QLabel>(this, "lblStatus", "AVI Status");
    PlaceTwips(lblStatus, 60, 3960, 2115, 195);
    cmdFileOpen = MakeControl<QPushButton>(this, "cmdFileOpen", "Add BMP file to list...");
    PlaceTwips(cmdFileOpen, 2400, 1680, 2025, 360);
    cmdClearList = MakeControl<QPushButton>(this, "cmdClearList", "Clear file list");
    PlaceTwips(cmdClearList, 2400, 2160, 2025, 360);
    lblFrameRate = MakeControl<QLabel>(this, "lblFrameRate", "Frames Per Second:");
    PlaceTwips(lblFrameRate, 2640, 2760);
    lblfps = MakeControl<QLabel>(this, "lblfps", "(1 - 30)");
    PlaceTwips(lblfps, 2760, 3000);
    txtFPS = MakeControl<QLineEdit>(this, "txtFPS", "6");
    PlaceTwips(txtFPS, 3480, 3000, 465, 285);
    cmdWriteAVI = MakeControl<QPushButton>(this, "cmdWriteAVI", "Write AVI...");
    PlaceTwips(cmdWriteAVI, 2400, 3360, 2025, 360);
    cmdCancel = MakeControl<QPushButton>(this, "cmdCancel", "Exit");
    PlaceTwips(cmdCancel, 2400, 3840, 2025, 360);
    // Enter adds a file.
    cmdFileOpen->setDefault(true);

    connect(cmdFileOpen, &QPushButton::clicked, this, [this] { cmdFileOpen_Click(); });
    connect(cmdClearList, &QPushButton::clicked, this, [this] { cmdClearList_Click(); });
    connect(cmdWriteAVI, &QPushButton::clicked, this, [this] { cmdWriteAVI_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // Starts in the empty state: no format is fixed, and Clear and Write stay disabled until a
    // bitmap has been read.
    cmdClearList_Click();
}

frmAVI::~frmAVI() = default;

void frmAVI::cmdClearList_Click()
{
    lstDIBList->clear();
    imgPreview->clear();
    // Forgetting the format lets the next bitmap added set it anew.
    m_format.reset();
    cmdClearList->setEnabled(false);
    cmdWriteAVI->setEnabled(false);
}

// The bitmap already read, stretched to the box here, so the box has nothing left to scale.
void frmAVI::ShowPreview(const cDIB& dib)
{
    imgPreview->setPixmap(QPixmap::fromImage(DIBPreview(dib, imgPreview->contentsRect().size())));
    imgPreview->repaint();
}

void frmAVI::cmdFileOpen_Click()
{
    cFileDlg dialog;
    dialog.setDlgTitle("Choose BMP file to add to video stream");
    dialog.setFilter("BMP Files|*.bmp:DIB Files|*.dib");
    // LastFolder is static, so every maker opened later in the run starts where the last add
    // dialog ended.
    if (!LastFolder.isEmpty())
        dialog.setInitDirectory(LastFolder);
    QString fileName, fileTitle;
    if (dialog.VBGetOpenFileName(fileName, fileTitle)) {
        cDIB dib;
        if (dib.CreateFromFile(fileName)) {
            // The first bitmap read after a clear fixes the format; it then matches itself and is
            // listed.
            if (!m_format)
                m_format = FormatOf(dib);
            if (FormatOf(dib) == *m_format) {
                ShowPreview(dib);
                lstDIBList->addItem(fileName);
            } else {
                MsgBox("Chosen bitmap file is a different format!", vbInformation);
            }
            // These lines run for any bitmap that could be read, a rejected one included; Write
            // still returns at once while the list is empty.
            cmdClearList->setEnabled(true);
            cmdWriteAVI->setEnabled(true);
        }
    }
    // Kept whether or not a file was chosen or read.
    LastFolder = dialog.InitDirectory();
}

void frmAVI::cmdWriteAVI_Click()
{
    // With nothing listed, no save name is asked for.
    if (lstDIBList->count() == 0)
        return;
    cFileDlg dialog;
    dialog.setDefaultExt("avi");
    dialog.setDlgTitle("Choose a filename to save AVI to...");
    dialog.setFilter("AVI Files|*.avi");
    dialog.setOwnerHwnd(qint64(winId()));
    // fileName goes in as the suggested name and comes back as the chosen one.
    QString fileName = QStringLiteral("MyAVI.avi"), fileTitle;
    if (!dialog.VBGetSaveFileName(fileName, fileTitle))
        return;

    lstDIBList->setCurrentRow(0);
    cDIB dib;
    // The first bitmap is read from its file again rather than taken from the preview. It opens
    // the writer and is also the frame that WriteFrames writes first without rereading.
    if (!dib.CreateFromFile(lstDIBList->item(0)->text())) {
        MsgBox("Could not load first bitmap file in list!", vbExclamation);
        return;
    }
    const int fps = AviFrameRate(txtFPS->text());
    // With no chooser set, frames are written uncompressed without asking. A cancelled choice
    // writes nothing, even though the target name was already chosen.
    const std::optional<AviCompressor> compressor = chooseCompressor ? chooseCompressor(this) : AviCompressor::Uncompressed;
    if (!compressor)
        return;

    AviWriter writer;
    // Each step runs only if the one before it succeeded, so the first failure stops the rest and
    // any cause gets the same message.
    FileResult<> written = writer.Open(fileName, dib, fps, *compressor);
    if (written)
        written = WriteFrames(writer, dib);
    if (written)
        written = writer.Finish();
    if (!written) {
        MsgBox("There was an error writing the file.", vbInformation);
        return;
    }
    lblStatus->setText("Finished!");
}

// Every listed bitmap in order, each selected and shown while it is written; `dib` holds the first
// one already. A bitmap that can no longer be read (its reader has said why), or no longer fits
// the film, ends the film unwritten.
FileResult<> frmAVI::WriteFrames(AviWriter& writer, cDIB& dib)
{
    // Row 0 uses `dib` as the caller loaded it. Every later row reads its file into the same
    // object, replacing the previous frame.
    for (int i = 0; i < lstDIBList->count(); ++i) {
        lstDIBList->setCurrentRow(i);
        const QString path = lstDIBList->item(i)->text();
        if (i > 0 && !dib.CreateFromFile(path))
            return FileFailure{path};
        if (const FileResult<> written = writer.WriteFrame(dib); !written)
            return written;
        ShowPreview(dib);
        // The count is zero-based: three bitmaps report frames 0, 1 and 2.
        lblStatus->setText(QStringLiteral("Frame number %1 saved").arg(i));
        // The loop never returns to the event loop, so each status and preview is painted at once
        // or not until writing ends.
        lblStatus->repaint();
    }
    return {};
}

void frmAVI::cmdCancel_Click()
{
    close();
}

} // namespace qm
