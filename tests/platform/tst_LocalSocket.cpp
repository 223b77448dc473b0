// Messages over a local socket: a message that takes many reads, a listener that is gone or never
// answers, a deadline that passes, paths that do not fit, and the socket file's owner and access.
#include "TestEnv.h"

#include "platform/LocalSocket.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QThread>
#include <cstring>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace qm;

namespace {
// Terminator that ends each message on the wire; the listener hands on a message only once it has
// read this byte, and every client here appends it itself.
const char kEnd = '\0';
const QByteArray kAnswer("\1");

// Asks from a thread of its own while this thread's event loop serves the listener.
std::optional<QByteArray> AskServed(const QString& path, const QByteArray& message)
{
    std::optional<QByteArray> answer;
    // The lambda captures `answer` by reference and sets it only when the ask succeeds, so any
    // failure leaves it empty.
    std::unique_ptr<QThread> asker(QThread::create([&] {
        if (const FileResult<QByteArray> got = AskLocalListener(path, message, 1, QDeadlineTimer(20000)))
            answer = *got;
    }));
    QEventLoop loop;
    QObject::connect(asker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    // The `finished` connection is made before the thread starts, so the loop cannot miss a thread
    // that ends at once.
    asker->start();
    // The listener lives on this thread and is served only while this loop runs, so asking without
    // the loop would wait until the deadline.
    loop.exec();
    // Waits until the thread has fully ended before it is destroyed and `answer` is read.
    asker->wait();
    return answer;
}

sockaddr_un AddressOf(const QString& path)
{
    // Zero-filling leaves a NUL after the copied name whenever the name is shorter than
    // `sun_path`, because `memcpy` copies no terminator.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    return address;
}

// A bare socket bound to `path` and listening, which never accepts unless told to.
int BareListener(const QString& path)
{
    const sockaddr_un address = AddressOf(path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // A backlog of 4 lets clients connect and queue even though nothing ever calls `accept`.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0)
        qFatal("cannot listen on %s", address.sun_path);
    return fd;
}

// A listener on a socket in a folder of its own, and the messages it has handed on.
struct Served {
    QTemporaryDir dir;
    // Members initialise in declaration order, so `dir` must come before `path`.
    const QString path = dir.filePath("s");
    LocalListener listener{kEnd, kAnswer};
    QList<QByteArray> received;

    Served()
    {
        if (!listener.Listen(path))
            qFatal("cannot listen on %s", qPrintable(path));
        // With the listener as context object, the lambda is dropped when the listener is
        // destroyed.
        QObject::connect(&listener, &LocalListener::Received, &listener, [this](const QByteArray& m) { received << m; });
    }
};

// A path in `dir` exactly `bytes` bytes long, its name made of `filler`.
QString PathOfLength(const QTemporaryDir& dir, int bytes, const QString& filler)
{
    QString path = dir.path() + '/';
    // Adds whole fillers while the encoded path stays within `bytes`, then pads with 'x'. For
    // example, with "é" (2 bytes in UTF-8) and a 9-byte prefix, 49 fillers give 107 bytes and one
    // 'x' makes 108.
    while (QFile::encodeName(path + filler).size() <= bytes)
        path += filler;
    while (QFile::encodeName(path).size() < bytes)
        path += 'x';
    return path;
}
} // namespace

class tst_LocalSocket : public QObject {
    Q_OBJECT

private slots:
    void messageArrivesWhole_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("one name") << QByteArray("/home/me/prog.bas");
        // Far more than the socket buffers hold: the client writes it in parts as the listener
        // reads it in parts.
        QByteArray large(4 << 20, 'n');
        // A newline every 97 bytes checks that newlines pass through and only `kEnd` ends a
        // message.
        for (qsizetype i = 0; i < large.size(); i += 97)
            large[i] = '\n';
        QTest::newRow("4 MB") << large;
    }
    void messageArrivesWhole()
    {
        QFETCH(QByteArray, message);
        Served served;
        // `value_or("none")` turns a failed ask into a readable mismatch rather than an exception
        // from an empty optional.
        QCOMPARE(AskServed(served.path, message + kEnd).value_or("none"), kAnswer);
        // QTRY keeps processing events until the `Received` signal has been seen, in case it comes
        // after the answer.
        QTRY_COMPARE(served.received.size(), 1);
        // Comparing sizes first keeps a failure on the 4 MB row short to print.
        QCOMPARE(served.received[0].size(), message.size());
        QVERIFY(served.received[0] == message);
    }

    void messageSplitByAPause()
    {
        Served served;
        QList<QByteArray>& received = served.received;
        const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_un address = AddressOf(served.path);
        QCOMPARE(::connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        QCOMPARE(::write(client, "/a.bas\n/b", 9), ssize_t(9));
        QTest::qWait(200);
        QVERIFY(received.isEmpty());
        // Five bytes include the literal's trailing NUL, which is `kEnd`, so only now is the
        // message complete.
        QCOMPARE(::write(client, ".bas", 5), ssize_t(5));  // with the terminator
        QTRY_COMPARE(received, QList<QByteArray>{"/a.bas\n/b.bas"});
        char answer = 0;
        // The one answer byte arrives only after the whole message has been handed on.
        QCOMPARE(::read(client, &answer, 1), ssize_t(1));
        QCOMPARE(answer, kAnswer[0]);
        ::close(client);
    }

    void failsAtOnceWithoutAnAnswer_data()
    {
        QTest::addColumn<int>("listener");
        QTest::newRow("no socket file") << 0;
        QTest::newRow("socket file left behind") << 1;
        QTest::newRow("listener closes without answering") << 2;
    }
    void failsAtOnceWithoutAnAnswer()
    {
        QFETCH(int, listener);
        QTemporaryDir dir;
        const QString path = dir.filePath("s");
        std::thread closer;
        // Case 1: binding creates the socket file, and closing leaves the file with nobody
        // listening.
        if (listener == 1)
            ::close(BareListener(path));
        if (listener == 2)
            closer = std::thread([fd = BareListener(path)] {
                ::close(::accept(fd, nullptr, nullptr));
                ::close(fd);
            });
        QElapsedTimer took;
        took.start();
        const FileResult<QByteArray> asked = AskLocalListener(path, QByteArray("/a.bas") + kEnd, 1, QDeadlineTimer(20000));
        const QString& error = asked.error();
        QVERIFY(!asked);
        // Each case must fail long before the 20-second deadline instead of waiting it out.
        QVERIFY2(took.elapsed() < 5000, qPrintable(QString::number(took.elapsed())));
        QVERIFY2(error.contains(path), qPrintable(error));
        // A joinable `std::thread` that is destroyed calls `std::terminate`, so the closer is
        // joined first.
        if (closer.joinable())
            closer.join();
    }

    void givesUpAtTheDeadline()
    {
        // The listener is there but busy: its connections wait, unread, as this thread never
        // returns to its event loop meanwhile.
        QTemporaryDir dir;
        const QString path = dir.filePath("s");
        LocalListener listener(kEnd, kAnswer);
        QVERIFY(listener.Listen(path));
        QElapsedTimer took;
        took.start();
        const FileResult<QByteArray> asked = AskLocalListener(path, QByteArray("/a.bas") + kEnd, 1, QDeadlineTimer(300));
        const QString& error = asked.error();
        QVERIFY(!asked);
        // The lower bound allows a few milliseconds of timer slack and shows the ask waited out
        // its 300 ms.
        QVERIFY2(took.elapsed() >= 295 && took.elapsed() < 5000, qPrintable(QString::number(took.elapsed())));
        QVERIFY2(error.contains(path), qPrintable(error));
    }

    void pathLength_data()
    {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QString>("filler");
        QTest::addColumn<bool>("fits");
        // On Linux `sun_path` holds 108 bytes, so 107 bytes plus the terminating NUL fit and 108
        // do not.
        QTest::newRow("107 bytes") << 107 << "x" << true;
        QTest::newRow("108 bytes") << 108 << "x" << false;
        // Two-byte characters give fewer characters than bytes, which checks that the limit is
        // counted in encoded bytes.
        QTest::newRow("108 bytes in fewer letters") << 108 << QString::fromUtf8("\u00e9") << false;
    }
    void pathLength()
    {
        QFETCH(int, bytes);
        QFETCH(QString, filler);
        QFETCH(bool, fits);
        QTemporaryDir dir;
        const QString path = PathOfLength(dir, bytes, filler);
        QCOMPARE(QFile::encodeName(path).size(), bytes);
        LocalListener listener(kEnd, kAnswer);
        const FileResult<> listening = listener.Listen(path);
        const QString& error = listening.error();
        QCOMPARE(bool(listening), fits);
        // A path that does not fit must leave no file behind.
        QCOMPARE(QFileInfo::exists(path), fits);
        if (fits) {
            QCOMPARE(AskServed(path, QByteArray() + kEnd).value_or("none"), kAnswer);
        } else {
            QVERIFY2(error.contains("too long"), qPrintable(error));
            // Asking on the too-long path must report the same error as listening did.
            const FileResult<QByteArray> asked = AskLocalListener(path, QByteArray() + kEnd, 1, QDeadlineTimer(1000));
            QVERIFY(!asked);
            QCOMPARE(asked.error(), error);
        }
    }

    void socketFileIsTheUsersAlone()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("s");
        // A zero umask means any restriction on the file must come from the listener itself. The
        // old mask is restored before any check can return early.
        const mode_t before = ::umask(0);
        LocalListener listener(kEnd, kAnswer);
        const bool listening = bool(listener.Listen(path));
        ::umask(before);
        QVERIFY(listening);
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
        QVERIFY(S_ISSOCK(info.st_mode));
        // Group and other permission bits must all be clear.
        QCOMPARE(info.st_mode & 0077, mode_t(0));
    }

    void removesOnlyItsOwnSocketFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("s");
        auto gone = std::make_unique<LocalListener>(kEnd, kAnswer);
        QVERIFY(gone->Listen(path));
        LocalListener taken(kEnd, kAnswer);
        const FileResult<> listening = taken.Listen(path);
        const QString& error = listening.error();
        QVERIFY(!listening);  // a file at the path is never replaced
        QVERIFY2(error.contains(path), qPrintable(error));
        // Removes the file of the listener that is still alive, so a second listener can bind at
        // the same path.
        QVERIFY(QFile::remove(path));
        LocalListener other(kEnd, kAnswer);
        QVERIFY(other.Listen(path));
        // Destroying the first listener must not delete the file that now belongs to `other`,
        // which must still answer.
        gone.reset();
        QVERIFY(QFileInfo::exists(path));
        QCOMPARE(AskServed(path, QByteArray() + kEnd).value_or("none"), kAnswer);
    }
};

QM_TEST_MAIN(tst_LocalSocket)
#include "tst_LocalSocket.moc"
