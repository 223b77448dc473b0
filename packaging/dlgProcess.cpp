/*
 * Builds the Please Wait box, laid out in twips, and ties its Cancel button to the canceled
 * signal. showEvent pushes the wait cursor and hideEvent pops it, each only for a show or hide the
 * program asks for, so the pushes and pops pair up. Esc (reject) and the close box (closeEvent)
 * both go through CancelButton_Click, and only while the Cancel button is visible.
 */
#include "packaging/dlgProcess.h"

#include "core/Controls.h"
#include "core/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

namespace qm {

dlgProcess::dlgProcess()
    : QDialog(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName("dlgProcess");
    setWindowTitle("Please Wait");
    setFixedSize(FormPixelsX(this, 6030), FormPixelsY(this, 1320));

    Label1 = MakeControl<QLabel>(this, "Label1", "Processing...");
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceTwips(Label1, 120, 120, 5775, 615);
    // In the strip between the text and the button, so neither gives up any of its room.
    ProgressBar = MakeControl<QProgressBar>(this, "ProgressBar");
    // With 1000 steps, a done of 0.4567 puts the bar at 456.
    ProgressBar->setRange(0, ProgressSteps);
    ProgressBar->setTextVisible(false);
    PlaceTwips(ProgressBar, 120, 750, 5775, 75);
    CancelButton = MakeControl<QPushButton>(this, "CancelButton", "Cancel");
    CancelButton->setAutoDefault(false);
    PlaceTwips(CancelButton, 2408, 840, 1215, 375);
    connect(CancelButton, &QPushButton::clicked, this, &dlgProcess::CancelButton_Click);
}

void dlgProcess::ShowProgress(double done)
{
    // Clamped first, so 1.3 shows a full bar of 1000 and -0.2 an empty one; int() truncates rather
    // than rounds.
    ProgressBar->setValue(int(std::clamp(done, 0.0, 1.0) * ProgressSteps));
}

void dlgProcess::CancelButton_Click()
{
    // The signal is emitted before the hide, so a listener sees the box still up and the cursor
    // not yet restored.
    emit canceled();
    hide();
}

void dlgProcess::reject()
{
    // Esc reaches here. With Cancel hidden, as it is while zipping, the box ignores Esc and the
    // close box.
    if (CancelButton->isVisible())
        CancelButton_Click();
}

void dlgProcess::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show, such as the window system restoring the box, pushes no second cursor
    // that no hide would pop.
    if (!event->spontaneous()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Shown, it is the active window, so that Esc reaches its Cancel at once.
        activateWindow();
    }
}

void dlgProcess::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous())
        QApplication::restoreOverrideCursor();
    QDialog::hideEvent(event);
}

void dlgProcess::closeEvent(QCloseEvent* event)
{
    // The close is always ignored; the box is only hidden, and only through reject when Cancel is
    // visible.
    event->ignore();
    reject();
}

} // namespace qm
