// The installer's write-back of setup.lst under inputs grown from the manifest fixtures: for a
// manifest the installer accepts, the record of the system files it placed and of the shortcuts it
// made is written into the manifest as the installer writes it, and the manifest as written must
// read back as the same list with those records, and as the same text.
#include "FuzzSupport.h"
#include "installer/SetupList.h"
#include "installer/Shortcuts.h"

#include <tuple>
#include <vector>

using namespace qm;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    IniFile manifest(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::optional<SetupList> list = ReadSetupList(manifest);
    if (!list)
        return 0;
    // Every system file placed, and every shortcut that Windows makes (a path shorter than MAX_PATH).
    RecordInstalledSystemFiles(manifest, list->SystemFiles);
    const ShortcutPaths paths = ShortcutPathsFor(*list, "C:\\Users\\Me\\Desktop", "C:\\Users\\Me\\Start Menu\\Programs");
    const std::vector<std::tuple<const char*, std::string, std::string SetupList::*>> shortcuts{
        {"Desktop", paths.Desktop, &SetupList::Desktop}, {"Startmenu", paths.Startmenu, &SetupList::Startmenu},
        {"Folder", paths.Folder, &SetupList::Folder}, {"Uninstall", paths.Uninstall, &SetupList::Uninstall}};
    ManifestEntries made;
    for (const auto& [key, path, field] : shortcuts)
        if (path.size() < ShortcutValueBuffer)
            made.emplace_back(key, path);
    RecordShortcuts(manifest, made);
    const std::string written = manifest.Text();
    const IniFile again(written);
    fuzz::Require(again.Text() == written, "a manifest as written reads back as the same text");
    const std::optional<SetupList> read = ReadSetupList(again);
    fuzz::Require(read.has_value(), "a manifest as written reads");
    fuzz::Require(read->ExeName == list->ExeName && read->ExeTitle == list->ExeTitle &&
                      read->ExeDescription == list->ExeDescription && read->Icon == list->Icon && read->Files == list->Files &&
                      read->SystemFiles == list->SystemFiles,
                  "a manifest as written keeps the package's instructions");
    fuzz::Require(read->SystemFilesRecordedAtInstall == !list->SystemFiles.empty() &&
                      read->InstalledSystemFiles == list->SystemFiles,
                  "a manifest as written holds the record of the system files placed");
    fuzz::Require(read->ShortcutsRecordedAtInstall == !made.empty(), "a manifest as written bears the mark of its shortcuts");
    for (const auto& [key, path, field] : shortcuts)
        fuzz::Require((*read).*field == (path.size() < ShortcutValueBuffer ? path : std::string(MissingValue)),
                      "a manifest as written holds the record of the shortcuts made");
    return 0;
}
