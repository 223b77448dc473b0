// The Options, Edit Tools and Tools menu commands that open the editor's tools: the custom-keywords
// editor, the syntax viewer and the snippet manager.
#include "mainwindow/frmMain.h"

#include "editor/frmKeywords.h"
#include "editor/frmSnip.h"
#include "editor/frmSyntax.h"

#include <QPointer>

namespace qm {

namespace {
// Shows the one window of a modeless tool, owned by the main window; when it is open already it
// only comes to the front. `place` positions a window that is new.
template <class Tool, class Place>
void ShowTool(QPointer<Tool>& open, frmMain* owner, Place place)
{
    if (!open) {
        open = new Tool(owner);
        open->setAttribute(Qt::WA_DeleteOnClose);
        place(open.data());
    }
    open->show();
    open->raise();
    open->activateWindow();
}
} // namespace

void frmMain::mnuOptionsKeywords_Click()
{
    frmKeywords keywords(this);
    keywords.exec();
}

void frmMain::mnuSyntaxViewer_Click()
{
    static QPointer<frmSyntax> open;
    ShowTool(open, this, [this](QWidget* viewer) {
        viewer->move(frameGeometry().center() - QPoint(viewer->width() / 2, viewer->height() / 2));
    });
}

void frmMain::mnuToolSnipWork_Click()
{
    static QPointer<frmSnip> open;
    ShowTool(open, this, [](QWidget*) {});  // where the system places new windows
}

} // namespace qm
