/*
 * Lets the user step through the standard toolbar pictures with "<" and ">", showing the current
 * one in a 33-pixel picture box. The chosen number lives in the static StdImageIndex, which the
 * caller reads after exec. OK leaves the number as it is shown. Cancel, Esc and the close box set
 * it to 0, which callers take as no choice. ShowPicture wraps the number before drawing, so it
 * runs after every change.
 */
#include "imaging/dlgImage.h"

#include "core/Controls.h"
#include "core/Twips.h"
#include "imaging/PictureBox.h"
#include "imaging/StandardImages.h"

#include <QPushButton>

namespace qm {

dlgImage::dlgImage(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName("dlgImage");
    setWindowTitle("Standard Images");
    setFixedSize(FormPixelsX(this, 2265), FormPixelsY(this, 1260));

    picBox = MakeControl<PictureBox>(this, "picBox");
    picBox->move(FormPixelsX(this, 240), FormPixelsY(this, 120));
    picBox->resize(33, 33);
    picBox->SetBackground(palette().color(QPalette::Window));
    const char* arrows[2] = {"<", ">"};
    for (int i = 0; i < 2; ++i) {
        auto* button = MakeControl<QPushButton>(this, QString("cmdNext(%1)").arg(i), arrows[i]);
        button->setAutoDefault(false);
        PlaceTwips(button, i == 0 ? 240 : 480, 600, 255, 255);
        // The captured i lets one slot serve both buttons: 0 steps back and 1 steps forward.
        connect(button, &QPushButton::clicked, this, [this, i] { cmdNext_Click(i); });
        cmdNext.append(button);
    }
    OKButton = MakeControl<QPushButton>(this, "OKButton", "OK");
    PlaceTwips(OKButton, 1200, 120, 855, 375);
    OKButton->setDefault(true);
    CancelButton = MakeControl<QPushButton>(this, "CancelButton", "Cancel");
    CancelButton->setAutoDefault(false);
    PlaceTwips(CancelButton, 1200, 600, 855, 375);
    connect(OKButton, &QPushButton::clicked, this, &dlgImage::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &dlgImage::CancelButton_Click);
    // Shows the number kept from the last showing. A 0 left by a cancel wraps to
    // StandardImageCount, the last picture.
    ShowPicture();
}

void dlgImage::ShowPicture()
{
    // The number wraps round: above 15 is 1, below 1 is 15.
    if (StdImageIndex > StandardImageCount)
        StdImageIndex = 1;
    if (StdImageIndex < 1)
        StdImageIndex = StandardImageCount;
    // Picture numbers start at 1, but StandardToolbarImage takes a zero-based index, so number 1
    // draws image 0.
    picBox->SetPicture(StandardToolbarImage(StdImageIndex - 1));
}

void dlgImage::cmdNext_Click(int index)
{
    StdImageIndex += index == 0 ? -1 : 1;
    ShowPicture();
}

void dlgImage::OKButton_Click()
{
    accept();
}

void dlgImage::CancelButton_Click()
{
    StdImageIndex = 0;
    // Calls the base reject directly, because reject is overridden to come here and calling it
    // would loop.
    QDialog::reject();
}

void dlgImage::reject()
{
    CancelButton_Click();
}

} // namespace qm
