#pragma once
// Forms that are plain widgets tell screen readers they are windows, as dialogs and the main
// window do of themselves.

namespace qm {

// Needs the application object; once is enough.
void InstallWindowAccessibility();

} // namespace qm
