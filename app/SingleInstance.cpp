#include "app/SingleInstance.h"

#include "platform/LocalSocket.h"
#include "platform/safewrite/CacheFolder.h"
#include "platform/safewrite/PosixIo.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <memory>
#include <sys/stat.h>
#include <utility>

namespace qm {

namespace {
const char kEnd = '\0';
const char kAck = '\1';

// One name per folder that holds the lock, named after the folder itself (its device and inode):
// starts that reach it by other names (a home through a link and through its real path) meet
// there, and isolated test homes never do.
QString BaseName()
{
    struct stat st {};
    const QString folder = InstanceGuard::Folder();
    const QByteArray identity = ::stat(QFile::encodeName(folder).constData(), &st) == 0
                                    ? QByteArray::number(quint64(st.st_dev)) + ' ' + QByteArray::number(quint64(st.st_ino))
                                    : folder.toUtf8();
    return "quillmere-" + QCryptographicHash::hash(identity, QCryptographicHash::Sha1).toHex().left(16);
}

QStringList Decode(const QByteArray& bytes)
{
    return QString::fromUtf8(bytes).split('\n', Qt::SkipEmptyParts);
}
} // namespace

QString InstanceGuard::Folder()
{
    // The user's own cache folder: every start of this user meets there, whatever its session's
    // runtime folder (none, or another display's).
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/Quillmere";
}

QString InstanceGuard::SocketPath()
{
    // Beside the lock; where that name is too long for a socket, in the runtime folder (which Qt
    // makes private to the user where the session has none).
    const QString beside = Folder() + '/' + BaseName() + ".socket";
    if (FitsSocketAddress(beside))
        return beside;
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    MakePrivateFolder(runtime);
    return runtime + '/' + BaseName() + ".socket";
}

InstanceGuard::InstanceGuard() = default;
InstanceGuard::~InstanceGuard() = default;

bool InstanceGuard::TryLock()
{
    if (!lock) {
        lock = std::make_unique<QLockFile>(Folder() + '/' + BaseName() + ".lock");
        lock->setStaleLockTime(0);  // a lock is stale only when the copy holding it is gone
    }
    return lock->tryLock(0);
}

FileResult<InstanceGuard::Outcome> InstanceGuard::Start(const QStringList& paths, int waitMs)
{
    // Only another running copy keeps this one from starting. A folder that cannot be this
    // user's alone (in another user's home, as root started with that home finds it; or with
    // no room left), a lock that cannot be written, or a socket that cannot be made: the
    // program runs on its own, and meets no later start.
    if (!MakeCacheFolder(Folder()))
        return Alone;
    const QDeadlineTimer deadline(waitMs);
    bool namedNone = false;  // the last look found a lock that names no copy
    for (;;) {
        if (TryLock()) {
            if (!Listen()) {
                lock->unlock();
                return Alone;
            }
            return Run;
        }
        if (lock->error() != QLockFile::LockFailedError)
            return Alone;
        // A lock that names no copy is one a start ended as it took it (a lock being taken names
        // its copy at once): one that still names none a moment later goes, unless a copy holds it.
        qint64 pid = 0;
        QString host, name;
        const bool names = lock->getLockInfo(&pid, &host, &name);
        if (!names && namedNone && lock->removeStaleLockFile())
            continue;
        namedNone = !names;
        if (HandOverToRunningInstance(paths, int(qMax<qint64>(deadline.remainingTime(), 0))))
            return HandedOver;
        if (deadline.hasExpired())
            return FileFailure{QStringLiteral("Quillmere is already running but does not answer.")};
        QThread::msleep(50);
    }
}

bool InstanceGuard::Listen()
{
    // Only the holder of the lock comes here, so a socket left behind belongs to a copy that
    // has ended; no running copy's socket is ever removed.
    QFile::remove(SocketPath());
    listener = std::make_unique<LocalListener>(kEnd, QByteArray(1, kAck));
    if (!listener->Listen(SocketPath())) {
        listener.reset();
        return false;
    }
    connect(listener.get(), &LocalListener::Received, this, [this](const QByteArray& message) { Received(Decode(message)); });
    return true;
}

void InstanceGuard::Received(const QStringList& paths)
{
    if (opener)
        opener(paths);
    else
        waiting += paths;
}

void InstanceGuard::SetReady(std::function<void(const QStringList&)> open)
{
    opener = std::move(open);
    if (!waiting.isEmpty())
        opener(std::exchange(waiting, {}));
}

bool HandOverToRunningInstance(const QStringList& paths, int waitMs)
{
    // The first copy answers once it holds the names, however long its start-up takes.
    const auto answer = AskLocalListener(InstanceGuard::SocketPath(), paths.join('\n').toUtf8() + kEnd, 1,
                                         QDeadlineTimer(waitMs));
    return answer && answer->at(0) == kAck;
}

} // namespace qm
