/*
 * Reports whether Num Lock and Caps Lock are locked, asking an installed reader first and
 * otherwise the X display's keyboard state through XKB. The reader sits in a function-local
 * static, so tests can replace it and an empty one brings back the display. Without an X11
 * display, when the state cannot be read, or in a build without xcb, both states stay unknown.
 */
#include "platform/LockKeys.h"

#include <QGuiApplication>

#if QT_CONFIG(xcb)
#include <X11/XKBlib.h>
#include <X11/keysym.h>
#endif

namespace qm {

namespace {
LockKeysReader& Reader()
{
    static LockKeysReader r;
    return r;
}

LockKeyStates ReadDisplay()
{
#if QT_CONFIG(xcb)
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    XkbStateRec state;
    if (!display || XkbGetState(display, XkbUseCoreKbd, &state) != Success)
        return {};
    // Num Lock's modifier depends on the keyboard map; a map without the key has no Num Lock.
    const unsigned numMask = XkbKeysymToModifiers(display, XK_Num_Lock);
    LockKeyStates states;
    if (numMask)
        states.numLock = (state.locked_mods & numMask) != 0;
    // LockMask is the core X modifier for Caps Lock.
    states.capsLock = (state.locked_mods & LockMask) != 0;
    return states;
#else
    return {};
#endif
}
} // namespace

void SetLockKeysReader(LockKeysReader reader)
{
    Reader() = std::move(reader);
}

LockKeyStates ReadLockKeys()
{
    return Reader() ? Reader()() : ReadDisplay();
}

} // namespace qm
