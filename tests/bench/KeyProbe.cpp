/*
 * Starts a program under an X server, finds its main window, and measures how long a faked key
 * takes to show on screen and how much processor time the program spends on it. Start uses the one
 * shared xcb connection to launch the process and waits for it to map a window of its own. Once
 * the process's processor time stops changing, it puts a Damage watch on its largest top-level
 * window and every window inside it. Press and Time then focus that window, wait for idleness,
 * empty the damages and send the key through XTEST. Dispatch reads the damage reports and also
 * answers clipboard requests with the text SetClipboard stored.
 */
#include "KeyProbe.h"

#include "XKeyboard.h"
#include "XSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <cstdlib>
#include <poll.h>
#include <xcb/damage.h>
#include <xcb/xtest.h>

namespace qm::bench {

namespace {
// How often the processor time is read while waiting.
constexpr int kReadEveryMs = 2;
// The longest a key may take to be drawn.
constexpr qint64 kDrawnTimeoutNs = 30'000'000'000;

// Keysyms of the modifiers, turned into key codes through the server's keyboard map in Codes.
constexpr unsigned int kControl = 0xffe3, kShift = 0xffe1, kAlt = 0xffe9;

using Event = std::unique_ptr<xcb_generic_event_t, decltype(&std::free)>;

// The processor time all threads of the process have used so far, in nanoseconds.
qint64 CpuNs(qint64 pid)
{
    // Returns -1 when the task directory lists no threads, which means the process has ended or
    // cannot be read; WaitIdle then stops waiting and Time gives no result.
    qint64 total = 0;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    const QStringList threads = QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (threads.isEmpty())
        return -1;
    for (const QString& thread : threads) {
        QFile stat(tasks + "/" + thread + "/schedstat");
        // A thread that ends between the listing and the open adds nothing, and an empty read
        // gives 0 through value(0); e.g. threads whose first fields are 1500 and 500 sum to 2000.
        if (stat.open(QIODevice::ReadOnly))
            total += stat.readAll().split(' ').value(0).toLongLong();
    }
    return total;
}
} // namespace

// Each byte becomes one Key whose keysym is the byte as unsigned, so 0xe9 gives 233 rather than
// -23, with the rest of Key left at its defaults.
QVector<Key> KeysOf(const QByteArray& text)
{
    QVector<Key> keys;
    for (const char c : text)
        keys.append(Key{static_cast<unsigned char>(c)});
    return keys;
}

// One connection for all probes: an X server that loses its last client resets itself.
struct KeyProbe::Connection {
    xcb_connection_t* c = nullptr;
    xcb_window_t root = XCB_WINDOW_NONE;
    xcb_window_t window = XCB_WINDOW_NONE;  // the program's first top-level window
    QVector<xcb_damage_damage_t> damages;   // on that window and the windows inside it
    // The event code of a damage report on this server: the extension's first event plus
    // XCB_DAMAGE_NOTIFY, set by Start.
    uint8_t damageEvent = 0;
    // The probed program, killed and awaited by the destructor.
    QProcess process;

    static xcb_connection_t* Shared()
    {
        // Made on first use and closed only at program exit; a failed connection is kept too, so
        // Start checks it for an error on every call.
        static const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
            xcb_connect(nullptr, nullptr), &xcb_disconnect);
        return connection.get();
    }
    // The bench's own window, which owns the clipboard, and the text it hands out.
    static xcb_window_t& ClipboardOwner()
    {
        // Static so it outlives each probe; SetClipboard creates it once.
        static xcb_window_t owner = XCB_WINDOW_NONE;
        return owner;
    }
    static QByteArray& ClipboardText()
    {
        // Replaced by SetClipboard and read by Serve whenever a program asks for the clipboard as
        // text.
        static QByteArray text;
        return text;
    }

    // The key code that gives `keysym`, and whether Shift is needed for it.
    std::pair<xcb_keycode_t, bool> KeyCode(unsigned int keysym) const { return test::KeyCodeFor(c, keysym); }

