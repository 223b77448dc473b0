#pragma once
// Path rules of the installer programs. Paths are Windows paths; "\" and "/" both separate folders.
#include <cstddef>
#include <string>
#include <string_view>

namespace qm {

// The longest path the programs' file functions take: MAX_PATH less the terminating NUL.
inline constexpr std::size_t LongestPath = 259;

// True for a bare file or folder name that stays inside the folder it is joined to: not empty, no
// folder separator, no drive colon, none of the characters a Windows name can't hold, and not made
// of dots and blanks alone (Windows drops trailing dots and blanks, so ". ." would become "..").
[[nodiscard]] bool IsBareName(std::string_view name);

// folder & "\" & name, with a single separator when the folder already ends in one (a drive's root).
[[nodiscard]] std::string JoinPath(std::string_view folder, std::string_view name);

// The folder part of a path (without its last separator) and the name part.
[[nodiscard]] std::string FolderOf(std::string_view path);
[[nodiscard]] std::string NameOf(std::string_view path);

// Whether two paths name the same place as Windows compares them: without regard to case, either
// separator, a trailing separator ignored.
[[nodiscard]] bool SamePath(std::string_view a, std::string_view b);

} // namespace qm
