#pragma once
// The main window's launchers of the variables viewer and the code explorer.
#include <QObject>

namespace qm {

class frmMain;

class ExplorerCommands : public QObject {
    Q_OBJECT
public:
    explicit ExplorerCommands(frmMain& main);

public slots:
    void mnuToolShowVar_Click();
    void mnuFileExplore_Click();

private:
    frmMain& main;
};

} // namespace qm
