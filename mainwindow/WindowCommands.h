#pragma once
// The Window menu: a new code window and the arrangements of the child windows.
#include <QList>
#include <QObject>
#include <Qt>

class QAction;

namespace qm {

class IFrame;

class WindowCommands : public QObject {
    Q_OBJECT
public:
    explicit WindowCommands(IFrame& frame);

    // The open child windows at the end of the Window menu, the active one checked; choosing one
    // activates it.
    void ListWindows();

    // The menu items' handlers.
    void mnuWindowNewWindow_Click();
    void mnuWindowCascade_Click();
    void mnuWindowTileHorizontal_Click();
    void mnuWindowTileVertical_Click();
    void mnuWindowArrangeIcons_Click();

private:
    void Tile(Qt::Orientation orientation);
    // The arrangements leave the design surface minimised, out of the way.
    void MinimizeDesigner();

    IFrame& frame;
    QList<QAction*> listed;
};

} // namespace qm
