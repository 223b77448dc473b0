#include "installer/Removal.h"

#include "installer/PathRules.h"
#include "installer/Shortcuts.h"

namespace qm {

std::vector<FileStep> PlanRemoval(const SetupList& list, const RemovalFolders& folders, bool systemFiles)
{
    std::vector<FileStep> steps;
    steps.push_back({FileStepKind::Delete, JoinPath(folders.Installation, list.ExeName)});
    // A record without the installer's mark may name files the package listed, not ones it put there.
    const FileStepKind systemFileStep = list.SystemFilesRecordedAtInstall ? FileStepKind::Delete : FileStepKind::LeaveAlone;
    if (systemFiles)
        for (const auto& name : list.InstalledSystemFiles)
            steps.push_back({systemFileStep, JoinPath(folders.System, name)});
    for (const auto& name : list.Files)
        steps.push_back({FileStepKind::Delete, JoinPath(folders.Installation, name)});

    // Like the system files, only shortcuts of the installer's own record, where it makes them. Any
    // other is passed over without a word, as a shortcut that can't be removed is.
    const ShortcutPaths made = ShortcutPathsFor(list, folders.Desktop, folders.Programs);
    auto remove = [&](FileStepKind kind, const std::string& recorded, const std::string& expected) {
        if (recorded != MissingValue && list.ShortcutsRecordedAtInstall && SamePath(recorded, expected))
            steps.push_back({kind, recorded});
    };
    remove(FileStepKind::DeleteIfPresent, list.Desktop, made.Desktop);
    remove(FileStepKind::DeleteIfPresent, list.Startmenu, made.Startmenu);
    remove(FileStepKind::DeleteIfPresent, list.Uninstall, made.Uninstall);
    remove(FileStepKind::RemoveFolder, list.Folder, made.Folder);

    steps.push_back({FileStepKind::Delete, JoinPath(folders.Installation, ManifestName)});
    return steps;
}

} // namespace qm
