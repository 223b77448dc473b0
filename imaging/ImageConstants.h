#pragma once
// What the image tools share: the largest picture side they accept.

namespace qm {

inline constexpr int kMaxSide = 16384;

} // namespace qm
