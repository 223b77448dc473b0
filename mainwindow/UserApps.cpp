#include "mainwindow/UserApps.h"

#include "core/Globals.h"
#include "mainwindow/IFrame.h"
#include "mainwindow/frmUser.h"
#include "platform/Shell.h"
#include "platform/WindowsPrograms.h"

#include <QAction>
#include <QFileInfo>

namespace qm {

namespace {
const char* const kItemKeys[] = {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};
const QString kNone = QStringLiteral("none");
} // namespace

const char* UserAppKey(int k)
{
    return kItemKeys[k - 1];
}

void RefreshUserApps(IFrame& frame)
{
    for (int k = 1; k <= 10; ++k) {
        QAction* item = frame.ToolbarItem(UserAppKey(k));
        if (!item)
            continue;
        const QString& path = UserApps[k];
        if (path == kNone) {
            item->setVisible(false);
            continue;
        }
        // The name as the file system holds it; empty when the program is gone.
        const QFileInfo file(path);
        item->setText(file.isFile() ? file.fileName() : QString());
        item->setVisible(true);
    }
}

void StartUserApp(int k)
{
    if (k < 1 || k > 10)
        return;
    const QFileInfo program(UserApps[k]);
    if (!program.isFile())
        return;
    // A program (a Windows one too, which needs no execute permission) starts in its own folder;
    // any other file opens in the program that opens its kind, started in the file's folder.
    if (program.isExecutable() || IsWindowsProgram(program.absoluteFilePath()))
        static_cast<void>(ShellStart(program.absoluteFilePath(), {}, program.absolutePath()));  // not checked
    else
        ShellOpen(program.absoluteFilePath(), program.absolutePath());
}

void UserButtonClick(IFrame& frame)
{
    const QString& path = UserApps[1];
    if (path.compare(kNone, Qt::CaseInsensitive) == 0)
        ShowUserAppsDialog(frame);
    else if (QFileInfo(path).isFile())
        (void)ShellStart(path, {}, frame.CurrentFolder());  // the path alone, in the current folder; a failure is not told
}

void ShowUserAppsDialog(IFrame& frame, QWidget* owner)
{
    frmUser dialog(frame, owner ? owner : frame.Window());
    dialog.exec();
}

} // namespace qm
