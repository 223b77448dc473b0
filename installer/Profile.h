#pragma once
// The package manifest's INI text, read and written the way the installer programs use it: section
// and key names compare without regard to case, a value is read with the default "..." and cut to
// 249 characters, and a write replaces the value of an existing key, adds a new key at the end of
// its section, or adds a new section at the end of the text. Lines that a write does not touch stay
// as they are; the text comes back with CR LF line ends.
#include <string>
#include <string_view>
#include <vector>

namespace qm {

inline constexpr std::string_view MissingValue = "...";
inline constexpr std::size_t ProfileValueLimit = 249;

class Profile {
public:
    explicit Profile(std::string_view text = {});

    // The key's value, or "..." when the section or the key is missing.
    [[nodiscard]] std::string Value(std::string_view section, std::string_view key) const;
    void SetValue(std::string_view section, std::string_view key, std::string_view value);
    [[nodiscard]] std::string Text() const;

private:
    // Index of the section's header line, or lines_.size() when there is none.
    [[nodiscard]] std::size_t FindSection(std::string_view section) const;
    // Index of the key's line inside the section starting at `header`, or lines_.size().
    [[nodiscard]] std::size_t FindKey(std::size_t header, std::string_view key) const;

    std::vector<std::string> lines_;
};

} // namespace qm
