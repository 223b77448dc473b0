/*
 * Lets the user pick a folder through FolderLists, then masks every bitmap listed in File1 through
 * the owning frmMask. For each file it runs DoMask, then writes maker->Drawing() over the same
 * file. The loop runs inside OKButton_Click and pumps events after each file, so Cancel, Esc or
 * the close box can set CancelBatch. The running flag tells those handlers whether to stop the
 * loop or close the window. A failed write ends the batch with the dialog still open.
 */
#include "imaging/frmBatch.h"

#include "core/Controls.h"
#include "core/Twips.h"
#include "core/FolderLists.h"
#include "imaging/cDIBSection.h"
#include "imaging/frmMask.h"
#include "platform/MsgBox.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace qm {

frmBatch::frmBatch(frmMask* maker)
    : QDialog(maker, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      maker(maker)
{
    setObjectName("frmBatch");
    setWindowTitle("Batch Sprite Masker");
    setFixedSize(FormPixelsX(this, 4710), FormPixelsY(this, 4935));

    Label1 = MakeControl<QLabel>(this, "Label1", "Drives:");
    PlaceTwips(Label1, 120, 0, 2775, 375);
    Drive1 = MakeControl<QComboBox>(this, "Drive1");
    PlaceTwips(Drive1, 120, 240, 2775, 315);
    Label2 = MakeControl<QLabel>(this, "Label2", "Directories:");
    PlaceTwips(Label2, 240, 600, 2775, 495);
    Dir1 = MakeControl<QListWidget>(this, "Dir1");
    PlaceTwips(Dir1, 120, 840, 2775, 1665);
    Label4 = MakeControl<QLabel>(this, "Label4", "Bitmaps:");
    PlaceTwips(Label4, 240, 2520, 1455, 375);
    File1 = MakeControl<QListWidget>(this, "File1");
    PlaceTwips(File1, 120, 2760, 2775, 2040);
    // File1 only shows which bitmaps the batch will process; it is not used for choosing.
    File1->setEnabled(false);
    OKButton = MakeControl<QPushButton>(this, "OKButton", "OK");
    PlaceTwips(OKButton, 3120, 240, 1215, 375);
    OKButton->setDefault(true);
    CancelButton = MakeControl<QPushButton>(this, "CancelButton", "Cancel");
    PlaceTwips(CancelButton, 3120, 840, 1215, 375);
    CancelButton->setAutoDefault(false);
    Label3 = MakeControl<QLabel>(this, "Label3",
                                 "Choose a Directory.\r\n\r\nAll Bitmaps in the Directory will receive masks.\r\n\r\n"
                                 "The bitmap files will be overwritten with the masked versions.");
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceTwips(Label3, 3120, 1800, 1335, 2775);

    // The lists start in the mask maker's current folder and show only *.bmp files.
    lists = new FolderLists(Drive1, Dir1, File1, {"*.bmp"}, maker->CurrentFolder(), this);
    // byDrive tells a refused drive change from a refused folder change, so the message names the
    // right one.
    connect(lists, &FolderLists::OpenRefused, this, [](bool byDrive) {
        MsgBox(byDrive ? "There has been an error changing drives." : "There has been an error changing directories.",
               vbCritical);
    });
    connect(OKButton, &QPushButton::clicked, this, &frmBatch::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &frmBatch::CancelButton_Click);
}

void frmBatch::OKButton_Click()
{
    const QString folder = QDir::toNativeSeparators(lists->Path());
    const int n = File1->count();
    if (n == 0) {
        MsgBox("There are no bitmaps in " + folder + "!  Please choose another directory.", vbCritical);
        return;
    }
    // Declining the confirmation leaves the dialog as it was, with nothing masked.
    if (MsgBox("All bitmap files in this directory will receive masks and the files will be overwritten.  After the "
               "masking has begun, press ESCAPE or the Cancel button to abort the operation.  Continue?",
               vbOKCancel + vbCritical) == vbCancel)
        return;

    running = true;
    // OK is disabled so that a second batch cannot start from within the event pumping below.
    OKButton->setEnabled(false);
    int masked = 0;
    // i counts from 1 for the progress text, "number 1 of n", while FilePath takes a zero-based
    // index.
    for (int i = 1; i <= n; ++i) {
        const QString path = lists->FilePath(i - 1);
        Label3->setText(QString("Click CANCEL to abort.  Processing bitmap number  %1 of  %2 bitmaps in \r\n\r\n").arg(i).arg(n) +
                        folder);
        // A file that cannot be masked is reported and left as it was; one that cannot be written
        // over ends the batch, leaving the dialog open.
        if (maker->DoMask(path)) {
            if (!SavePictureAsBitmap(path, maker->Drawing(), FileSync::Later)) {
                // Clearing running and enabling OK again lets the user pick another folder or
                // close the window normally.
                running = false;
                OKButton->setEnabled(true);
                MsgBox("There has been an error in the batch sprite masking process.", vbCritical);
                return;
            }
            ++masked;
        }
        // Lets queued clicks run. During the batch a Cancel click only sets CancelBatch, which is
        // checked just after.
        QCoreApplication::processEvents();
        if (CancelBatch)
            break;
    }
    // running is cleared before the messages, so Cancel and the close box behave normally from
    // here.
    running = false;
    // After a file that could not be masked, whose failure was told as it happened, the batch
    // ends without claiming that every bitmap now has its mask.
    if (CancelBatch)
        MsgBox("Operation cancelled.  Some bitmaps in this directory may not have received masks.", vbCritical);
    else if (masked == n)
        MsgBox("All bitmaps in " + folder + " now include masks.", vbOKOnly);
    // The window closes after a full run and also after a cancelled one.
    accept();
}

void frmBatch::CancelButton_Click()
{
    CancelBatch = true;
    // During a batch the loop ends after the file in hand and closes the window itself.
    if (!running)
        QDialog::reject();
}

void frmBatch::reject()
{
    CancelButton_Click();
}

// A close during a batch only asks the loop to stop. The window closes itself through accept when
// the loop ends.
void frmBatch::closeEvent(QCloseEvent* event)
{
    if (running) {
        CancelBatch = true;
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace qm
