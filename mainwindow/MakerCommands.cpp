// The Construction Tools commands that open the code makers: the array maker, the message-box
// maker and the menu maker, each modeless and owned by the main window.
#include "mainwindow/frmMain.h"

#include "tools/frmArray.h"
#include "tools/frmMB.h"
#include "tools/frmMenuMaker.h"

#include <QPointer>

namespace qm {

namespace {
// Shows the one window of a maker, centred on the main window when it is new; when it is open
// already it only comes to the front.
template <class Tool>
void ShowMaker(QPointer<Tool>& open, frmMain* owner)
{
    if (!open) {
        open = new Tool(owner);
        open->setAttribute(Qt::WA_DeleteOnClose);
        open->move(owner->frameGeometry().center() - QPoint(open->width() / 2, open->height() / 2));
    }
    open->show();
    open->raise();
    open->activateWindow();
}
} // namespace

void frmMain::mnuToolArray_Click()
{
    static QPointer<frmArray> open;
    ShowMaker(open, this);
}

void frmMain::mnuToolMB_Click()
{
    static QPointer<frmMB> open;
    ShowMaker(open, this);
}

void frmMain::mnuMaker_Click()
{
    static QPointer<frmMenuMaker> open;
    ShowMaker(open, this);
}

} // namespace qm
