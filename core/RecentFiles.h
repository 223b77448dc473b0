#pragma once
// Two small shared services: the recent-files list and the status line.
#include <QString>
#include <array>
#include <functional>

namespace qm {

// Twelve paths, newest first; "untitled" or "error" mark empty places.
inline std::array<QString, 12> RecentFiles;
// How many recent-file menu items show a file (0 to 12).
inline int RecentCount = 0;

// Where the list is shown (the main window's recent-files menu), told after each change.
inline std::function<void()> RecentFilesShown;
// Where the status line is (panel 1 of the main window's status bar).
inline std::function<void(const QString&)> StatusLineWriter;

// Puts `path` at the top of the list, updates the menu and stores the list.
void AddRecentFile(const QString& path);
// Replaces the text of the status line.
void SetStatusText(const QString& text);
// The status text after a file was opened: its name, size in kilobytes (rounded up) and date.
QString FileOpenedText(const QString& path);

} // namespace qm
