#pragma once
// Three small shared services: the recent-files list, the status line and the colour table.
#include <QString>
#include <array>
#include <optional>

namespace qm {

// Twelve paths, newest first; "untitled" or "error" mark empty places.
inline std::array<QString, 12> RecentFiles;
// How many recent-file menu items show a file (0 to 12).
inline int RecentCount = 0;

// Puts `path` at the top of the list, updates the menu and stores the list.
void AddRecentFile(const QString& path);
// Replaces the text of the main window's status line.
void SetStatusText(const QString& text);
// The status text after a file was opened: its name, size in kilobytes (rounded up) and date.
QString FileOpenedText(const QString& path);

// The colour names of the language and their values (red + 256 x green + 65536 x blue).
inline std::array<QString, 17> ColorNames;
inline std::array<long, 17> ColorValues;
// The system colour reference for button faces, held by "Buttonface".
constexpr long ButtonFaceColor = -2147483633L;

void FillColorTable();
std::optional<long> ColorNameToRGB(const QString& name);
// `value` is the decimal text of a colour value; no result for a miss or a text that is no number.
std::optional<QString> RGBToColorName(const QString& value);

} // namespace qm
