#pragma once
// The tool windows the main window opens beside itself: each exists once, owned by the main
// window; asking for it again while it is open brings it to the front.
#include <QPointer>
#include <QWidget>

namespace qm {

enum class NewToolPlace { CentreOnOwner, System };

template <class Tool>
void ShowToolWindow(QPointer<Tool>& open, QWidget* owner, NewToolPlace place = NewToolPlace::CentreOnOwner)
{
    if (!open) {
        open = new Tool(owner);
        open->setAttribute(Qt::WA_DeleteOnClose);
        if (place == NewToolPlace::CentreOnOwner)
            open->move(owner->frameGeometry().center() - QPoint(open->width() / 2, open->height() / 2));
    }
    open->show();
    open->raise();
    open->activateWindow();
}

} // namespace qm
