#pragma once
// The package manifest setup.lst, as the installer and the uninstaller read it.
#include "installer/IniFile.h"
#include "installer/PathRules.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qm {

// How the installer programs read a value: "..." for a missing key, and into a buffer of 250
// characters, so at most 249 of it.
inline constexpr std::string_view MissingValue = "...";
inline constexpr std::size_t ManifestValueBuffer = 250;
// The shortcuts the installer recorded are read into a buffer of MAX_PATH: a shortcut's path may be
// as long as Windows makes one (LongestPath), longer than the other values' buffer holds, and a
// record cut short would leave the shortcut behind.
inline constexpr std::size_t ShortcutValueBuffer = LongestPath + 1;
inline constexpr std::string_view ManifestName = "setup.lst";

struct SetupList {
    std::string ExeName;         // [Setup] ExeName: the program file
    std::string ExeTitle;        // [Setup] ExeTitle, or ExeName; also names the program's folders and shortcuts
    std::string ExeDescription;  // [Setup] ExeDescription, or "This application is " ExeName "."
    std::string Icon;            // [Setup] Icon, or "..." when the package has none
    std::vector<std::string> Files;                 // [Files] File1, File2, ...
    std::vector<std::string> SystemFiles;           // [SystemFiles] File1, File2, ...
    std::vector<std::string> InstalledSystemFiles;  // [InstalledSystemFiles] File1, File2, ...
    bool SystemFilesRecordedAtInstall = false;      // that list bears the installer's mark (see below)
    std::string Desktop;    // [Shortcuts] Desktop, Startmenu, Folder, Uninstall; "..." when not made
    std::string Startmenu;
    std::string Folder;
    std::string Uninstall;
    bool ShortcutsRecordedAtInstall = false;  // [Shortcuts] bears the installer's mark
};

// A section's entries in their order: key and value.
using ManifestEntries = std::vector<std::pair<std::string, std::string>>;

// The list File1, File2, ... of a section, up to the first missing key.
[[nodiscard]] std::vector<std::string> ReadFileList(const IniFile& manifest, std::string_view section);

// The manifest, or nothing when its instructions are missing (no ExeName), any of its names would
// lead out of the folder it belongs in, or a file it moves into the installation folder would take
// the manifest's own place there.
[[nodiscard]] std::optional<SetupList> ReadSetupList(const IniFile& manifest);

// The installer's records of what it made. Each makes its section afresh, whatever the package's
// own manifest held there, with a mark that only the installer writes, so that the uninstaller can
// tell a record made at install time from one it must not act on; a record of nothing is no section.
// The system files this installation put there: [InstalledSystemFiles] File1, File2, ...
void RecordInstalledSystemFiles(IniFile& manifest, const std::vector<std::string>& names);
// The shortcuts it made: [Shortcuts] with the keys Desktop, Startmenu, Folder and Uninstall.
void RecordShortcuts(IniFile& manifest, const ManifestEntries& made);

} // namespace qm
