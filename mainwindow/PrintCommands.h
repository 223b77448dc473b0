#pragma once
// File > Print: the active code window's selection, or its whole text, in colour or as plain text.
#include <QObject>

namespace qm {

class IFrame;

class PrintCommands : public QObject {
    Q_OBJECT
public:
    explicit PrintCommands(IFrame& frame);
    void mnuFilePrint_Click();

private:
    IFrame& frame;
};

} // namespace qm
