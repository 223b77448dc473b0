#pragma once
// The main window's launchers of the variables viewer and the code explorer.
#include <QObject>
#include <QPointer>

namespace qm {

class IFrame;
class dlgShowVar;
class frmCodeExplorer;

class ExplorerCommands : public QObject {
    Q_OBJECT
public:
    explicit ExplorerCommands(IFrame& frame);
    void mnuToolShowVar_Click();
    void mnuFileExplore_Click();

private:
    IFrame& frame;
    QPointer<dlgShowVar> variables;
    QPointer<frmCodeExplorer> explorer;
};

} // namespace qm
