#include "installer/SetupList.h"

#include "installer/PathRules.h"

#include <algorithm>

namespace qm {

namespace {

constexpr std::string_view InstalledSystemFilesSection = "InstalledSystemFiles";

std::string Value(const IniFile& manifest, std::string_view section, std::string_view key)
{
    return manifest.Get(section, key, MissingValue, ManifestValueBuffer);
}

bool AllBare(const std::vector<std::string>& names)
{
    return std::all_of(names.begin(), names.end(), [](const std::string& name) { return IsBareName(name); });
}

} // namespace

std::vector<std::string> ReadFileList(const IniFile& manifest, std::string_view section)
{
    std::vector<std::string> names;
    for (int n = 1;; ++n) {
        std::string name = Value(manifest, section, "File" + std::to_string(n));
        if (name == MissingValue)
            return names;
        names.push_back(std::move(name));
    }
}

std::optional<SetupList> ReadSetupList(const IniFile& manifest)
{
    SetupList list;
    list.ExeName = Value(manifest, "Setup", "ExeName");
    if (list.ExeName == MissingValue)
        return std::nullopt;
    list.ExeTitle = Value(manifest, "Setup", "ExeTitle");
    if (list.ExeTitle == MissingValue)
        list.ExeTitle = list.ExeName;
    list.ExeDescription = Value(manifest, "Setup", "ExeDescription");
    if (list.ExeDescription == MissingValue)
        list.ExeDescription = "This application is " + list.ExeName + ".";
    list.Icon = Value(manifest, "Setup", "Icon");
    list.Files = ReadFileList(manifest, "Files");
    list.SystemFiles = ReadFileList(manifest, "SystemFiles");
    list.InstalledSystemFiles = ReadFileList(manifest, InstalledSystemFilesSection);
    list.Desktop = Value(manifest, "Shortcuts", "Desktop");
    list.Startmenu = Value(manifest, "Shortcuts", "Startmenu");
    list.Folder = Value(manifest, "Shortcuts", "Folder");
    list.Uninstall = Value(manifest, "Shortcuts", "Uninstall");

    const bool safe = IsBareName(list.ExeName) && IsBareName(list.ExeTitle)
        && (list.Icon == MissingValue || IsBareName(list.Icon)) && AllBare(list.Files)
        && AllBare(list.SystemFiles) && AllBare(list.InstalledSystemFiles);
    if (!safe)
        return std::nullopt;
    return list;
}

void RecordInstalledSystemFile(IniFile& manifest, const std::string& name)
{
    const auto count = ReadFileList(manifest, InstalledSystemFilesSection).size();
    manifest.Set(InstalledSystemFilesSection, "File" + std::to_string(count + 1), name);
}

} // namespace qm
