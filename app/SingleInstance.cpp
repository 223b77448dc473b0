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
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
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
    static_cast<void>(MakeCacheFolder(runtime));  // where it cannot be this user's, no copy listens there
    return runtime + '/' + BaseName() + ".socket";
}

InstanceGuard::InstanceGuard() = default;

InstanceGuard::~InstanceGuard()
{
    listener.reset();
    Unlock();  // the file stays for the next start
}

InstanceGuard::Lock InstanceGuard::TryLock()
{
    // The lock is a file that stays where it is once made, held for as long as this copy runs:
    // the system lets it go with the copy, however the copy ends, so what the file holds, or
    // whether it holds anything, says nothing about who holds it, and no start ever removes it.
    const QByteArray path = QFile::encodeName(Folder() + '/' + BaseName() + ".lock");
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (lock < 0)
            lock = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (lock < 0)
            return Lock::Failed;
        if (::flock(lock, LOCK_EX | LOCK_NB) != 0)
            return errno == EWOULDBLOCK ? Lock::Held : Lock::Failed;
        // A file removed or replaced since it was opened here (by a cleaner of the cache) is not
        // the one later starts meet: the lock is taken again on the one they do.
        struct stat held {}, named {};
        if (::fstat(lock, &held) == 0 && ::lstat(path.constData(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino) {
            // The copy that holds it, for whoever looks; a lock that cannot be written is none.
            const QByteArray holder = QByteArray::number(::getpid()) + '\n';
            return ::ftruncate(lock, 0) == 0 && WriteAllTo(lock, holder.constData(), holder.size()) ? Lock::Taken
                                                                                                 : Lock::Failed;
        }
        ::close(lock);
        lock = -1;
    }
    return Lock::Failed;
}

void InstanceGuard::Unlock()
{
    if (lock >= 0)
        ::close(lock);
    lock = -1;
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
    for (;;) {
        switch (TryLock()) {
        case Lock::Taken:
            if (!Listen()) {
                Unlock();
                return Alone;
            }
            return Run;
        case Lock::Failed:
            Unlock();
            return Alone;
        case Lock::Held:
            break;
        }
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
