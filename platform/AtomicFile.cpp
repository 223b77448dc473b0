#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <memory>

namespace qm {

namespace {
NewFileRefusal& Refusal()
{
    static NewFileRefusal r;
    return r;
}

bool RefusesNewFiles(const QString& folder)
{
    return Refusal() ? Refusal()(folder) : !QFileInfo(folder).isWritable();
}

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

// A private copy of `old` in the user's cache folder, or none where it cannot be made.
std::unique_ptr<QTemporaryFile> Backup(const QString& path, const QByteArray& old)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/backups";
    if (!QDir().mkpath(folder))
        return nullptr;
    auto backup = std::make_unique<QTemporaryFile>(folder + '/' + QFileInfo(path).fileName() + ".XXXXXX");
    if (!backup->open() || !WriteAll(*backup, old) || !backup->flush())
        return nullptr;
    return backup;
}

bool Rewrite(QFile& file, const QByteArray& data)
{
    return file.resize(0) && file.seek(0) && WriteAll(file, data) && file.flush();
}

// The file itself, rewritten where it stands; its old bytes go back after a failed write.
bool WriteInPlace(const QString& path, const QByteArray& data, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return Fail(error, Reason(file));
    const QByteArray old = file.readAll();
    if (file.error() != QFileDevice::NoError || old.size() != file.size())
        return Fail(error, Reason(file));  // nothing is changed before the old bytes are held
    const std::unique_ptr<QTemporaryFile> backup = Backup(path, old);
    if (Rewrite(file, data))
        return true;
    QString why = Reason(file);
    if (!Rewrite(file, old)) {
        if (backup) {
            backup->setAutoRemove(false);
            why += " The old content is kept in " + QDir::toNativeSeparators(backup->fileName()) + '.';
        } else {
            why += " The old content could not be put back.";
        }
    }
    return Fail(error, why);
}
} // namespace

void SetNewFileRefusal(NewFileRefusal refusal)
{
    Refusal() = std::move(refusal);
}

bool WriteFileAtomically(const QString& path, const QByteArray& data, QString* error)
{
    const QFileInfo info(path);
    QSaveFile out(path);
    if ((Refusal() && Refusal()(info.absolutePath())) || !out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (info.isFile() && info.isWritable() && RefusesNewFiles(info.absolutePath()))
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
