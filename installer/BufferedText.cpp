/*
 * Retries a text-filling Windows call with larger buffers until the text fits or the length cap is
 * reached.
 */
#include "installer/BufferedText.h"

#include <algorithm>

namespace qm {

std::optional<std::string> BufferedText(const std::function<std::uint32_t(char*, std::uint32_t)>& fill)
{
    for (std::uint32_t size = 260;;) {
        std::string buffer(size, '\0');
        const std::uint32_t length = fill(buffer.data(), size);
        if (length == 0)
            return std::nullopt;
        if (length < size) {
            buffer.resize(length);
            return buffer;
        }
        if (size >= LongestBufferedText)
            return std::nullopt;
        // The next size is the larger of the needed size reported and double the current one,
        // capped: a cut at 260 retries with 520, and a reported need of 1000 retries with 1000.
        size = std::min(std::max(length, 2 * size), LongestBufferedText);
    }
}

} // namespace qm
