#include "installer/SetupList.h"

#include "installer/PathRules.h"

#include <algorithm>

namespace qm {

namespace {

constexpr std::string_view InstalledSystemFilesSection = "InstalledSystemFiles";
constexpr std::string_view ShortcutsSection = "Shortcuts";
// The installer's mark on its records: a key of the record's section, which the installer writes
// each time it makes the section afresh.
constexpr std::string_view RecordedMarkKey = "RecordedBy";
constexpr std::string_view RecordedMarkValue = "setup";

std::string Value(const IniFile& manifest, std::string_view section, std::string_view key,
                  std::size_t buffer = ManifestValueBuffer)
{
    return manifest.Get(section, key, MissingValue, buffer);
}

// Whether a name moved into the installation folder would land on the manifest there, which must be
// the one the installer writes (Windows drops trailing dots and blanks from a name).
bool NamesTheManifest(std::string_view name)
{
    while (!name.empty() && (name.back() == '.' || name.back() == ' '))
        name.remove_suffix(1);
    return SamePath(name, ManifestName);
}

bool AllBare(const std::vector<std::string>& names)
{
    return std::all_of(names.begin(), names.end(), [](const std::string& name) { return IsBareName(name); });
}

bool BearsTheMark(const IniFile& manifest, std::string_view section)
{
    return Value(manifest, section, RecordedMarkKey) == RecordedMarkValue;
}

void WriteRecord(IniFile& manifest, std::string_view section, ManifestEntries entries)
{
    entries.insert(entries.begin(), {std::string(RecordedMarkKey), std::string(RecordedMarkValue)});
    // An entry that can't be written leaves no record at all rather than the package's.
    if (entries.size() == 1 || !manifest.ReplaceSection(section, entries))
        manifest.RemoveSection(section);
}

} // namespace

std::vector<std::string> ReadFileList(const IniFile& manifest, std::string_view section)
{
    // One pass over the file for the whole section: a manifest may list tens of thousands of files.
    auto values = manifest.Section(section, ManifestValueBuffer);
    std::vector<std::string> names;
    for (std::size_t n = 1;; ++n) {
        const auto found = values.find("file" + std::to_string(n));
        if (found == values.end())
            return names;
        names.push_back(std::move(found->second));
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
    list.SystemFilesRecordedAtInstall = BearsTheMark(manifest, InstalledSystemFilesSection);
    list.Desktop = Value(manifest, ShortcutsSection, "Desktop", ShortcutValueBuffer);
    list.Startmenu = Value(manifest, ShortcutsSection, "Startmenu", ShortcutValueBuffer);
    list.Folder = Value(manifest, ShortcutsSection, "Folder", ShortcutValueBuffer);
    list.Uninstall = Value(manifest, ShortcutsSection, "Uninstall", ShortcutValueBuffer);
    list.ShortcutsRecordedAtInstall = BearsTheMark(manifest, ShortcutsSection);

    const bool safe = IsBareName(list.ExeName) && IsBareName(list.ExeTitle)
        && (list.Icon == MissingValue || IsBareName(list.Icon)) && AllBare(list.Files)
        && AllBare(list.SystemFiles) && AllBare(list.InstalledSystemFiles) && !NamesTheManifest(list.ExeName)
        && std::none_of(list.Files.begin(), list.Files.end(), NamesTheManifest);
    if (!safe)
        return std::nullopt;
    return list;
}

void RecordInstalledSystemFiles(IniFile& manifest, const std::vector<std::string>& names)
{
    ManifestEntries entries;
    for (const auto& name : names)
        entries.emplace_back("File" + std::to_string(entries.size() + 1), name);
    WriteRecord(manifest, InstalledSystemFilesSection, std::move(entries));
}

void RecordShortcuts(IniFile& manifest, const ManifestEntries& made)
{
    WriteRecord(manifest, ShortcutsSection, made);
}

} // namespace qm
