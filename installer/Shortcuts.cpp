/*
 * Derives the desktop shortcut, the start-menu folder and the two shortcuts inside it from
 * ExeTitle; the installer puts shortcuts at these paths, and removal compares recorded ones
 * against them.
 */
#include "installer/Shortcuts.h"

#include "installer/PathRules.h"

namespace qm {

ShortcutPaths ShortcutPathsFor(const SetupList& list, const std::string& desktop, const std::string& programs)
{
    ShortcutPaths paths;
    paths.Desktop = JoinPath(desktop, list.ExeTitle + ".lnk");
    paths.Folder = JoinPath(programs, list.ExeTitle);
    paths.Startmenu = JoinPath(paths.Folder, list.ExeTitle + ".lnk");
    paths.Uninstall = JoinPath(paths.Folder, "Uninstall.lnk");
    return paths;
}

} // namespace qm
