/*
 * Shows a fixed-size tool window with the bitmap-selection instructions, a "don't show again" box
 * and an OK button. However the window is closed, done copies the box's state into the
 * program-wide NoBmpInstructions flag.
 */
#include "imaging/dlgBmp.h"

#include "core/Controls.h"
#include "core/Twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace qm {

dlgBmp::dlgBmp(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName("dlgBmp");
    setWindowTitle("Bitmap Instructions");
    setFixedSize(FormPixelsX(this, 5055), FormPixelsY(this, 1980));
    IgnoreEscape(this);  // no cancel button

    lblBmp = MakeControl<QLabel>(this, "lblBmp",
                                 "Click and drag with mouse to select bitmap area to make into icon.  Right click on "
                                 "large picture when the correct area is selected.");
    lblBmp->setWordWrap(true);
    PlaceTwips(lblBmp, 120, 120, 4815, 735);
    chkAgain = MakeControl<QCheckBox>(this, "chkAgain", "Don't show this message again.");
    PlaceTwips(chkAgain, 120, 1020, 3300, 255);
    OKButton = MakeControl<QPushButton>(this, "OKButton", "OK");
    // OK is the default button, so Enter closes the box as well.
    OKButton->setDefault(true);
    PlaceTwips(OKButton, 3720, 1380, 1215, 375);
    connect(OKButton, &QPushButton::clicked, this, &dlgBmp::OKButton_Click);
}

void dlgBmp::OKButton_Click()
{
    accept();
}

void dlgBmp::done(int result)
{
    // The box is read here and not in OKButton_Click so that the close box also records the
    // choice. An unchecked box sets the flag back to false.
    NoBmpInstructions = chkAgain->isChecked();
    QDialog::done(result);
}

} // namespace qm
