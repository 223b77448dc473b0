/*
 * Builds the installer's step lists from the setup list and the folders. Each name is joined to
 * the package folder for its source and to a destination folder for its target.
 */
#include "installer/Installation.h"

#include "installer/PathRules.h"

namespace qm {

std::vector<FileStep> PlanInstall(const SetupList& list, const InstallFolders& folders)
{
    std::vector<FileStep> steps;
    // SamePath decides this, so a change of case or a trailing separator alone doesn't count as
    // another folder.
    if (!SamePath(folders.Installation, folders.Default))
        steps.push_back({FileStepKind::RemoveFolder, folders.Default});
    auto move = [&](FileStepKind kind, const std::string& name, const std::string& to) {
        steps.push_back({kind, JoinPath(folders.Package, name), JoinPath(to, name)});
    };
    move(FileStepKind::Move, list.ExeName, folders.Installation);
    for (const auto& name : list.SystemFiles)
        move(FileStepKind::MoveUnlessPresent, name, folders.System);
    for (const auto& name : list.Files)
        move(FileStepKind::Move, name, folders.Installation);
    move(FileStepKind::Move, "uninstall.exe", folders.Installation);
    if (list.Icon != MissingValue)
        steps.push_back({FileStepKind::DeleteIfMoved, JoinPath(folders.Package, list.Icon)});
    return steps;
}

FileStep ManifestMove(const InstallFolders& folders)
{
    return {FileStepKind::Move, JoinPath(folders.Package, ManifestName), JoinPath(folders.Installation, ManifestName)};
}

std::string SelfDeleteArguments(const std::string& name)
{
    // Inside double quotes the interpreter still expands %...% and, when enabled, !...!.
    if (!IsBareName(name) || name.find_first_of("%!") != std::string::npos)
        return {};
    // ">> NUL" discards the command's output.
    return " /c del \"" + name + "\" >> NUL";
}

} // namespace qm
