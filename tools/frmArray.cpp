/*
 * Collects an array name, its items and a string or numeric type, then puts the generated code on
 * the clipboard. Each press of cmdAdd appends the item box's text to itemString behind a "|".
 * OKButton_Click defaults an empty name, passes the name through FixArrayName and the items
 * through ArrayItems, asks before going on with no items, and hands both to ArrayCode. Cancel
 * rejects without touching the clipboard.
 */
#include "tools/frmArray.h"

#include "core/Controls.h"
#include "core/Twips.h"
#include "platform/MsgBox.h"
#include "tools/ArrayCode.h"

#include <QClipboard>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace qm {

frmArray::frmArray(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName("frmArray");
    setWindowTitle("Array Maker");
    setFixedSize(FormPixelsX(this, 4845), FormPixelsY(this, 1950));

    Label1 = MakeControl<QLabel>(this, "Label1", "Array Name:");
    PlaceTwips(Label1, 120, 0);
    Text1 = MakeControl<QLineEdit>(this, "Text1");
    Text1->setToolTip("Type array name here.");
    PlaceTwips(Text1, 120, 240, 3015, 375);

    Label2 = MakeControl<QLabel>(this, "Label2", "Item to Add:");
    PlaceTwips(Label2, 120, 720);
    Text2 = MakeControl<QLineEdit>(this, "Text2");
    Text2->setToolTip("Type item name here.");
    PlaceTwips(Text2, 120, 960, 3015, 375);

    Frame1 = MakeControl<QGroupBox>(this, "Frame1", "Type:");
    PlaceTwips(Frame1, 3240, 0, 1455, 1335);
    optString = MakeControl<QRadioButton>(Frame1, "optString", "String$");
    PlaceTwips(optString, 240, 360, 975, 375);
    optNumeric = MakeControl<QRadioButton>(Frame1, "optNumeric", "Numeric");
    PlaceTwips(optNumeric, 240, 840, 975, 375);
    // The string type is chosen at the start.
    optString->setChecked(true);

    cmdAdd = MakeControl<QPushButton>(this, "cmdAdd", "Add Item");
    cmdAdd->setToolTip("Click to add current item to array.");
    cmdAdd->setDefault(true);  // Enter, where no other button has the focus
    PlaceTwips(cmdAdd, 120, 1440, 1455, 375);
    OKButton = MakeControl<QPushButton>(this, "OKButton", "Create and Exit");
    OKButton->setToolTip("Create array and exit.");
    PlaceTwips(OKButton, 1680, 1440, 1455, 375);
    CancelButton = MakeControl<QPushButton>(this, "CancelButton", "Cancel");
    CancelButton->setToolTip("Exit without creating the array.");
    PlaceTwips(CancelButton, 3240, 1440, 1455, 375);

    connect(cmdAdd, &QPushButton::clicked, this, &frmArray::cmdAdd_Click);
    connect(OKButton, &QPushButton::clicked, this, &frmArray::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void frmArray::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Each time the dialog becomes the active window, focus goes back to the name box.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Text1->setFocus();
}

void frmArray::cmdAdd_Click()
{
    // Every press appends, even with an empty box; the splitting is left to ArrayItems.
    itemString += "|" + Text2->text();
    // Cleared and refocused so the next item can be typed straight away.
    Text2->clear();
    Text2->setFocus();
}

void frmArray::OKButton_Click()
{
    // An empty name becomes Array$ and then, like any name, passes through FixArrayName with the
    // chosen type.
    if (Text1->text().isEmpty())
        Text1->setText("Array$");
    const bool numeric = optNumeric->isChecked();
    const QString name = FixArrayName(Text1->text(), numeric);
    const QStringList items = ArrayItems(itemString);
    // Answering No returns with the dialog still open and its items kept, so more can be added.
    if (items.isEmpty() && MsgBox("No items contained in array.  Continue anyway?", vbCritical | vbYesNo) == vbNo)
        return;

    QClipboard* clipboard = QGuiApplication::clipboard();
    // The clipboard is cleared before the code is set as its text.
    clipboard->clear();
    clipboard->setText(ArrayCode(name, items, numeric));
    // The dialog closes before the confirmation appears, so the message box stands alone.
    close();
    MsgBox("Code for array has been copied to the clipboard.  Please paste it into your program.", vbOKOnly);
}

} // namespace qm
