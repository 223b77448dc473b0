/*
 * Designs a message box from a title, a message, one of six button sets and one of five icons.
 * Create fills empty fields with defaults, asks MessageBoxCode for the code and shows it with one
 * line per line break. Preview shows the box itself through MsgBox with the style from
 * MessageBoxStyle. Copy and Exit puts the shown code on the clipboard with CR LF line ends
 * restored, confirms, and closes. Selection numbers follow the order of MBButtonSets and MBIcons,
 * which also give captions, names and positions.
 */
#include "tools/frmMB.h"

#include "core/Controls.h"
#include "core/Twips.h"
#include "platform/MsgBox.h"
#include "tools/MBCode.h"

#include <QClipboard>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

namespace qm {

namespace {
// The picture of an icon button: the standard message-box icon, or for no icon a crossed-out circle.
QIcon IconPicture(const QStyle* style, int icon)
{
    // Indexed by icon number. Entry 0 is never read, because icon 0 takes the drawn picture below.
    static constexpr QStyle::StandardPixmap standard[] = {
        QStyle::SP_CustomBase, QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxQuestion,
        QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxCritical};
    // Icons 1 to 4 use the style's standard message-box pictures. The constructor passes only 0 to
    // 4.
    if (icon > 0)
        return style->standardIcon(standard[icon]);
    // A 32-pixel transparent square holding a 24-pixel circle inset by 4, crossed by a diagonal
    // from lower left to upper right.
    QPixmap none(32, 32);
    none.fill(Qt::transparent);
    QPainter painter(&none);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::darkGray, 3));
    painter.drawEllipse(4, 4, 24, 24);
    painter.drawLine(8, 24, 24, 8);
    return QIcon(none);
}

QPlainTextEdit* TextBox(QWidget* parent, const char* name, const char* tooltip)
{
    auto* box = MakeControl<QPlainTextEdit>(parent, name);
    box->setToolTip(tooltip);
    box->setTabChangesFocus(true);  // Tab goes on to the next control, as in every other box
    return box;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption, const char* tooltip, double top)
{
    auto* button = MakeControl<QPushButton>(parent, name, caption);
    button->setToolTip(tooltip);
    // Every button shares one left edge and one size; only its top differs. The callers stack them
    // 440 apart, from 3240 to 4560.
    PlaceTwips(button, 3600, top, 1335, 375);
    return button;
}
} // namespace

