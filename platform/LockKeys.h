#pragma once
// The keyboard's lock states (Num Lock, Caps Lock) as the display reports them. A display that
// keeps no lock state (no X server, as offscreen or on Wayland alone) reports them unknown.
#include <functional>
#include <optional>

namespace qm {

struct LockKeyStates {
    std::optional<bool> numLock;   // empty: unknown
    std::optional<bool> capsLock;  // empty: unknown
};

using LockKeysReader = std::function<LockKeyStates()>;

// The lock states now, asked of the display the program uses (or of the installed reader).
LockKeyStates ReadLockKeys();
// Installs a reader in place of the display; an empty one restores the display.
void SetLockKeysReader(LockKeysReader reader);

} // namespace qm
