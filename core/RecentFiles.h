#pragma once
// The recent-files list, kept and stored, and shown by the main window while it lives.
#include <QString>
#include <array>
#include <functional>

namespace qm {

// Twelve paths, newest first; "untitled" or "error" mark empty places.
inline std::array<QString, 12> RecentFiles;
// How many recent-file menu items show a file (0 to 12).
inline int RecentCount = 0;

// Where the list is shown: the main window attaches its recent-files menu while it lives. With
// nothing attached the list is still kept and stored.
class RecentFilesDisplay {
public:
    static void Attach(std::function<void()> listChanged);
    static void Detach();
    static void ListChanged();

private:
    static std::function<void()>& Attached();
};

// Puts `path` at the top of the list, updates the menu and stores the list.
void AddRecentFile(const QString& path);
// The status text after a file was opened: its name, size in kilobytes (rounded up) and date.
QString FileOpenedText(const QString& path);

} // namespace qm
