#pragma once
// The package manifest setup.lst, as the installer and the uninstaller read it.
#include "installer/IniFile.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// How the installer programs read a value: "..." for a missing key, and into a buffer of 250
// characters, so at most 249 of it.
inline constexpr std::string_view MissingValue = "...";
inline constexpr std::size_t ManifestValueBuffer = 250;

struct SetupList {
    std::string ExeName;         // [Setup] ExeName: the program file
    std::string ExeTitle;        // [Setup] ExeTitle, or ExeName; also names the program's folders and shortcuts
    std::string ExeDescription;  // [Setup] ExeDescription, or "This application is " ExeName "."
    std::string Icon;            // [Setup] Icon, or "..." when the package has none
    std::vector<std::string> Files;                 // [Files] File1, File2, ...
    std::vector<std::string> SystemFiles;           // [SystemFiles] File1, File2, ...
    std::vector<std::string> InstalledSystemFiles;  // the system files the installer put there itself
    std::string Desktop;    // [Shortcuts] Desktop, Startmenu, Folder, Uninstall; "..." when not made
    std::string Startmenu;
    std::string Folder;
    std::string Uninstall;
};

// The list File1, File2, ... of a section, up to the first missing key.
[[nodiscard]] std::vector<std::string> ReadFileList(const IniFile& manifest, std::string_view section);

// The manifest, or nothing when its instructions are missing (no ExeName) or any of its names would
// lead out of the folder it belongs in.
[[nodiscard]] std::optional<SetupList> ReadSetupList(const IniFile& manifest);

// Records a name in the manifest's list of system files that this installation put there.
void RecordInstalledSystemFile(IniFile& manifest, const std::string& name);

} // namespace qm
