// The Window menu: a new code window and the arrangements of the child windows.
#include "mainwindow/WindowCommands.h"

#include "mainwindow/IFrame.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <utility>
#include <QMdiSubWindow>

namespace qm {

WindowCommands::WindowCommands(IFrame& frame) : QObject(frame.Window()), frame(frame)
{
    setObjectName("WindowCommands");
}

void WindowCommands::ListWindows()
{
    QMenu* menu = frame.Menu("mnuWindow");
    qDeleteAll(std::exchange(listed, {}));
    const QList<QMdiSubWindow*> children = frame.WindowArea().subWindowList();
    if (children.isEmpty())
        return;
    listed.append(menu->addSeparator());
    for (qsizetype i = 0; i < children.size(); ++i) {
        QMdiSubWindow* child = children[i];
        QAction* item = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(child->windowTitle()));
        item->setObjectName(QStringLiteral("mnuWindowList(%1)").arg(i + 1));
        item->setCheckable(true);
        item->setChecked(child == frame.WindowArea().activeSubWindow());
        connect(item, &QAction::triggered, child, [this, child] { frame.WindowArea().setActiveSubWindow(child); });
        listed.append(item);
    }
}

void WindowCommands::mnuWindowNewWindow_Click()
{
    frame.NewCodeWindow();
}

void WindowCommands::MinimizeDesigner()
{
    if (QMdiSubWindow* gui = frame.DesignSurface())
        gui->showMinimized();
}

void WindowCommands::mnuWindowCascade_Click()
{
    MinimizeDesigner();
    // The area's cascade gives each window its size hint, which windows laid out by hand do not
    // have (it would shrink them to their title bars): each keeps the size it has, within the area.
    QList<std::pair<QMdiSubWindow*, QSize>> sizes;
    for (QMdiSubWindow* w : frame.WindowArea().subWindowList()) {
        if (w->isMinimized())
            continue;
        if (w->isMaximized())
            w->showNormal();
        sizes.append({w, w->size()});
    }
    frame.WindowArea().cascadeSubWindows();
    const QSize area = frame.WindowArea().viewport()->size();
    for (const auto& [w, size] : std::as_const(sizes))
        w->resize(size.boundedTo(area - QSize(w->x(), w->y())).expandedTo(w->minimumSizeHint()));
}

void WindowCommands::Tile(Qt::Orientation orientation)
{
    MinimizeDesigner();
    QList<QMdiSubWindow*> shown;
    for (QMdiSubWindow* w : frame.WindowArea().subWindowList())
        if (!w->isMinimized())
            shown.append(w);
    if (shown.isEmpty())
        return;
    const QRect area = frame.WindowArea().viewport()->rect();
    const int n = int(shown.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* w = shown[i];
        w->showNormal();
        if (orientation == Qt::Horizontal) {  // one above the other, each the full width
            const int h = area.height() / n;
            w->setGeometry(0, i * h, area.width(), i == n - 1 ? area.height() - i * h : h);
        } else {  // side by side, each the full height
            const int wd = area.width() / n;
            w->setGeometry(i * wd, 0, i == n - 1 ? area.width() - i * wd : wd, area.height());
        }
    }
}

void WindowCommands::mnuWindowTileHorizontal_Click()
{
    Tile(Qt::Horizontal);
}

void WindowCommands::mnuWindowTileVertical_Click()
{
    Tile(Qt::Vertical);
}

void WindowCommands::mnuWindowArrangeIcons_Click()
{
    // Minimised windows line up along the bottom edge, left to right.
    int x = 0;
    const int bottom = frame.WindowArea().viewport()->height();
    for (QMdiSubWindow* w : frame.WindowArea().subWindowList()) {
        if (!w->isMinimized())
            continue;
        w->move(x, bottom - w->height());
        x += w->width();
    }
}

} // namespace qm
