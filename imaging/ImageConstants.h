#pragma once
// What the image classes and tools share: the error numbers they raise, as the language numbers
// its run-time errors, and the largest picture side they accept.

namespace qm {

inline constexpr int kErrSubscriptOutOfRange = 9;
inline constexpr int kMaxSide = 16384;

} // namespace qm
