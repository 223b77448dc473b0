#include "ReadyProbe.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace qm::bench {

namespace {
// Quiet time that counts as idle.
constexpr qint64 kIdleNs = 150'000'000;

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
} // namespace

std::optional<double> TimeToReady(const QString& program, const QStringList& arguments, int timeoutMs)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return std::nullopt;
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(xcb_connect(nullptr, nullptr),
                                                                                  &xcb_disconnect);
    xcb_connection_t* c = connection.get();
    if (xcb_connection_has_error(c))
        return std::nullopt;
    // Top-level windows are the root's children, so their mapping is seen there.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);

    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start();
    bool mapped = false;
    qint64 lastTicks = -1;
    qint64 lastBusy = 0;  // when the process was last seen using the processor
    std::optional<double> ready;
    while (!ready && clock.elapsed() < timeoutMs && !xcb_connection_has_error(c)) {
        while (const auto event = std::unique_ptr<xcb_generic_event_t, decltype(&std::free)>(xcb_poll_for_event(c),
                                                                                              &std::free)) {
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY
                && !reinterpret_cast<const xcb_map_notify_event_t*>(event.get())->override_redirect)
                mapped = true;
        }
        const qint64 ticks = CpuTicks(process.processId());
        if (ticks < 0)
            break;
        if (ticks != lastTicks) {
            lastTicks = ticks;
            lastBusy = clock.nsecsElapsed();
        }
        if (mapped && clock.nsecsElapsed() - lastBusy >= kIdleNs)
            ready = lastBusy / 1e6;
        QThread::msleep(5);
    }
    process.kill();
    process.waitForFinished();
    return ready;
}

} // namespace qm::bench
