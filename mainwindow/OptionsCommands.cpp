// The Options and Help menu commands that show the options dialog, the tip of the day and the
// about box.
#include "mainwindow/frmMain.h"

#include "core/frmAbout.h"
#include "core/frmOptions.h"
#include "core/frmTip.h"
#include "platform/MsgBox.h"

#include <new>
#include <stdexcept>

namespace qm {

void frmMain::mnuShowOptions_Click()
{
    ShowOptions(false);
}

void frmMain::mnuOptionShowTip_Click()
{
    ShowTip(false);
}

void frmMain::mnuHelpAbout_Click()
{
    const auto report = [](int number, const QString& description) {
        MsgBox(QStringLiteral("%1\r\n%2\r\nIn -> frmMain-->mnuHelpAbout_Click").arg(number).arg(description));
    };
    try {
        frmAbout about(this);
        about.exec();
    } catch (const std::bad_alloc&) {
        report(7, "Out of memory");
    } catch (const std::exception& e) {
        report(0, QString::fromLocal8Bit(e.what()));
    }
}

} // namespace qm
