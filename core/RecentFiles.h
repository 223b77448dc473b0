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

// Where the list and the status line are shown: the main window attaches its recent-files menu
// and panel 1 of its status bar while it lives. With nothing attached the list is still kept and
// stored, and status texts go nowhere.
class RecentFilesDisplay {
public:
    struct Hooks {
        std::function<void()> listChanged;  // show the list again
        std::function<void(const QString&)> statusLine;
    };
    static void Attach(Hooks hooks);
    static void Detach();
    static void ListChanged();
    static void ShowStatus(const QString& text);

private:
    static Hooks& Attached();
};

// Puts `path` at the top of the list, updates the menu and stores the list.
void AddRecentFile(const QString& path);
// Replaces the text of the status line.
void SetStatusText(const QString& text);
// The status text after a file was opened: its name, size in kilobytes (rounded up) and date.
QString FileOpenedText(const QString& path);

} // namespace qm
