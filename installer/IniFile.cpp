#include "installer/IniFile.h"

#include <algorithm>
#include <optional>

namespace qm {

namespace {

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
    if (eq == std::string_view::npos || SectionName(line))
        return std::nullopt;
    return Entry{Trim(line.substr(0, eq)), Trim(line.substr(eq + 1))};
}

bool BreaksLines(std::string_view s)
{
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

} // namespace

IniFile::IniFile(std::string_view text)
{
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
    std::string_view found = defaultValue;
    bool inSection = false;
    for (const std::string& line : lines) {
        if (const auto name = SectionName(line)) {
            inSection = SameName(*name, Trim(section));
        } else if (const auto entry = KeyLine(line); inSection && entry && SameName(entry->key, Trim(key))) {
            found = entry->value;
            if (found.size() >= 2 && (found.front() == '"' || found.front() == '\'') && found.back() == found.front())
                found = found.substr(1, found.size() - 2);
            break;
        }
    }
    return std::string(found.substr(0, bufferSize == 0 ? 0 : bufferSize - 1));
}

bool IniFile::Set(std::string_view section, std::string_view key, std::string_view value)
{
    section = Trim(section);
    key = Trim(key);
    if (section.empty() || key.empty() || BreaksLines(section) || BreaksLines(key) || BreaksLines(value)
        || section.find(']') != std::string_view::npos || key.find('=') != std::string_view::npos || key.front() == '[')
        return false;

    std::optional<std::size_t> sectionEnd;  // after the last non-blank line of the first such section
    bool inSection = false;
    bool inFirst = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (const auto name = SectionName(lines[i])) {
            inSection = SameName(*name, section);
            inFirst = inSection && !sectionEnd;
            if (inFirst)
                sectionEnd = i + 1;
            continue;
        }
        if (!inSection)
            continue;
        if (const auto entry = KeyLine(lines[i]); entry && SameName(entry->key, key)) {
            lines[i] = std::string(entry->key) + "=" + std::string(value);
            return true;
        }
        if (inFirst && !Trim(lines[i]).empty())
            sectionEnd = i + 1;
    }
    const std::string entry = std::string(key) + "=" + std::string(value);
    if (sectionEnd) {
        lines.insert(lines.begin() + std::ptrdiff_t(*sectionEnd), entry);
    } else {
        std::string header(1, '[');
        header.append(section).push_back(']');
        lines.push_back(header);
        lines.push_back(entry);
    }
    return true;
}

std::string IniFile::Text() const
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

} // namespace qm
