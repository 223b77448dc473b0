#include "platform/LocalSocket.h"

#include <QFile>
#include <QSocketNotifier>
#include <QThread>
#include <cerrno>
#include <climits>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace qm {

namespace {
// A socket that closes when it goes.
struct Fd {
    int fd;
    explicit Fd(int fd) : fd(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

int NewSocket()
{
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
}

FileFailure Fail(const QString& what, const QString& path, int code)
{
    return FileFailure{what.arg(path) + QStringLiteral(": ") + qt_error_string(code)};
}

// The longest name a socket address holds, with room left for the closing zero.
constexpr qsizetype AddressRoom = qsizetype(sizeof(sockaddr_un::sun_path)) - 1;

// The socket address of `path`; refused when the path does not fit in it.
FileResult<> Address(const QString& path, sockaddr_un& address)
{
    const QByteArray name = QFile::encodeName(path);
    address = {};
    address.sun_family = AF_UNIX;
    if (name.isEmpty())
        return FileFailure{QStringLiteral("No socket path was given.")};
    if (name.size() > AddressRoom)
        return FileFailure{QStringLiteral("The socket path %1 is too long: %2 bytes, where at most %3 fit.")
                               .arg(path)
                               .arg(name.size())
                               .arg(AddressRoom)};
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    return {};
}

// Waits until `fd` is ready for `events` or `deadline` passes (errno ETIMEDOUT then).
bool WaitFor(int fd, short events, const QDeadlineTimer& deadline)
{
    for (;;) {
        const qint64 left = deadline.remainingTime();  // -1: no deadline
        pollfd ready{fd, events, 0};
        const int n = ::poll(&ready, 1, left < 0 ? -1 : int(qMin<qint64>(left, INT_MAX)));
        if (n > 0)
            return true;  // readiness, a hang-up or an error: the next call on `fd` tells which
        if (n == 0) {
            errno = ETIMEDOUT;
            return false;
        }
        if (errno != EINTR)
            return false;
    }
}
} // namespace

// One accepted connection: its socket, the message so far and the notifier that reads it. The
// notifier goes before the socket closes.
struct LocalListener::Connection : QObject {
    Connection(int fd, QObject* parent) : QObject(parent), socket(fd), notifier(fd, QSocketNotifier::Read, this) {}
    void Close()
    {
        notifier.setEnabled(false);
        deleteLater();
    }
    Fd socket;
    QSocketNotifier notifier;
    QByteArray message;
};

LocalListener::LocalListener(char terminator, QByteArray answer, QObject* parent)
    : QObject(parent), terminator(terminator), answer(std::move(answer))
{
}

LocalListener::~LocalListener()
{
    struct stat info {};
    if (!file.isEmpty() && ::stat(file.constData(), &info) == 0 && quint64(info.st_dev) == fileDevice
        && quint64(info.st_ino) == fileInode)
        ::unlink(file.constData());
    delete acceptor;
    if (socket >= 0)
        ::close(socket);
}

bool FitsSocketAddress(const QString& path)
{
    return QFile::encodeName(path).size() <= AddressRoom;
}

FileResult<> LocalListener::Listen(const QString& path)
{
    sockaddr_un address;
    if (FileResult<> fits = Address(path, address); !fits)
        return fits;
    Fd listening(NewSocket());
    // The file a socket makes at bind takes the socket's own mode, less the umask: set it to the
    // user's alone first, so the file is never reachable by others, whatever the umask.
    if (listening.fd < 0 || ::fchmod(listening.fd, S_IRUSR | S_IWUSR) != 0
        || ::bind(listening.fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return Fail(QStringLiteral("Cannot listen on %1"), path, errno);
    struct stat info {};
    if (::listen(listening.fd, SOMAXCONN) != 0 || ::stat(address.sun_path, &info) != 0) {
        const int code = errno;
        ::unlink(address.sun_path);
        return Fail(QStringLiteral("Cannot listen on %1"), path, code);
    }
    socket = std::exchange(listening.fd, -1);
    file = address.sun_path;
    fileDevice = quint64(info.st_dev);
    fileInode = quint64(info.st_ino);
    acceptor = new QSocketNotifier(socket, QSocketNotifier::Read, this);
    connect(acceptor, &QSocketNotifier::activated, this, &LocalListener::Accept);
    return {};
}

void LocalListener::Accept()
{
    for (;;) {
        const int fd = ::accept4(socket, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return;  // none waiting, or none can be taken now: the notifier calls again
        }
        auto* connection = new Connection(fd, this);
        connect(&connection->notifier, &QSocketNotifier::activated, connection, [this, connection] { Read(*connection); });
    }
}

void LocalListener::Read(Connection& connection)
{
    for (;;) {
        char chunk[4096];
        const ssize_t n = ::recv(connection.socket.fd, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN)
            return;  // the rest comes later
        if (n <= 0) {
            connection.Close();  // closed or failed before the message was whole
            return;
        }
        const char* end = static_cast<const char*>(std::memchr(chunk, terminator, size_t(n)));
        connection.message.append(chunk, end ? end - chunk : n);
        if (!end)
            continue;
        // A short answer always fits in a new connection's empty buffer; a client that has
        // gone meanwhile misses it, and its message still counts.
        (void)::send(connection.socket.fd, answer.constData(), size_t(answer.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
        const QByteArray message = std::exchange(connection.message, {});
        connection.Close();
        emit Received(message);
        return;
    }
}

FileResult<QByteArray> AskLocalListener(const QString& path, const QByteArray& message, qsizetype answerSize,
                                        QDeadlineTimer deadline)
{
    sockaddr_un address;
    if (const FileResult<> fits = Address(path, address); !fits)
        return FileFailure{fits.error()};
    Fd socket(NewSocket());
    if (socket.fd < 0)
        return Fail(QStringLiteral("Cannot connect to %1"), path, errno);
    // A listener whose queue of connections is full refuses for now (EAGAIN): try again.
    while (::connect(socket.fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        const int code = errno;
        if (code == EISCONN)
            break;
        if ((code != EAGAIN && code != EINTR) || deadline.hasExpired())
            return Fail(QStringLiteral("Cannot connect to %1"), path, code == EAGAIN || code == EINTR ? ETIMEDOUT : code);
        QThread::msleep(10);
    }
    for (qsizetype sent = 0; sent < message.size();) {
        const ssize_t n = ::send(socket.fd, message.constData() + sent, size_t(message.size() - sent), MSG_NOSIGNAL);
        if (n >= 0)
            sent += n;
        else if (errno != EINTR && (errno != EAGAIN || !WaitFor(socket.fd, POLLOUT, deadline)))
            return Fail(QStringLiteral("Cannot send to %1"), path, errno);
    }
    QByteArray answer(answerSize, '\0');
    for (qsizetype got = 0; got < answerSize;) {
        const ssize_t n = ::recv(socket.fd, answer.data() + got, size_t(answerSize - got), 0);
        if (n > 0)
            got += n;
        else if (n == 0)
            return FileFailure{QStringLiteral("%1 closed the connection without answering.").arg(path)};
        else if (errno != EINTR && (errno != EAGAIN || !WaitFor(socket.fd, POLLIN, deadline)))
            return Fail(QStringLiteral("No answer from %1"), path, errno);
    }
    return answer;
}

} // namespace qm
