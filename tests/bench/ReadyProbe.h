#pragma once
// Times a program's start on the X display: from its start until its first top-level window is
// mapped and the program has gone idle (no processor time used for a while). The same measure
// serves any toolkit, so Quillmere and other editors are timed alike.
#include <QString>
#include <QStringList>
#include <optional>

namespace qm::bench {

// Milliseconds from start to ready; nothing without an X display or when the program is not
// ready within `timeoutMs`. The program is ended afterwards.
std::optional<double> TimeToReady(const QString& program, const QStringList& arguments, int timeoutMs = 60000);

} // namespace qm::bench
