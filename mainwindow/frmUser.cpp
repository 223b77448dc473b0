/*
 * Keeps up to ten program paths in the UserApps slots 1 to 10, which a "none" text marks as empty.
 * The constructor lists the filled slots, Add and Remove change only the list, and OK writes the
 * list back into the slots before RefreshUserApps runs. Cancel leaves the slots as they were.
 * appCount copies the list's length; OK reads it, so UpdateButtons runs after every change.
 */
#include "mainwindow/frmUser.h"

#include "core/Controls.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "mainwindow/IFrame.h"
#include "mainwindow/UserApps.h"
#include "platform/MsgBox.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

frmUser::frmUser(IFrame& frame, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      frame(frame)
{
    setObjectName("frmUser");
    setWindowTitle("Manage Add-ins");

    Label1 = MakeControl<QLabel>(this, "Label1", "Current User-defined Applications:");
    lstApps = MakeControl<QListWidget>(this, "lstApps");
    lstApps->setMinimumWidth(320);
    OKButton = MakeControl<QPushButton>(this, "OKButton", "OK");
    OKButton->setDefault(true);
    CancelButton = MakeControl<QPushButton>(this, "CancelButton", "Cancel");
    cmdAdd = MakeControl<QPushButton>(this, "cmdAdd", "Add New...");
    cmdRemove = MakeControl<QPushButton>(this, "cmdRemove", "Remove Current...");
    for (QPushButton* b : {CancelButton, cmdAdd, cmdRemove})
        b->setAutoDefault(false);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    buttons->addStretch();
    buttons->addWidget(cmdAdd);
    buttons->addWidget(cmdRemove);
    auto* body = new QHBoxLayout;
    body->addWidget(lstApps, 1);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(body);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(OKButton, &QPushButton::clicked, this, &frmUser::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &frmUser::reject);
    connect(cmdAdd, &QPushButton::clicked, this, &frmUser::cmdAdd_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmUser::cmdRemove_Click);

    // Only filled slots are listed, in slot order, so an empty slot between two filled ones is
    // closed up when OK writes them back.
    for (int k = 1; k <= 10; ++k)
        if (UserApps[k] != "none")
            lstApps->addItem(UserApps[k]);
    UpdateButtons();
}

void frmUser::UpdateButtons()
{
    // Adding stops at ten because there are only ten slots to write, and removing stops when the
    // list is empty.
    appCount = qint16(lstApps->count());
    cmdAdd->setEnabled(appCount != 10);
    cmdRemove->setEnabled(appCount != 0);
}

void frmUser::cmdAdd_Click()
{
    // This platform's programs carry no extension, so every file can be chosen as well, and no
    // extension is added to a name typed without one.
    const QString path = ChosenFile(ShowOpenDialog("Executables (*.exe)|*.EXE|All Files (*)|*", frame.CurrentFolder(),
                                                   true, false, QString()));
    if (path.isEmpty())
        return;
    lstApps->addItem(path);
    UpdateButtons();
}

void frmUser::cmdRemove_Click()
{
    QListWidgetItem* item = lstApps->currentItem();
    // A current item that is not also selected does not count as the user's choice.
    if (!item || !item->isSelected()) {
        MsgBox("No item is selected.", vbCritical, "Cannot Remove Item");
        return;
    }
    // Deleting the item also takes it out of the list widget.
    delete item;
    // Nothing stays selected, so a second click cannot remove a program the user did not pick.
    lstApps->setCurrentRow(-1);
    UpdateButtons();
}

void frmUser::OKButton_Click()
{
    // The count is read again so that the loop below writes exactly the rows the list now holds.
    UpdateButtons();
    const auto text = [this](int row) { return row < lstApps->count() ? lstApps->item(row)->text() : QString(); };
    // With three programs listed, slots 1 to 3 take rows 0 to 2 and slots 4 to 10 become "none".
    UserApps[1] = text(0).isEmpty() ? QStringLiteral("none") : text(0);
    for (int k = 2; k <= 10; ++k)
        UserApps[k] = appCount >= k ? text(k - 1) : QStringLiteral("none");
    // The frame is refreshed only after all ten slots are written.
    RefreshUserApps(frame);
    accept();
}

} // namespace qm
