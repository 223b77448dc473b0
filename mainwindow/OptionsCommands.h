#pragma once
// The Options and Help menu commands that show the options dialog, the toolbar, the tip of the
// day and the about box.
#include <QObject>
#include <QPointer>

namespace qm {

class IFrame;
class frmAbout;

class OptionsCommands : public QObject {
    Q_OBJECT
public:
    explicit OptionsCommands(IFrame& frame);
    void mnuShowOptions_Click();
    void mnuOptionsToolbar_Click();
    void mnuOptionShowTip_Click();
    void mnuHelpAbout_Click();

private:
    IFrame& frame;
    QPointer<frmAbout> about;
};

} // namespace qm
