#pragma once
// Text that a Windows function writes into its caller's buffer (a program's own path, the system
// folder, an environment variable), read so that a cut-off text never passes for the whole one.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace qm {

// The longest text asked for, with its terminating NUL: the longest path Windows knows.
inline constexpr std::uint32_t LongestBufferedText = 32768;

// Calls `fill(buffer, size)` with growing buffers until the text fits. `fill` returns 0 when it
// failed, the text's length when the text fit (less than `size`), and otherwise `size` or more:
// the text was cut to the buffer (as the module-path function says) or needs that many characters
// with its NUL (as the system-folder and environment functions say). The whole text; nothing when
// the function failed or the text is longer than LongestBufferedText allows.
[[nodiscard]] std::optional<std::string> BufferedText(const std::function<std::uint32_t(char*, std::uint32_t)>& fill);

} // namespace qm
