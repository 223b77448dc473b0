#pragma once
// Times a program's start on the X display: from its start until its first top-level window is
// mapped and the program answers a window-manager ping through its event loop (ready for input),
// and until it has also gone idle (no processor time used for a while, so work done in idle time
// is finished), with the processor time and memory it used by then. The same measure serves any toolkit, so Quillmere and other editors are timed alike.
#include <QString>
#include <QStringList>
#include <optional>

namespace qm::bench {

struct StartTimes {
    double readyMs = 0;   // window mapped and the first ping after it answered
    double idleMs = 0;    // window mapped and no processor time used since
    double cpuMs = 0;     // processor time used until idle, by all of the program's threads
    double memoryMb = 0;  // resident memory once idle
};

// Milliseconds from start to ready and to idle; nothing without an X display or when the program
// is not ready and idle within `timeoutMs`. The program is ended afterwards.
std::optional<StartTimes> TimeToReady(const QString& program, const QStringList& arguments, int timeoutMs = 60000);

} // namespace qm::bench
