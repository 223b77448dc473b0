#pragma once
// The uninstaller's file work.
#include "installer/FileSteps.h"
#include "installer/SetupList.h"

#include <string>
#include <vector>

namespace qm {

struct RemovalFolders {
    std::string Installation;  // the folder of uninstall.exe and setup.lst
    std::string System;        // the Windows system folder
    std::string Desktop;       // the desktop folder
    std::string Programs;      // the start menu's "Programs" folder
};

// The program and the listed files, the system files this installation put there (only when
// `systemFiles` is set, and only from a record the installer marked as its own: those of an
// unmarked record are left in place), the recorded shortcuts and start-menu folder when the
// installer marked the record as its own and they lie where it makes them, and setup.lst. Any other
// recorded shortcut is passed over: no step, so no failure either.
[[nodiscard]] std::vector<FileStep> PlanRemoval(const SetupList& list, const RemovalFolders& folders, bool systemFiles);

} // namespace qm
