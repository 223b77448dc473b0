#pragma once
// The Options and Help menu commands that show the options dialog, the toolbar, the tip of the
// day and the about box.
#include <QObject>

namespace qm {

class frmMain;

class OptionsCommands : public QObject {
    Q_OBJECT
public:
    explicit OptionsCommands(frmMain& main);

public slots:
    void mnuShowOptions_Click();
    void mnuOptionsToolbar_Click();
    void mnuOptionShowTip_Click();
    void mnuHelpAbout_Click();

private:
    frmMain& main;
};

} // namespace qm
