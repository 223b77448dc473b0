#pragma once
// The main window's launchers of the variables viewer and the code explorer.
#include <QObject>

namespace qm {

class IFrame;

class ExplorerCommands : public QObject {
    Q_OBJECT
public:
    explicit ExplorerCommands(IFrame& frame);
    void mnuToolShowVar_Click();
    void mnuFileExplore_Click();

private:
    IFrame& frame;
};

} // namespace qm