    void Fake(uint8_t type, xcb_keycode_t code)
    {
        // Not flushed here; Send flushes once after the whole sequence.
        xcb_test_fake_input(c, type, code, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
    }

    // A key's code and the codes of the modifiers held with it, looked up in the server's
    // keyboard map: asked before a timed key, so the look-up's round trips are not timed.
    struct KeyCodes {
        xcb_keycode_t code;
        QVector<xcb_keycode_t> held;
    };
    KeyCodes Codes(const Key& key)
    {
        // Modifiers are looked up in the order Control, Shift, Alt, and only those wanted are
        // held; Shift is also held when the key's own code needs it.
        const auto [code, needsShift] = KeyCode(key.keysym);
        KeyCodes codes{code, {}};
        for (const auto& [wanted, modifier] : {std::pair{key.control, kControl}, std::pair{key.shift || needsShift, kShift},
                                               std::pair{key.alt, kAlt}})
            if (wanted)
                codes.held.append(KeyCode(modifier).first);
        return codes;
    }

    void Send(const KeyCodes& codes)
    {
        // Modifiers go down in order and come up in reverse, so Control+Shift+x sends Control,
        // Shift, x down, x up, Shift up, Control up, all in one flush.
        for (const xcb_keycode_t m : codes.held)
            Fake(XCB_KEY_PRESS, m);
        Fake(XCB_KEY_PRESS, codes.code);
        Fake(XCB_KEY_RELEASE, codes.code);
        for (auto m = codes.held.rbegin(); m != codes.held.rend(); ++m)
            Fake(XCB_KEY_RELEASE, *m);
        xcb_flush(c);
    }

    void Serve(const xcb_selection_request_event_t* request)
    {
        // Answers as the clipboard owner: TARGETS lists itself and the four text forms, any text
        // form gets the whole stored text as 8-bit data of the asked type, and anything else is
        // refused by a notify with no property.
        const xcb_atom_t targets = Atom(c, "TARGETS");
        const xcb_atom_t texts[] = {Atom(c, "UTF8_STRING"), XCB_ATOM_STRING, Atom(c, "text/plain"),
                                    Atom(c, "text/plain;charset=utf-8")};
        // A requestor that names no property gets the data in a property named after the target.
        xcb_atom_t property = request->property != XCB_ATOM_NONE ? request->property : request->target;
        if (request->target == targets) {
            QVector<xcb_atom_t> offered{targets};
            for (const xcb_atom_t text : texts)
                offered.append(text);
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, request->requestor, property, XCB_ATOM_ATOM, 32,
                                uint32_t(offered.size()), offered.constData());
        } else if (std::find(std::begin(texts), std::end(texts), request->target) != std::end(texts)) {
            const QByteArray& text = ClipboardText();
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, request->requestor, property, request->target, 8,
                                uint32_t(text.size()), text.constData());
        } else {
            property = XCB_ATOM_NONE;
        }
        xcb_selection_notify_event_t notify{};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = request->time;
        notify.requestor = request->requestor;
        notify.selection = request->selection;
        notify.target = request->target;
        notify.property = property;
        // No event mask is given, so the notify goes to the client that created the requesting
        // window.
        xcb_send_event(c, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
        xcb_flush(c);
    }

    // The largest top-level window the process shows: its main window.
    xcb_window_t LargestWindowOf(qint64 pid) const
    {
        xcb_window_t largest = XCB_WINDOW_NONE;
        // Starts at -1 so a window of zero area can still be chosen; NONE comes back when the tree
        // query fails or no window qualifies.
        int largestArea = -1;
        const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr), &std::free);
        if (!tree)
            return largest;
        const xcb_window_t* windows = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
                xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, windows[i]), nullptr), &std::free);
            const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
                xcb_get_geometry_reply(c, xcb_get_geometry(c, windows[i]), nullptr), &std::free);
            // Skips unmapped windows, override-redirect windows such as menus, and windows of
            // other processes.
            if (!attributes || !geometry || attributes->map_state != XCB_MAP_STATE_VIEWABLE
                || attributes->override_redirect || !OwnedBy(c, windows[i], pid))
                continue;
            // Children come in bottom-to-top stacking order, and only a strictly larger area
            // replaces the choice, so on a tie the lowest window wins.
            if (const int area = geometry->width * geometry->height; area > largestArea) {
                largest = windows[i];
                largestArea = area;
            }
        }
        return largest;
    }

    // Watches the window and every window inside it for drawing.
    void WatchDrawing(xcb_window_t w)
    {
        const xcb_damage_damage_t damage = xcb_generate_id(c);
        // Non-empty reporting sends one notify each time a damage goes from empty to damaged; the
        // id is kept for Dispatch to match and the destructor to destroy.
        xcb_damage_create(c, damage, w, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
        damages.append(damage);
        const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr), &std::free);
        // A failed tree query leaves this window watched without its children; windows made after
        // this call are not watched.
        if (!tree)
            return;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
            WatchDrawing(children[i]);
    }
};

