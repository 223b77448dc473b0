#pragma once
// The Construction Tools commands that open the code makers: the array maker, the message-box
// maker and the menu maker, each modeless and owned by the main window.
#include <QObject>
#include <QPointer>

namespace qm {

class frmArray;
class frmMB;
class IFrame;
class frmMenuMaker;

class MakerCommands : public QObject {
    Q_OBJECT
public:
    explicit MakerCommands(IFrame& frame);
    void mnuToolArray_Click();
    void mnuToolMB_Click();
    void mnuMaker_Click();

private:
    QPointer<frmArray> arrays;
    QPointer<frmMB> messageBoxes;
    QPointer<frmMenuMaker> menus;

    IFrame& frame;
};

} // namespace qm
