/*
 * The tip-of-the-day dialog. The constructor builds a white panel holding a bold heading and a
 * word-wrapped tip label, OK and Next Tip buttons, and a start-up check box, then loads the tips.
 * LoadTips picks a random 1-based index and calls NextTip, which steps forward with wrap-around,
 * so the first tip shown is the one after the random pick; DisplayCurrentTip shows tips[currentTip
 * - 1]. The check box state goes into ShowTips and the stored setting at construction, on each
 * click and once more at unload. Form_Unload runs once, from done or from the destructor, guarded
 * by unloaded.
 */
#include "core/frmTip.h"

#include "core/Controls.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "core/Tips.h"
#include "core/Twips.h"
#include "core/ToolWindows.h"
#include "platform/SettingsStore.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStyle>

namespace qm {

frmTip::frmTip(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("frmTip");
    setWindowTitle("Tip of the Day");
    setWindowIcon(QApplication::windowIcon());
    setFixedSize(FormPixelsX(this, 5415), FormPixelsY(this, 3285));

    Picture1 = MakeControl<QLabel>(this, "Picture1");
    Picture1->setAutoFillBackground(true);
    QPalette white = Picture1->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    Picture1->setPalette(white);
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Picture1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    PlaceTwips(Picture1, 120, 120, 3735, 2715);

    Label1 = MakeControl<QLabel>(Picture1, "Label1", "Did you know...");
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    PlaceTwips(Label1, 540, 180, 2655, 255);

    lblTipText = MakeControl<QLabel>(Picture1, "lblTipText");
    lblTipText->setWordWrap(true);
    lblTipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceTwips(lblTipText, 180, 840, 3255, 1635);

    cmdOK = MakeControl<QPushButton>(this, "cmdOK", "OK");
    cmdOK->setDefault(true);
    PlaceTwips(cmdOK, 4080, 120, 1215, 375);

    cmdNextTip = MakeControl<QPushButton>(this, "cmdNextTip", "&Next Tip");
    PlaceTwips(cmdNextTip, 4080, 600, 1215, 375);

    chkLoadTipsAtStartup = MakeControl<QCheckBox>(this, "chkLoadTipsAtStartup", "&Show Tips at Startup");
    PlaceTwips(chkLoadTipsAtStartup, 120, 2940, 2055, 315);
    WidenToFit(chkLoadTipsAtStartup);

    connect(cmdOK, &QPushButton::clicked, this, &frmTip::cmdOK_Click);
    connect(cmdNextTip, &QPushButton::clicked, this, &frmTip::NextTip);
    connect(chkLoadTipsAtStartup, &QCheckBox::clicked, this, &frmTip::chkLoadTipsAtStartup_Click);

    // Opening the window turns the tips on again until the user clears the box.
    chkLoadTipsAtStartup->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand to put the checked state
    // into ShowTips and the stored setting.
    chkLoadTipsAtStartup_Click();
    LoadTips();
}

frmTip::~frmTip()
{
    // Covers a dialog deleted without passing through done; when done already ran, the unloaded
    // guard makes this a no-op.
    Form_Unload();
}

void frmTip::LoadTips()
{
    tips = TipTexts();
    // The generator is seeded by the system; every start is equally likely.
    const double r = QRandomGenerator::global()->generateDouble();
    // generateDouble is in [0, 1), so the pick is 1 to tips.size(). With 5 tips, r = 0.9 gives
    // int(4.5) + 1 = 5, and NextTip then wraps it to 1. With no tips the pick is 1, NextTip wraps
    // it to 1 again, and nothing is shown.
    currentTip = int(r * tips.size()) + 1;
    NextTip();
}

void frmTip::NextTip()
{
    ++currentTip;
    // Wrapping to 1 keeps currentTip in 1..size whenever the list is not empty.
    if (currentTip > tips.size())
        currentTip = 1;
    DisplayCurrentTip();
}

void frmTip::DisplayCurrentTip()
{
    // With an empty list the label keeps whatever text it had, empty on a new dialog.
    if (!tips.isEmpty())
        lblTipText->setText(tips[currentTip - 1]);
}

void frmTip::chkLoadTipsAtStartup_Click()
{
    ShowTips = chkLoadTipsAtStartup->isChecked();
    const QString stored = BooleanText(ShowTips);
    // An unchanged value is neither written nor flushed; GetSetting's empty default never equals
    // the stored text, so a missing key is always written.
    if (GetSetting(AppTitle, SettingsSection, "ShowTips", QString()) == stored)
        return;
    SaveSetting(AppTitle, SettingsSection, "ShowTips", stored);
    // This key alone: the other settings are written when the program saves them. What is not
    // written now goes with the next flush.
    static_cast<void>(FlushSettings(AppTitle, SettingsSection, {QStringLiteral("ShowTips")}));
}

void frmTip::cmdOK_Click()
{
    accept();
}

// Enter, Esc, OK and the main window's shutdown all end here.
void frmTip::done(int result)
{
    // The state is saved before QDialog::done closes the dialog.
    Form_Unload();
    QDialog::done(result);
}

void frmTip::Form_Unload()
{
    // done and the destructor both call this; the flag keeps it to one save.
    if (unloaded)
        return;
    unloaded = true;
    chkLoadTipsAtStartup_Click();
}

void ShowTip(bool modal, QWidget* owner)
{
    // The pointer lives across calls; QPointer becomes null once the window is destroyed.
    static QPointer<frmTip> open;
    ShowToolWindow(open, owner, modal);
}

void ShowTipAtLoad(QWidget* owner)
{
    if (ShowTips)
        ShowTip(true, owner);
}

} // namespace qm
