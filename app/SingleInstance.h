#pragma once
// One running program per user. The first start takes a per-user lock at once and listens for
// later starts; a later start hands its command-line files to the first and ends quietly, waiting
// for the first while it is still starting. Files handed over while the first is starting are
// kept until its main window is ready.
#include "platform/FileResult.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

namespace qm {

class LocalListener;

class InstanceGuard : public QObject {
    Q_OBJECT
public:
    enum Outcome { Run, HandedOver, Alone };

    InstanceGuard();
    ~InstanceGuard() override;

    // Takes the lock and starts listening (Run), or hands `paths` to the copy that holds it
    // (HandedOver); runs without either (Alone) where the lock's folder, the lock or the socket
    // cannot be had for any reason but another running copy. A failure, saying why, when a
    // running copy holds the lock and takes no files within `waitMs`.
    FileResult<Outcome> Start(const QStringList& paths, int waitMs = 30000);
    // From now on handed files go to `open`; those that came earlier go there at once.
    void SetReady(std::function<void(const QStringList&)> open);

    // The per-user folder that holds the lock and, where its name fits, the socket: in the user's
    // cache folder, private to the user; the start makes it only where that folder may be made.
    static QString Folder();
    static QString SocketPath();

private:
    enum class Lock { Taken, Held, Failed };  // held: by another running copy
    Lock TryLock();
    void Unlock();
    bool Listen();
    void Received(const QStringList& paths);

    int lock = -1;  // the lock file, locked while this copy runs
    std::unique_ptr<LocalListener> listener;  // goes before the lock is let go
    QStringList waiting;
    std::function<void(const QStringList&)> opener;
};

// Sends `paths` to the copy listening on SocketPath(); true once that copy has taken them.
bool HandOverToRunningInstance(const QStringList& paths, int waitMs);

} // namespace qm