std::unique_ptr<KeyProbe> KeyProbe::Start(const QString& program, const QStringList& arguments, int timeoutMs)
{
    // Returns null with no display, a broken connection, no Damage or XTEST extension, a program
    // that fails to start, or no window mapped within timeoutMs.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return nullptr;
    xcb_connection_t* c = Connection::Shared();
    if (!c || xcb_connection_has_error(c))
        return nullptr;
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c, &xcb_damage_id);
    const xcb_query_extension_reply_t* test = xcb_get_extension_data(c, &xcb_test_id);
    if (!damage || !damage->present || !test || !test->present)
        return nullptr;
    // The Damage version is negotiated before the extension's other requests are used.
    free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
    xcb_get_maximum_request_length(c);  // a 1 MB clipboard needs big requests

    std::unique_ptr<KeyProbe> probe(new KeyProbe);
    probe->x = std::make_unique<Connection>();
    Connection& x = *probe->x;
    x.c = c;
    x.damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
    x.root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Substructure notification on the root reports each top-level window as it is mapped.
    xcb_change_window_attributes(c, x.root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
    // Drops events already queued, so a window mapped before this program started cannot be taken
    // for its own.
    while (Event(xcb_poll_for_event(c), &std::free)) {
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    x.process.setProcessEnvironment(environment);
    x.process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    x.process.setStandardOutputFile(QProcess::nullDevice());
    x.process.start(program, arguments);
    if (!x.process.waitForStarted())
        return nullptr;
    probe->pid = x.process.processId();
    QElapsedTimer clock;
    clock.start();
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    while (x.window == XCB_WINDOW_NONE && clock.elapsed() < timeoutMs && !xcb_connection_has_error(c)) {
        while (const Event event{xcb_poll_for_event(c), &std::free}) {
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
            // Masking with 0x7f clears the flag that marks an event as sent by another client.
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY && !map->override_redirect
                && OwnedBy(c, map->window, probe->pid))
                x.window = map->window;
        }
        // Waits at most 10 ms for more events, so the timeout is checked at least that often.
        poll(&fd, 1, 10);
    }
    if (x.window == XCB_WINDOW_NONE)
        return nullptr;
    // The window mapped first need not be the main one, so once the program is idle the largest
    // window it owns is taken and watched.
    probe->WaitIdle(timeoutMs);
    x.window = x.LargestWindowOf(probe->pid);
    x.WatchDrawing(x.window);
    return probe;
}

KeyProbe::~KeyProbe()
{
    // x is null only when Start returned before creating it; the shared connection stays open for
    // later probes.
    if (!x)
        return;
    for (const xcb_damage_damage_t damage : x->damages)
        xcb_damage_destroy(x->c, damage);
    xcb_flush(x->c);
    x->process.kill();
    x->process.waitForFinished();
}

bool KeyProbe::Dispatch()
{
    bool drawn = false;
    // Drains every queued event; the result is true only when some report belongs to this probe's
    // damages.
    while (const Event event{xcb_poll_for_event(x->c), &std::free}) {
        const uint8_t type = event->response_type & 0x7f;
        if (type == x->damageEvent) {
            const auto* notify = reinterpret_cast<const xcb_damage_notify_event_t*>(event.get());
            drawn = drawn || x->damages.contains(notify->damage);
            // Emptying the damage makes the next drawing report again.
            xcb_damage_subtract(x->c, notify->damage, XCB_NONE, XCB_NONE);
        } else if (type == XCB_SELECTION_REQUEST) {
            // Clipboard requests are answered here, so a paste in the program finishes while the
            // bench waits.
            x->Serve(reinterpret_cast<const xcb_selection_request_event_t*>(event.get()));
        }
    }
    xcb_flush(x->c);
    return drawn;
}

