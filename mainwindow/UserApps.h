#pragma once
// The user applications: up to ten programs of the user's choice (`UserApps`, slots 1 to 10,
// "none" for an empty slot), shown as the first ten items of the toolbar's "User" drop-down.
class QWidget;

namespace qm {

class IFrame;

// The key of slot k's drop-down item (1 to 10): "one" to "ten".
const char* UserAppKey(int k);
// Shows each slot's program file name on its drop-down item and hides the items of empty slots.
void RefreshUserApps(IFrame& frame);
// Starts the program of slot k (1 to 10) in its own folder; nothing happens when its file is missing.
void StartUserApp(int k);
// The "User" button: starts the file of slot 1 as a program, from the current folder, or lets the
// user choose programs while that slot is empty ("none" in any letter case).
void UserButtonClick(IFrame& frame);
// Shows the user-applications dialog modally, owned by `owner` (the main window when none); OK
// shows its programs on `frame`'s toolbar.
void ShowUserAppsDialog(IFrame& frame, QWidget* owner = nullptr);

} // namespace qm
