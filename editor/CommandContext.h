#pragma once
// When a command of the main window can run.

namespace qm {

// Always; while a code window is the active child; or while a program that can run is (a code
// window, a design surface). The code-window manager and the design surface say when a context
// begins and ends, and the frame turns the commands of that context on or off.
enum class CommandContext { Always, CodeWindow, Runnable };

} // namespace qm
