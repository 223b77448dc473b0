#include "installer/SetupList.h"

#include "installer/PathRules.h"

#include <algorithm>

namespace qm {

namespace {

constexpr std::string_view InstalledSystemFilesSection = "InstalledSystemFiles";

bool AllBare(const std::vector<std::string>& names)
{
    return std::all_of(names.begin(), names.end(), [](const std::string& name) { return IsBareName(name); });
}

} // namespace

std::vector<std::string> ReadFileList(const Profile& manifest, std::string_view section)
{
    std::vector<std::string> names;
    for (int n = 1;; ++n) {
        std::string name = manifest.Value(section, "File" + std::to_string(n));
        if (name == MissingValue)
            return names;
        names.push_back(std::move(name));
    }
}

std::optional<SetupList> ReadSetupList(const Profile& manifest)
{
    SetupList list;
    list.ExeName = manifest.Value("Setup", "ExeName");
    if (list.ExeName == MissingValue)
        return std::nullopt;
    list.ExeTitle = manifest.Value("Setup", "ExeTitle");
    if (list.ExeTitle == MissingValue)
        list.ExeTitle = list.ExeName;
    list.ExeDescription = manifest.Value("Setup", "ExeDescription");
    if (list.ExeDescription == MissingValue)
        list.ExeDescription = "This application is " + list.ExeName + ".";
    list.Icon = manifest.Value("Setup", "Icon");
    list.Files = ReadFileList(manifest, "Files");
    list.SystemFiles = ReadFileList(manifest, "SystemFiles");
    list.InstalledSystemFiles = ReadFileList(manifest, InstalledSystemFilesSection);
    list.Desktop = manifest.Value("Shortcuts", "Desktop");
    list.Startmenu = manifest.Value("Shortcuts", "Startmenu");
    list.Folder = manifest.Value("Shortcuts", "Folder");
    list.Uninstall = manifest.Value("Shortcuts", "Uninstall");

    const bool safe = IsBareName(list.ExeName) && IsBareName(list.ExeTitle)
        && (list.Icon == MissingValue || IsBareName(list.Icon)) && AllBare(list.Files)
        && AllBare(list.SystemFiles) && AllBare(list.InstalledSystemFiles);
    if (!safe)
        return std::nullopt;
    return list;
}

void RecordInstalledSystemFile(Profile& manifest, const std::string& name)
{
    const auto count = ReadFileList(manifest, InstalledSystemFilesSection).size();
    manifest.SetValue(InstalledSystemFilesSection, "File" + std::to_string(count + 1), name);
}

} // namespace qm
