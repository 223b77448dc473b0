#pragma once
// The Window menu: a new code window and the arrangements of the child windows.
#include <QObject>
#include <Qt>

namespace qm {

class frmMain;

class WindowCommands : public QObject {
    Q_OBJECT
public:
    explicit WindowCommands(frmMain& main);

public slots:
    void mnuWindowNewWindow_Click();
    void mnuWindowCascade_Click();
    void mnuWindowTileHorizontal_Click();
    void mnuWindowTileVertical_Click();
    void mnuWindowArrangeIcons_Click();

private:
    void Tile(Qt::Orientation orientation);
    // The arrangements leave the design surface minimised, out of the way.
    void MinimizeDesigner();

    frmMain& main;
};

} // namespace qm
