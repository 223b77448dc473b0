#pragma once
// File > Print: the active code window's selection, or its whole text, in colour or as plain text.
#include <QObject>

namespace qm {

class frmMain;

class PrintCommands : public QObject {
    Q_OBJECT
public:
    explicit PrintCommands(frmMain& main);

public slots:
    void mnuFilePrint_Click();

private:
    frmMain& main;
};

} // namespace qm
