#pragma once
// The installer and uninstaller that go into a package as setup.exe and uninstall.exe. They are
// built separately and carried by the program as resources 105 and 106 of type "CUSTOM"; a build
// without them has none to give, and tests put their own in place.
#include <QByteArray>
#include <functional>
#include <optional>

namespace qm {

inline constexpr int SetupProgramId = 105;      // setup.exe
inline constexpr int UninstallProgramId = 106;  // uninstall.exe

using InstallerProgramSource = std::function<std::optional<QByteArray>(int id)>;

// The bytes of the program `id`, or nothing when there is none to give.
std::optional<QByteArray> InstallerProgram(int id);
// Puts another source in place of the program's resources; an empty one restores them.
void SetInstallerProgramSource(InstallerProgramSource source);

} // namespace qm