frmMB::frmMB(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName("frmMB");
    setWindowTitle("MessageBox Maker");
    setFixedSize(FormPixelsX(this, 6030), FormPixelsY(this, 5100));

    Label1 = MakeControl<QLabel>(this, "Label1", "Title:");
    PlaceTwips(Label1, 120, 0);
    txtTitle = MakeControl<QLineEdit>(this, "txtTitle");
    txtTitle->setToolTip("Titlebar Text");
    PlaceTwips(txtTitle, 120, 240, 2415, 375);

    Label2 = MakeControl<QLabel>(this, "Label2", "Message:");
    PlaceTwips(Label2, 120, 720);
    txtMessage = TextBox(this, "txtMessage", "Message Body");
    txtMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PlaceTwips(txtMessage, 120, 960, 2415, 1935);

    grpButtons = MakeControl<QGroupBox>(this, "grpButtons", "Buttons:");
    grpButtons->setToolTip("MessageBox Buttons");
    PlaceTwips(grpButtons, 2760, 0, 2175, 2895);
    // Radio buttons under one group box exclude each other, so exactly one button set stays
    // chosen.
    for (int i = 0; i < 6; ++i) {
        auto* option = MakeControl<QRadioButton>(grpButtons, QString("optOK(%1)").arg(i), MBButtonSets[i].caption);
        option->setToolTip(MBButtonSets[i].tooltip);
        PlaceTwips(option, 120, MBButtonSets[i].top, 1935, 375);
        optOK.append(option);
    }
    // Button set 0 is chosen at the start.
    optOK[0]->setChecked(true);

    grpIcon = MakeControl<QGroupBox>(this, "grpIcon", "Icon:");
    PlaceTwips(grpIcon, 5040, 0, 855, 4935);
    for (int i = 0; i < 5; ++i) {
        auto* option = MakeControl<QToolButton>(grpIcon, MBIcons[i].name);
        // Checkable, auto-exclusive tool buttons act like radio buttons within grpIcon while
        // showing pictures.
        option->setCheckable(true);
        option->setAutoExclusive(true);
        option->setIcon(IconPicture(style(), i));
        PlaceTwips(option, 120, MBIcons[i].top, 615, 615);
        // The picture takes three quarters of the placed button size, so it needs PlaceTwips to
        // run first.
        option->setIconSize(option->size() * 3 / 4);
        icons.append(option);
    }
    // The named icon members point to the same buttons as icons, in the same order.
    optNone = icons[0];
    optInfo = icons[1];
    optQuestion = icons[2];
    optExclaim = icons[3];
    optCritical = icons[4];
    optNone->setChecked(true);

    Label3 = MakeControl<QLabel>(this, "Label3", "Code will appear here:");
    PlaceTwips(Label3, 120, 3000);
    txtCode = TextBox(this, "txtCode", "Code for MessageBox");
    txtCode->setReadOnly(true);
    txtCode->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtCode->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtCode->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PlaceTwips(txtCode, 120, 3240, 3375, 1695);

    cmdCreate = Button(this, "cmdCreate", "Create", "Create MessageBox", 3240);
    cmdCreate->setDefault(true);  // Enter, where no other button has the focus
    cmdTest = Button(this, "cmdTest", "Preview", "See the message box!", 3680);
    cmdCopy = Button(this, "cmdCopy", "Copy and Exit", "Copy MessageBox Code to Clipboard", 4120);
    cmdCancel = Button(this, "cmdCancel", "Cancel", "Exit MessageBox Maker", 4560);

    connect(cmdCreate, &QPushButton::clicked, this, &frmMB::cmdCreate_Click);
    connect(cmdTest, &QPushButton::clicked, this, &frmMB::cmdTest_Click);
    connect(cmdCopy, &QPushButton::clicked, this, &frmMB::cmdCopy_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmMB::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // The title box takes the focus each time the dialog becomes active.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        txtTitle->setFocus();
}

int frmMB::SelectedIcon() const
{
    // Returns the first checked button, or 0 if none is checked. SelectedButtons works the same
    // way.
    for (int i = 0; i < icons.size(); ++i)
        if (icons[i]->isChecked())
            return i;
    return 0;
}

int frmMB::SelectedButtons() const
{
    for (int i = 0; i < optOK.size(); ++i)
        if (optOK[i]->isChecked())
            return i;
    return 0;
}

void frmMB::cmdCreate_Click()
{
    // The defaults are written back into the boxes, so they stay visible and a later Preview uses
    // them.
    if (txtTitle->text().isEmpty())
        txtTitle->setText("Information");
    if (txtMessage->toPlainText().isEmpty())
        txtMessage->setPlainText("Message text goes here!");
    // The box holds lines, not line ends: CR LF become its line breaks and come back on copying.
    QString code = MessageBoxCode(txtTitle->text(), txtMessage->toPlainText(), SelectedIcon(), SelectedButtons());
    txtCode->setPlainText(code.replace("\r\n", "\n"));
}

void frmMB::cmdTest_Click()
{
    // Preview uses the boxes as they stand. Without a Create first, an empty title or message is
    // shown empty.
    MsgBox(txtMessage->toPlainText(), MessageBoxStyle(SelectedIcon(), SelectedButtons()), txtTitle->text());
}

void frmMB::cmdCopy_Click()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    // Undoes the change made in cmdCreate_Click. Example: "a\nb" goes to the clipboard as
    // "a\r\nb".
    clipboard->setText(txtCode->toPlainText().replace('\n', "\r\n"));
    // The dialog is hidden before the confirmation box, so only the confirmation shows, and it
    // closes afterwards.
    hide();
    MsgBox("MessageBox code has been copied to the clipboard.  Please choose 'Paste' to paste it into your code.", vbOKOnly);
    close();
}

} // namespace qm
