#pragma once
// Where the installer puts a program's shortcuts; the uninstaller removes only shortcuts that lie
// exactly there.
#include "installer/SetupList.h"

#include <string>

namespace qm {

struct ShortcutPaths {
    std::string Desktop;    // desktop & "\" & ExeTitle & ".lnk"
    std::string Folder;     // programs & "\" & ExeTitle: the program's start-menu folder
    std::string Startmenu;  // Folder & "\" & ExeTitle & ".lnk"
    std::string Uninstall;  // Folder & "\Uninstall.lnk"
};

// `desktop` is the desktop folder, `programs` the start menu's "Programs" folder.
[[nodiscard]] ShortcutPaths ShortcutPathsFor(const SetupList& list, const std::string& desktop,
                                             const std::string& programs);

} // namespace qm
