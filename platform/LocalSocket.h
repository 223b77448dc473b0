#pragma once
// Short messages between programs of one user over a local (Unix-domain) stream socket. A client
// connects, sends one message that ends with an agreed terminator byte and waits for a fixed
// answer; the listener, driven by the event loop, reads each connection until its message is
// whole, answers it, closes it and hands the message on.
#include "platform/FileResult.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QString>

class QSocketNotifier;

namespace qm {

class LocalListener : public QObject {
    Q_OBJECT
public:
    // Every message ends with `terminator`; each is answered with `answer`.
    LocalListener(char terminator, QByteArray answer, QObject* parent = nullptr);
    // Stops listening and removes the socket file, unless another listener has put its own there.
    ~LocalListener() override;

    // Listens on a new socket file at `path`, which only this user may reach; refused, with the
    // reason, when the path is taken, too long or not writable. A file left at `path` is not removed.
    FileResult<> Listen(const QString& path);

signals:
    // A whole message, without its terminator, sent after the answer has gone out.
    void Received(const QByteArray& message);

private:
    struct Connection;
    void Accept();
    void Read(Connection& connection);

    const char terminator;
    const QByteArray answer;
    int socket = -1;
    QSocketNotifier* acceptor = nullptr;
    QByteArray file;
    quint64 fileDevice = 0, fileInode = 0;
};

// Whether `path` is short enough to name a socket.
bool FitsSocketAddress(const QString& path);

// Connects to the listener at `path`, sends `message` whole and waits until `deadline` for an
// answer of `answerSize` bytes. The answer, or a failure with the reason when there is no
// listener, it closes the connection early, the deadline passes or the path is too long.
FileResult<QByteArray> AskLocalListener(const QString& path, const QByteArray& message, qsizetype answerSize,
                                        QDeadlineTimer deadline);

} // namespace qm
