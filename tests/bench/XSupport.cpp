/*
 * Looks up X atoms and checks which process a window names, each through a blocking xcb request
 * and reply that is freed with std::free.
 */
#include "XSupport.h"

#include <QByteArray>
#include <cstdlib>
#include <memory>

namespace qm::bench {

xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    // Passing 0 for only_if_exists makes the server create a missing atom; an error reply gives
    // XCB_ATOM_NONE.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(qstrlen(name)), name), nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

bool OwnedBy(xcb_connection_t* c, xcb_window_t window, qint64 pid)
{
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, Atom(c, "_NET_WM_PID"), XCB_ATOM_CARDINAL, 0, 1),
                               nullptr),
        &std::free);
    // A window without the property, or with less than one 32-bit value in it, counts as the
    // process's own.
    if (!reply || xcb_get_property_value_length(reply.get()) < 4)
        return true;
    // The pid is cut to 32 bits, as the property holds it.
    return *static_cast<const uint32_t*>(xcb_get_property_value(reply.get())) == uint32_t(pid);
}

} // namespace qm::bench
