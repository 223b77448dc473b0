#pragma once
// The keyboard of an X display, for the tests and the bench that type on it through the server.
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

namespace qm::test {

// The key code that gives `keysym` in the server's keyboard map, and whether Shift is needed for
// it; code 0 where no key gives it.
inline std::pair<xcb_keycode_t, bool> KeyCodeFor(xcb_connection_t* c, unsigned int keysym)
{
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> map(
        xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, setup->min_keycode, uint8_t(count)), nullptr),
        &std::free);
    if (!map)
        return {0, false};
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
    const int perCode = map->keysyms_per_keycode;
    for (int column = 0; column < std::min(perCode, 2); ++column)
        for (int code = 0; code < count; ++code)
            if (syms[code * perCode + column] == keysym)
                return {xcb_keycode_t(setup->min_keycode + code), column == 1};
    return {0, false};
}

} // namespace qm::test
