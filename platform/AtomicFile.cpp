#include "platform/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace qm {

namespace {
// Every byte or false: a device may take fewer bytes than offered before it fails.
bool WriteAll(QIODevice& out, const QByteArray& data)
{
    qint64 done = 0;
    while (done < data.size()) {
        const qint64 n = out.write(data.constData() + done, data.size() - done);
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

QString Reason(const QIODevice& device)
{
    const QString why = device.errorString();
    return why.isEmpty() || why == QLatin1String("Unknown error") ? QStringLiteral("The file could not be written.")
                                                                  : why;
}

bool Fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

// The file itself, rewritten where it stands; its old bytes go back after a failed write.
bool WriteInPlace(const QString& path, const QByteArray& data, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return Fail(error, Reason(file));
    const QByteArray old = file.readAll();
    if (file.resize(0) && file.seek(0) && WriteAll(file, data) && file.flush())
        return true;
    const QString why = Reason(file);
    file.resize(0);
    file.seek(0);
    WriteAll(file, old);
    return Fail(error, why);
}
} // namespace

bool WriteFileAtomically(const QString& path, const QByteArray& data, QString* error)
{
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const QFileInfo info(path);
        if (info.isFile() && info.isWritable() && !QFileInfo(info.absolutePath()).isWritable())
            return WriteInPlace(path, data, error);
        return Fail(error, Reason(out));
    }
    if (!WriteAll(out, data)) {
        const QString why = Reason(out);
        out.cancelWriting();
        out.commit();  // removes the temporary
        return Fail(error, why);
    }
    if (!out.commit())
        return Fail(error, Reason(out));
    return true;
}

} // namespace qm