void KeyProbe::WaitIdle(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // Starting at -1, the first reading always counts as a change, so idleness is measured from
    // the first reading onward.
    qint64 last = -1;
    qint64 lastBusy = 0;
    pollfd fd{xcb_get_file_descriptor(x->c), POLLIN, 0};
    while (clock.elapsed() < timeoutMs) {
        Dispatch();
        const qint64 cpu = CpuNs(pid);
        if (cpu < 0)
            return;
        const qint64 now = clock.nsecsElapsed();
        if (cpu != last) {
            last = cpu;
            lastBusy = now;
        } else if (now - lastBusy >= kIdleNs) {
            return;
        }
        // An X event wakes the wait early; otherwise the processor time is read again after
        // kReadEveryMs.
        poll(&fd, 1, kReadEveryMs);
    }
}

void KeyProbe::SetClipboard(const QByteArray& text)
{
    xcb_connection_t* c = x->c;
    xcb_window_t& owner = Connection::ClipboardOwner();
    if (owner == XCB_WINDOW_NONE) {
        // A 1x1 input-only window on the shared connection, kept across probes; requests for the
        // text arrive later through Dispatch.
        owner = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, owner, x->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
    }
    Connection::ClipboardText() = text;
    xcb_set_selection_owner(c, owner, Atom(c, "CLIPBOARD"), XCB_CURRENT_TIME);
    xcb_flush(c);
}

void KeyProbe::Press(const Key& key, const std::function<void()>& justBefore)
{
    // The keyboard comes to the window unless a window of the program (a box it opened) has it.
    const std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> focus(
        xcb_get_input_focus_reply(x->c, xcb_get_input_focus(x->c), nullptr), &std::free);
    // While a window of the program other than the root holds the focus, focus and stacking are
    // left alone.
    const bool ours = focus && focus->focus != XCB_WINDOW_NONE && focus->focus != XCB_INPUT_FOCUS_POINTER_ROOT
                      && focus->focus != x->root && OwnedBy(x->c, focus->focus, pid);
    if (!ours) {
        // Raised too: what is drawn under another window is not drawn on the screen.
        const uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(x->c, x->window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        xcb_set_input_focus(x->c, XCB_INPUT_FOCUS_POINTER_ROOT, x->window, XCB_CURRENT_TIME);
        xcb_flush(x->c);
    }
    // Waits after focusing, so drawing caused by the focus change is done before the damages are
    // emptied.
    WaitIdle();
    const auto codes = x->Codes(key);
    // Drawing before the key is not the key's. A damage is reported once on becoming non-empty,
    // so each is emptied, and the server's answer to a round trip shows it has done so.
    for (const xcb_damage_damage_t damage : x->damages)
        xcb_damage_subtract(x->c, damage, XCB_NONE, XCB_NONE);
    free(xcb_get_input_focus_reply(x->c, xcb_get_input_focus(x->c), nullptr));
    Dispatch();
    // Runs after the damages are emptied and the events are drained, just before the key goes out,
    // so Time's clock and CPU reading leave out the focus change and the waits.
    if (justBefore)
        justBefore();
    x->Send(codes);
}

void KeyProbe::Type(const QVector<Key>& keys)
{
    // Each key waits until the program is idle after the one before.
    for (const Key& key : keys)
        Press(key, {});
}

std::optional<KeyCost> KeyProbe::Time(const Key& key)
{
    QElapsedTimer clock;
    qint64 cpuBefore = -1;
    // The clock starts just before the key is sent.
    Press(key, [&] {
        cpuBefore = CpuNs(pid);
        clock.start();
    });
    pollfd fd{xcb_get_file_descriptor(x->c), POLLIN, 0};
    std::optional<qint64> drawn;
    // Stops at the first damage report, after 30 s, or when the connection breaks.
    while (!drawn && clock.nsecsElapsed() < kDrawnTimeoutNs && !xcb_connection_has_error(x->c)) {
        if (Dispatch())
            drawn = clock.nsecsElapsed();
        else
            poll(&fd, 1, 1);
    }
    // Processor time is read only once the program is idle again, so it also counts drawing after
    // the first report.
    WaitIdle();
    const qint64 cpuAfter = CpuNs(pid);
    // Returns nothing when the key was never drawn or either CPU reading failed.
    if (!drawn || cpuBefore < 0 || cpuAfter < 0)
        return std::nullopt;
    // Nanoseconds become milliseconds: a first report at 12,500,000 ns gives 12.5.
    return KeyCost{*drawn / 1e6, (cpuAfter - cpuBefore) / 1e6};
}

} // namespace qm::bench
