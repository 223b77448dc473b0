#pragma once
// Profile (INI) files read and written by the rules of the Windows private-profile functions, on
// the file's bytes: "[section]" lines, each followed by its "key=value" lines. Section and key
// names compare without regard to case (ASCII letters); a value read is trimmed of blanks and of
// one pair of enclosing quotes and cut to the reader's buffer; a write replaces a key's value in
// place, adds a new key at the end of its section and a new section at the end of the file, and
// leaves every other line as it was. A value that reading would not give back whole (blanks at
// either end, enclosing quotes) is written in double quotes. Plain C++ without Qt, so that the
// installer programs can share it.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qm {

class IniFile {
public:
    IniFile() = default;
    // Takes a file's text; lines may end in CR LF or LF.
    explicit IniFile(std::string_view text);

    // The value of `key` in `section`, or `defaultValue` when the key isn't there, at most
    // bufferSize - 1 bytes of it (a buffer of 250 gives at most 249).
    std::string Get(std::string_view section, std::string_view key, std::string_view defaultValue,
                    std::size_t bufferSize) const;
    // Every key of `section` with its value as Get reads it, in one pass over the file; the keys
    // are folded to lower case.
    std::unordered_map<std::string, std::string> Section(std::string_view section, std::size_t bufferSize) const;
    // Writes `value` under `key` in `section`; false, with nothing changed, when the names or the
    // value would break the file's lines (a line break or NUL anywhere, "]" in a section name,
    // "=" in a key or a key starting with "[", an empty name).
    bool Set(std::string_view section, std::string_view key, std::string_view value);
    // Drops every section of that name with all its lines and adds the section afresh at the end of
    // the file, holding `entries` in their order; false, with nothing changed, when a name or value
    // would break the file's lines (as for Set).
    bool ReplaceSection(std::string_view section, const std::vector<std::pair<std::string, std::string>>& entries);
    // Drops every section of that name with all its lines.
    void RemoveSection(std::string_view section);
    // The file's text, every line ended by CR LF.
    std::string Text() const;

private:
    std::vector<std::string> lines;
};

} // namespace qm
