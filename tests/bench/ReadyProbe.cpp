#include "ReadyProbe.h"

#include "XSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <poll.h>
#include <unistd.h>

namespace qm::bench {

namespace {
// How often the mapped window is pinged until it answers, and how often the processor time is read.
constexpr int kTickMs = 5;

// The processor time the process has used so far, in clock ticks.
qint64 CpuTicks(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // The fields after the command name (which may hold blanks) start past its closing paren.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? fields[11].toLongLong() + fields[12].toLongLong() : -1;
}

// The resident memory of the process, in megabytes.
double ResidentMb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// Asks the client of `window` to answer through its event loop; the answer comes back on the root.
void Ping(xcb_connection_t* c, xcb_window_t window, xcb_atom_t protocols, xcb_atom_t ping, uint32_t serial)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = protocols;
    event.data.data32[0] = ping;
    event.data.data32[1] = serial;
    event.data.data32[2] = window;
    xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    xcb_flush(c);
}
} // namespace

std::optional<StartTimes> TimeToReady(const QString& program, const QStringList& arguments, int timeoutMs)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return std::nullopt;
    // One connection for all starts: an X server that loses its last client resets itself and
    // refuses connections meanwhile, which the next start would run into.
    static const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(xcb_connect(nullptr, nullptr),
                                                                                         &xcb_disconnect);
    xcb_connection_t* c = connection.get();
    if (xcb_connection_has_error(c))
        return std::nullopt;
    // What the previous start left queued is not this start's.
    while (std::unique_ptr<xcb_generic_event_t, decltype(&std::free)>(xcb_poll_for_event(c), &std::free)) {
    }
    // Top-level windows are the root's children, so their mapping is seen there. Ping answers go to
    // the root's redirect holder and to its structure (Qt) or substructure (GTK) listeners, so both
    // listener masks are set: the redirect may be held by a window manager.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t protocols = Atom(c, "WM_PROTOCOLS");
    const xcb_atom_t ping = Atom(c, "_NET_WM_PING");
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);

    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));  // its windows are watched on X
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start();
    xcb_window_t window = XCB_WINDOW_NONE;  // the first top-level window of the program
    uint32_t pings = 0;
    qint64 nextPing = 0;
    std::optional<qint64> ready;
    qint64 lastTicks = -1;
    qint64 lastBusy = 0;  // when the process was last seen using the processor
    std::optional<StartTimes> times;
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    while (!times && clock.elapsed() < timeoutMs && !xcb_connection_has_error(c)) {
        while (const auto event = std::unique_ptr<xcb_generic_event_t, decltype(&std::free)>(xcb_poll_for_event(c),
                                                                                              &std::free)) {
            const auto type = event->response_type & 0x7f;
            if (type == XCB_MAP_NOTIFY && window == XCB_WINDOW_NONE) {
                const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
                if (!map->override_redirect && OwnedBy(c, map->window, process.processId()))
                    window = map->window;
            } else if (type == XCB_CLIENT_MESSAGE && window != XCB_WINDOW_NONE && !ready) {
                const auto* answer = reinterpret_cast<const xcb_client_message_event_t*>(event.get());
                if (answer->window == root && answer->type == protocols && answer->data.data32[0] == ping
                    && answer->data.data32[2] == window && answer->data.data32[1] >= 1 && answer->data.data32[1] <= pings)
                    ready = clock.nsecsElapsed();
            }
        }
        const qint64 now = clock.nsecsElapsed();
        if (window != XCB_WINDOW_NONE && !ready && now >= nextPing) {
            Ping(c, window, protocols, ping, ++pings);
            nextPing = now + kTickMs * 1'000'000LL;
        }
        const qint64 ticks = CpuTicks(process.processId());
        if (ticks < 0)
            break;
        if (ticks != lastTicks) {
            lastTicks = ticks;
            lastBusy = now;
        }
        if (ready && now - lastBusy >= kIdleNs)
            times = StartTimes{*ready / 1e6, std::max(*ready, lastBusy) / 1e6, ticks * 1000.0 / sysconf(_SC_CLK_TCK),
                               ResidentMb(process.processId())};
        else
            poll(&fd, 1, kTickMs);  // wakes early when an event (such as the ping answer) arrives
    }
    process.kill();
    process.waitForFinished();
    return times;
}

} // namespace qm::bench
