/*
 * Keeps the profile as lines and finds values by scanning. FindSection gives the first header of a
 * name, and FindKey searches from there up to the next header. Value and SetValue build on both,
 * and lines_.size() means not found.
 */
#include "installer/Profile.h"

namespace qm {

namespace {

std::string_view Trimmed(std::string_view text)
{
    // Only spaces and tabs count; an all-blank text gives an empty view.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// The name of a "[name]" line, or nothing for any other line.
bool SectionName(std::string_view line, std::string_view& name)
{
    line = Trimmed(line);
    if (line.empty() || line.front() != '[')
        return false;
    const auto close = line.find(']');
    // close - 1 is the name's length once '[' is dropped, and a line without ']' takes the rest of
    // the line as the name.
    name = Trimmed(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    return true;
}

} // namespace

Profile::Profile(std::string_view text)
{
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines_.emplace_back(line);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
}

std::size_t Profile::FindSection(std::string_view section) const
{
    std::string_view name;
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (SectionName(lines_[i], name) && SameName(name, section))
            return i;
    return lines_.size();
}

std::size_t Profile::FindKey(std::size_t header, std::string_view key) const
{
    std::string_view name;
    // Stops at the next header line; a line without '=' is passed over.
    for (std::size_t i = header + 1; i < lines_.size() && !SectionName(lines_[i], name); ++i) {
        const auto equals = lines_[i].find('=');
        // Splits at the first '=' and compares the trimmed key without regard to ASCII case.
        if (equals != std::string::npos && SameName(Trimmed(std::string_view(lines_[i]).substr(0, equals)), key))
            return i;
    }
    return lines_.size();
}

std::string Profile::Value(std::string_view section, std::string_view key) const
{
    const auto header = FindSection(section);
    if (header == lines_.size())
        return std::string(MissingValue);
    const auto line = FindKey(header, key);
    if (line == lines_.size())
        return std::string(MissingValue);
    // This first '=' is the one FindKey split on, so the value starts right after the key.
    std::string_view value = Trimmed(std::string_view(lines_[line]).substr(lines_[line].find('=') + 1));
    // Only double quotes are stripped, and only one enclosing pair.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    // A value longer than ProfileValueLimit characters is cut to that length.
    return std::string(value.substr(0, ProfileValueLimit));
}

void Profile::SetValue(std::string_view section, std::string_view key, std::string_view value)
{
    // Key and value go in as given, neither trimmed nor quoted, and they replace the whole old
    // line.
    std::string entry = std::string(key) + "=" + std::string(value);
    const auto header = FindSection(section);
    if (header == lines_.size()) {
        lines_.push_back("[" + std::string(section) + "]");
        lines_.push_back(std::move(entry));
        return;
    }
    const auto line = FindKey(header, key);
    if (line != lines_.size()) {
        lines_[line] = std::move(entry);
        return;
    }
    // After the section's last line that is not blank.
    std::size_t end = header + 1;
    std::string_view name;
    for (std::size_t i = header + 1; i < lines_.size() && !SectionName(lines_[i], name); ++i)
        if (!Trimmed(lines_[i]).empty())
            end = i + 1;
    lines_.insert(lines_.begin() + std::ptrdiff_t(end), std::move(entry));
}

std::string Profile::Text() const
{
    std::string text;
    for (const auto& line : lines_)
        text += line + "\r\n";
    return text;
}

} // namespace qm
