#pragma once
// One running program per user: a second start hands its command-line files to the first
// and ends quietly.
#include <QStringList>
#include <functional>

namespace qm {

// Sends `paths` to a running instance; true when one took them.
bool HandOverToRunningInstance(const QStringList& paths);
// Listens for later starts; `open` receives the paths each of them hands over.
void ListenForOtherInstances(std::function<void(const QStringList&)> open);

} // namespace qm
