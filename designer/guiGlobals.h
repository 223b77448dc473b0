#pragma once
// The design surface's own switches, which the tool palette sets and the surface reads.
namespace qm {

inline bool guiGridOn = true;    // the dot grid is shown and controls snap to it
inline bool guiLocked = false;   // controls cannot be moved or sized
inline bool guiOpen = false;     // the design surface is loaded

} // namespace qm
