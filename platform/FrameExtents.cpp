#include "platform/FrameExtents.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWindow>
#include <algorithm>

#if QT_CONFIG(xcb)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace qm {

#if QT_CONFIG(xcb)
namespace {

// Whether the window manager says it answers `question` (one of its _NET_SUPPORTED atoms).
bool Answers(Display* display, Atom question)
{
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096, False, XA_ATOM, &type, &format,
                           &count, &after, &data) != Success)
        return false;
    bool found = false;
    if (data && type == XA_ATOM && format == 32) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        found = std::find(atoms, atoms + count, question) != atoms + count;
    }
    if (data)
        XFree(data);
    return found;
}

// The window's frame extents as the window manager has set them on it; nothing until it has.
std::optional<QMargins> ReadExtents(Display* display, Window window, Atom extents)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, extents, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) != Success)
        return std::nullopt;
    std::optional<QMargins> read;
    if (data && type == XA_CARDINAL && format == 32 && count == 4) {
        // Xlib hands 32-bit items over as longs: left, right, top, bottom.
        const auto* sides = reinterpret_cast<const long*>(data);
        read = QMargins(int(sides[0]), int(sides[2]), int(sides[1]), int(sides[3]));
    }
    if (data)
        XFree(data);
    return read;
}

} // namespace
#endif

std::optional<QMargins> AskFrameExtents(const QWindow* window)
{
#if QT_CONFIG(xcb)
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display || !window || !window->handle())
        return std::nullopt;
    const Atom question = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    if (!Answers(display, question))
        return std::nullopt;
    const auto id = Window(window->winId());
    // An answer left from an earlier showing could be read for the new one.
    XDeleteProperty(display, id, extents);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = id;
    event.xclient.message_type = question;
    event.xclient.format = 32;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
    // The window manager answers by setting the extents on the window, at once as it goes.
    QElapsedTimer waited;
    waited.start();
    do {
        if (std::optional<QMargins> read = ReadExtents(display, id, extents))
            return read;
        QThread::usleep(500);
    } while (waited.elapsed() < 250);
#else
    static_cast<void>(window);
#endif
    return std::nullopt;
}

} // namespace qm
