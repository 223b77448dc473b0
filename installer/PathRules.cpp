/*
 * String-only Windows path helpers that never touch the file system and treat both separators
 * alike.
 */
#include "installer/PathRules.h"

namespace qm {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::string_view WithoutTrailingSeparator(std::string_view path)
{
    // Stops at one character, so a lone "\" stays a root instead of becoming empty.
    while (path.size() > 1 && IsSeparator(path.back()))
        path.remove_suffix(1);
    return path;
}

} // namespace

bool IsBareName(std::string_view name)
{
    // Rejects an empty name and any name of dots and blanks alone, such as "." or ". .".
    if (name.find_first_not_of(". ") == std::string_view::npos)
        return false;
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 32 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos)
            return false;
    return true;
}

std::string JoinPath(std::string_view folder, std::string_view name)
{
    std::string path(folder);
    // An empty folder still gets a separator, so joining "" and "a" gives "\a".
    if (path.empty() || !IsSeparator(path.back()))
        path += '\\';
    return path + std::string(name);
}

std::string FolderOf(std::string_view path)
{
    const auto last = path.find_last_of("\\/");
    // A path without a separator has no folder part: "a.txt" gives an empty folder, while "C:\a"
    // gives "C:".
    return last == std::string_view::npos ? std::string() : std::string(path.substr(0, last));
}

std::string NameOf(std::string_view path)
{
    const auto last = path.find_last_of("\\/");
    return std::string(last == std::string_view::npos ? path : path.substr(last + 1));
}

bool SamePath(std::string_view a, std::string_view b)
{
    a = WithoutTrailingSeparator(a);
    b = WithoutTrailingSeparator(b);
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folds '/' to '\' and ASCII letters to lower case, so "C:/Dir/" matches "c:\dir".
        auto fold = [](char c) { return c == '/' ? '\\' : c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (fold(a[i]) != fold(b[i]))
            return false;
    }
    return true;
}

} // namespace qm
