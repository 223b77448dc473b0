#include "core/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QCoreApplication>

namespace qm {

namespace {
// One name per user account (and per home folder, so isolated test homes never meet).
QString ServerName()
{
    const QByteArray home = QDir::homePath().toUtf8();
    return "quillmere-" + QCryptographicHash::hash(home, QCryptographicHash::Sha1).toHex().left(16);
}

constexpr int kTimeoutMs = 2000;
} // namespace

bool HandOverToRunningInstance(const QStringList& paths)
{
    QLocalSocket socket;
    socket.connectToServer(ServerName());
    if (!socket.waitForConnected(kTimeoutMs))
        return false;
    socket.write(paths.join('\n').toUtf8() + '\0');
    if (!socket.waitForBytesWritten(kTimeoutMs))
        return false;
    // The running instance closes the connection once it has the names.
    socket.waitForDisconnected(kTimeoutMs);
    return true;
}

void ListenForOtherInstances(std::function<void(const QStringList&)> open)
{
    auto* server = new QLocalServer(qApp);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(ServerName())) {
        // A server left behind by a program that ended abnormally: take its name over.
        QLocalServer::removeServer(ServerName());
        if (!server->listen(ServerName()))
            return;
    }
    QObject::connect(server, &QLocalServer::newConnection, server, [server, open] {
        while (QLocalSocket* socket = server->nextPendingConnection()) {
            auto* buffer = new QByteArray;
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, buffer, open] {
                *buffer += socket->readAll();
                if (!buffer->endsWith('\0'))
                    return;
                buffer->chop(1);
                const QStringList paths = QString::fromUtf8(*buffer).split('\n', Qt::SkipEmptyParts);
                buffer->clear();
                socket->disconnectFromServer();
                open(paths);
            });
            QObject::connect(socket, &QLocalSocket::disconnected, socket, [socket, buffer] {
                delete buffer;
                socket->deleteLater();
            });
        }
    });
}

} // namespace qm
