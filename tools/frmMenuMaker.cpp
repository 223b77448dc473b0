/*
 * Collects menu items one at a time and puts one menu statement on the clipboard. Add Item passes
 * each item name and branch label, with the next value of the shared MenuItemCounter, to
 * AddMenuItem, which appends to the items string. Copy and Exit hands the menu type, window
 * handle, menu name and the collected items to MenuStatement. The items string belongs to this
 * dialog alone, but the counter keeps counting across every dialog opened.
 */
#include "tools/frmMenuMaker.h"

#include "core/Controls.h"
#include "core/Twips.h"
#include "platform/MsgBox.h"
#include "tools/MenuCode.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace qm {

namespace {
QLabel* Label(QWidget* parent, const char* name, const char* caption, double left, double top)
{
    auto* label = MakeControl<QLabel>(parent, name, caption);
    PlaceTwips(label, left, top);
    return label;
}

QLineEdit* TextBox(QWidget* parent, const char* name, const char* text, const char* tooltip, double left, double top,
                   double width)
{
    auto* box = MakeControl<QLineEdit>(parent, name, text);
    box->setToolTip(tooltip);
    // Every single-line box is 375 high; only its position and width vary.
    PlaceTwips(box, left, top, width, 375);
    return box;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption, double top)
{
    auto* button = MakeControl<QPushButton>(parent, name, caption);
    PlaceTwips(button, 2520, top, 1215, 375);
    return button;
}
} // namespace

frmMenuMaker::frmMenuMaker(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName("frmMenuMaker");
    setWindowTitle("Menu Maker");
    setFixedSize(FormPixelsX(this, 3900), FormPixelsY(this, 2715));

    Label1 = Label(this, "Label1", "Menu Name:", 120, 0);
    Text1 = TextBox(this, "Text1", "Menu Name", "Type menu name here", 120, 240, 2175);
    Label2 = Label(this, "Label2", "Item Name:", 120, 720);
    Text2 = TextBox(this, "Text2", "Item Name", "Type item name here", 120, 960, 2175);
    Label3 = Label(this, "Label3", "Item Branch Label:", 120, 1440);
    Text3 = TextBox(this, "Text3", "BranchLabel", "Type branch label here", 120, 1680, 2175);
    Label4 = Label(this, "Label4", "Window Handle:", 2520, 0);
    Text4 = TextBox(this, "Text4", "#main", "Type window handle here", 2520, 240, 1215);

    cmdAdd = Button(this, "cmdAdd", "Add Item", 720);
    cmdAdd->setDefault(true);  // Enter, where no other button has the focus
    cmdCopy = Button(this, "cmdCopy", "Copy and Exit", 1200);
    cmdCancel = Button(this, "cmdCancel", "Cancel", 1680);

    const char* captions[] = {"Regular Menu", "Popup Menu"};
    for (int i = 0; i < 2; ++i) {
        auto* option = MakeControl<QRadioButton>(this, QString("optType(%1)").arg(i), captions[i]);
        // The two type options sit side by side on one row.
        PlaceTwips(option, i == 0 ? 120 : 2160, 2280, 1500, 255);
        // clicked fires only for the user's clicks. The setChecked below does not call
        // optType_Click, so every box starts enabled.
        connect(option, &QRadioButton::clicked, this, &frmMenuMaker::optType_Click);
        optType.append(option);
    }
    optType[0]->setChecked(true);

    connect(cmdAdd, &QPushButton::clicked, this, &frmMenuMaker::cmdAdd_Click);
    connect(cmdCopy, &QPushButton::clicked, this, &frmMenuMaker::cmdCopy_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmMenuMaker::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Text1->setFocus();
}

void frmMenuMaker::optType_Click()
{
    // For a popup menu the menu name and window handle boxes are disabled. Their text is still
    // passed to MenuStatement.
    const bool regular = optType[0]->isChecked();
    Text1->setEnabled(regular);
    Text4->setEnabled(regular);
}

void frmMenuMaker::cmdAdd_Click()
{
    // The counter goes up before the add, so the first item ever added gets 1.
    ++MenuItemCounter;
    // Names and labels go in as typed, even if empty.
    AddMenuItem(items, Text2->text(), Text3->text(), MenuItemCounter);
    Text2->clear();
    Text3->clear();
    // Both boxes are cleared and the focus returns to the item name, ready for the next item.
    Text2->setFocus();
}

void frmMenuMaker::cmdCopy_Click()
{
    // The popup option decides the statement form.
    const QString statement = MenuStatement(optType[1]->isChecked(), Text4->text(), Text1->text(), items);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(statement);
    MsgBox("Menu information has been copied to the clipboard.  Please paste it into your code.", vbOKOnly);
    // Closes without accepting. The collected items go with this dialog.
    close();
}

} // namespace qm
