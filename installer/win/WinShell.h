#pragma once
// What the installer and the uninstaller take from Windows beyond their windows: their own file and
// folder, the manifest file, the special folders, and the file functions their steps run on.
#include "installer/FileSteps.h"

#include <optional>
#include <string>

namespace qm {

class WinFileSystem : public FileSystem {
public:
    bool Exists(const std::string& path) override;
    bool Copy(const std::string& source, const std::string& target, bool replace) override;
    bool Delete(const std::string& path) override;
    bool RemoveFolder(const std::string& path) override;
};

// This program's own path, the system folder and an environment variable's value; nothing when
// Windows gave none or no whole one (see BufferedText).
[[nodiscard]] std::optional<std::string> ModulePath();
[[nodiscard]] std::optional<std::string> SystemFolder();
[[nodiscard]] std::optional<std::string> EnvironmentValue(const char* name);
// A shell folder by its number (0 the desktop, 11 the start menu); empty when there is none.
[[nodiscard]] std::string SpecialFolderPath(int folder);

// The whole file, or nothing when it can't be opened or read.
[[nodiscard]] std::optional<std::string> ReadWholeFile(const std::string& path);
// Writes through a temporary file beside the target, so a failed write leaves the old file whole.
[[nodiscard]] bool WriteWholeFile(const std::string& path, const std::string& bytes);

// Tells the user that the program stops, having changed nothing, because Windows did not name
// `folder` ("its own folder", "the system folder", ...); `stopped` opens the message.
void ReportUnknownFolder(const std::string& stopped, const std::string& folder);

// Whether the file functions take `path`, a file of the program's own folder; when they don't,
// tells the user that the program stops, having changed nothing, because the folder's path is too
// long. `stopped` opens the message.
[[nodiscard]] bool CheckPathLength(const std::string& stopped, const std::string& path);

// Has the command interpreter delete this program's file once the program has ended.
void DeleteSelfAfterExit();

} // namespace qm
