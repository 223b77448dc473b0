#pragma once
// What the bench's probes of programs on the X display share.
#include <xcb/xcb.h>

#include <QtGlobal>

namespace qm::bench {

// Quiet time that counts as idle: no processor time used for this long.
inline constexpr qint64 kIdleNs = 150'000'000;

// The atom of `name`, made when the server has none yet.
xcb_atom_t Atom(xcb_connection_t* c, const char* name);
// Whether `window` may belong to process `pid`: it names that process, or names none.
bool OwnedBy(xcb_connection_t* c, xcb_window_t window, qint64 pid);

} // namespace qm::bench
