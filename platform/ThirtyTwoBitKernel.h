#pragma once
// Whether this system's kernel runs 32-bit x86 programs, which Wine's 32-bit half is: a kernel
// built without them, or started without them, refuses every one.
#include <optional>

namespace qm {

// Tries a minimal 32-bit program that only exits, run from memory (no folder's noexec stands in
// the way): true when it ran, false when the kernel refused its format, nothing when it could not
// be tried.
std::optional<bool> KernelRuns32BitPrograms();

} // namespace qm
