#pragma once
// The installer's file work: what moves where, in which order.
#include "installer/FileSteps.h"
#include "installer/SetupList.h"

#include <string>
#include <vector>

namespace qm {

struct InstallFolders {
    std::string Package;       // the folder of setup.exe and setup.lst
    std::string Installation;  // the folder the user chose
    std::string Default;       // program-files folder & "\" & ExeTitle, made at start
    std::string System;        // the Windows system folder
};

// The moves before the shortcuts are made: the default folder removed when another was chosen, the
// program, the system files (never replacing one), the other files and uninstall.exe, then the
// package's icon when it is still there although its copy reached the installation folder (never
// the only copy of it).
[[nodiscard]] std::vector<FileStep> PlanInstall(const SetupList& list, const InstallFolders& folders);

// The last move, made after the shortcuts are recorded in the manifest.
[[nodiscard]] FileStep ManifestMove(const InstallFolders& folders);

// The arguments for the command interpreter that deletes the program file `name` after the program
// has ended, run in the program's folder; empty when the name can't be passed safely.
[[nodiscard]] std::string SelfDeleteArguments(const std::string& name);

} // namespace qm
