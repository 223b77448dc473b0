#pragma once
// The run pipeline: the active code window's program run, debugged or tokenized by the
// interpreter, tokenized programs run by the run-time engine, the interpreter on its own and
// Tessaform.
#include <QObject>

namespace qm {

class IFrame;

class RunCommands : public QObject {
    Q_OBJECT
public:
    explicit RunCommands(IFrame& frame);
    void mnuRun_Click();
    void mnuTKN_Click();
    void mnuDebug_Click();
    void mnuRunTKN_Click();
    void mnuRunEv_Click();
    void mnuToolTessaform_Click();

private:
    IFrame& frame;
};

} // namespace qm
