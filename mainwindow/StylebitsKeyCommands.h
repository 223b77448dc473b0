#pragma once
// The Tools menu commands that open the stylebits wizard, the key-code previewer and the ASCII chart.
#include <QObject>
#include <QPointer>

namespace qm {

class frmKey;
class frmStylebits;
class IFrame;

class StylebitsKeyCommands : public QObject {
    Q_OBJECT
public:
    explicit StylebitsKeyCommands(IFrame& frame);
    void mnuToolStylebit_Click();
    void mnuToolKeyCode_Click();
    void mnuToolAscii_Click();

private:
    QPointer<frmKey> keys;
    QPointer<frmStylebits> stylebits;

    IFrame& frame;
};

} // namespace qm
