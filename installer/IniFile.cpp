/*
 * Keeps the file as a list of lines and scans them afresh on every call. Each section line
 * switches an in-section flag, and key lines are matched only while it is set. Writes check the
 * names and value before touching any line, and they quote a value exactly when a later read would
 * change it.
 */
#include "installer/IniFile.h"

#include <algorithm>
#include <optional>

namespace qm {

namespace {

// Only spaces and tabs count as blanks.
std::string_view Trim(std::string_view s)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool SameName(std::string_view a, std::string_view b)
{
    // Folds only ASCII A to Z, so bytes above 127 must match exactly.
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// The name of a "[section]" line; nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view line)
{
    line = Trim(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    line.remove_prefix(1);
    // Text after the first ']' is ignored, and a line without one takes the rest as the name: "[
    // Main" gives "Main".
    return Trim(line.substr(0, line.find(']')));
}

struct Entry {
    std::string_view key;
    std::string_view value;
};

// The key and value of a "key=value" line; nothing for any other line.
std::optional<Entry> KeyLine(std::string_view line)
{
    const std::size_t eq = line.find('=');
    // A section line is never a key line, even when it holds '=' as "[a=b]" does.
    if (eq == std::string_view::npos || SectionName(line))
        return std::nullopt;
    // Splits at the first '=', so "a=b=c" gives key "a" and value "b=c".
    return Entry{Trim(line.substr(0, eq)), Trim(line.substr(eq + 1))};
}

bool BreaksLines(std::string_view s)
{
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// Whether a section name, or a key and its value, can be written without breaking the file's
// lines; the names are trimmed already.
bool WritableSection(std::string_view section)
{
    return !section.empty() && !BreaksLines(section) && section.find(']') == std::string_view::npos;
}

bool WritableEntry(std::string_view key, std::string_view value)
{
    // A key starting with '[' would read back as a section line.
    return !key.empty() && !BreaksLines(key) && !BreaksLines(value) && key.find('=') == std::string_view::npos
        && key.front() != '[';
}

std::string CutToBuffer(std::string_view value, std::size_t bufferSize)
{
    // Keeps one byte for the NUL the way a C buffer does: size 0 gives nothing, and size 5 gives
    // at most 4 bytes.
    return std::string(value.substr(0, bufferSize == 0 ? 0 : bufferSize - 1));
}

// A value as a reader gets it: without one pair of enclosing quotes, cut to the reader's buffer.
std::string ValueAsRead(std::string_view value, std::size_t bufferSize)
{
    // Either quote kind is stripped only when the same kind ends the value, so 'x' gives x but 'x"
    // stays as it is.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return CutToBuffer(value, bufferSize);
}

// A value as a "key=value" line holds it: enclosed in double quotes where reading would lose some of
// it otherwise (blanks at either end, or a pair of enclosing quotes of its own), as it is elsewhere.
std::string ValueAsWritten(std::string_view value)
{
    // Reads the value back with a buffer too large to cut it. When that gives the value unchanged,
    // it is written bare; " a" reads as "a", so it is written quoted.
    if (ValueAsRead(Trim(value), value.size() + 1) == value)
        return std::string(value);
    std::string quoted(1, '"');
    quoted.append(value).push_back('"');
    return quoted;
}

std::string SectionLine(std::string_view section)
{
    std::string line(1, '[');
    line.append(section).push_back(']');
    return line;
}

// Folds the same letters SameName does, so Section's keys match the names Get would match.
std::string FoldedName(std::string_view name)
{
    std::string folded(name);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return folded;
}

} // namespace

IniFile::IniFile(std::string_view text)
{
    // A last line without a newline is kept, and a trailing newline adds no empty line.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
}

std::string IniFile::Get(std::string_view section, std::string_view key, std::string_view defaultValue,
                         std::size_t bufferSize) const
{
    bool inSection = false;
    for (const std::string& line : lines) {
        // Every section line resets the flag, so the key is looked up in every section of that
        // name, and the first match in file order wins.
        if (const auto name = SectionName(line))
            inSection = SameName(*name, Trim(section));
        else if (const auto entry = KeyLine(line); inSection && entry && SameName(entry->key, Trim(key)))
            return ValueAsRead(entry->value, bufferSize);
    }
    return CutToBuffer(defaultValue, bufferSize);
}

std::unordered_map<std::string, std::string> IniFile::Section(std::string_view section, std::size_t bufferSize) const
{
    std::unordered_map<std::string, std::string> values;
    bool inSection = false;
    // try_emplace keeps the first value of a key that appears twice, the same value Get returns.
    for (const std::string& line : lines) {
        if (const auto name = SectionName(line))
            inSection = SameName(*name, Trim(section));
        else if (const auto entry = KeyLine(line); inSection && entry)
            values.try_emplace(FoldedName(entry->key), ValueAsRead(entry->value, bufferSize));
    }
    return values;
}

bool IniFile::Set(std::string_view section, std::string_view key, std::string_view value)
{
    section = Trim(section);
    key = Trim(key);
    // Names are trimmed before the checks, but the value is not; leading or trailing blanks in it
    // are kept by quoting.
    if (!WritableSection(section) || !WritableEntry(key, value))
        return false;

    std::optional<std::size_t> sectionEnd;  // after the last non-blank line of the first such section
    bool inSection = false;
    bool inFirst = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (const auto name = SectionName(lines[i])) {
            inSection = SameName(*name, section);
            // Only the first section of the name takes a new key. sectionEnd starts right after
            // its header, so an empty section gets the key directly below.
            inFirst = inSection && !sectionEnd;
            if (inFirst)
                sectionEnd = i + 1;
            continue;
        }
        if (!inSection)
            continue;
        // An existing key is replaced in whichever section of the name holds it, and the line
        // keeps the key's own spelling.
        if (const auto entry = KeyLine(lines[i]); entry && SameName(entry->key, key)) {
            lines[i] = std::string(entry->key) + "=" + ValueAsWritten(value);
            return true;
        }
        // Blank lines at the end of the section stay after the new key.
        if (inFirst && !Trim(lines[i]).empty())
            sectionEnd = i + 1;
    }
    const std::string entry = std::string(key) + "=" + ValueAsWritten(value);
    if (sectionEnd) {
        lines.insert(lines.begin() + std::ptrdiff_t(*sectionEnd), entry);
    } else {
        lines.push_back(SectionLine(section));
        lines.push_back(entry);
    }
    return true;
}

bool IniFile::ReplaceSection(std::string_view section, const std::vector<std::pair<std::string, std::string>>& entries)
{
    section = Trim(section);
    if (!WritableSection(section))
        return false;
    // Every entry is checked before anything is removed, so a refused call leaves the lines as
    // they were.
    for (const auto& [key, value] : entries)
        if (!WritableEntry(Trim(key), value))
            return false;

    RemoveSection(section);
    lines.push_back(SectionLine(section));
    for (const auto& [key, value] : entries)
        lines.push_back(std::string(Trim(key)) + "=" + ValueAsWritten(value));
    return true;
}

void IniFile::RemoveSection(std::string_view section)
{
    section = Trim(section);
    std::vector<std::string> kept;
    bool inSection = false;
    for (std::string& line : lines) {
        if (const auto name = SectionName(line))
            inSection = SameName(*name, section);
        // The flag is set before the keep test, so the section's header line is dropped as well,
        // while lines before any section are kept.
        if (!inSection)
            kept.push_back(std::move(line));
    }
    lines = std::move(kept);
}

std::string IniFile::Text() const
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

} // namespace qm
