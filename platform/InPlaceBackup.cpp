#include "platform/InPlaceBackup.h"

#include "platform/AtomicFile.h"
#include "platform/MsgBox.h"
#include "platform/ProgramTitle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QStandardPaths>
#include <optional>

namespace qm {

namespace {

const QString CopyEnding = QStringLiteral(".old");
const QString RecordEnding = QStringLiteral(".path");

QString BackupFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/backups";
}

std::optional<QByteArray> Contents(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError || bytes.size() != file.size())
        return std::nullopt;
    return bytes;
}

QString Listed(const QStringList& lines)
{
    return "\r\n\r\n" + lines.join("\r\n");
}

} // namespace

FileResult<> InPlaceBackup::Keep(const QString& target, const QByteArray& old)
{
    const QString folder = BackupFolder();
    if (!QDir().mkpath(folder))
        return FileFailure{"The folder " + QDir::toNativeSeparators(folder) + " could not be made."};
    QString stem;
    do
        stem = folder + '/' + QFileInfo(target).fileName().left(32) + '.' +
               QString::number(QRandomGenerator::global()->generate(), 36);
    while (QFileInfo::exists(stem + CopyEnding) || QFileInfo::exists(stem + RecordEnding));
    copy = stem + CopyEnding;
    record = stem + RecordEnding;
    // The record comes last: a copy without one belongs to no unfinished rewrite.
    FileResult<> written = WriteFileAtomically(copy, old);
    if (written)
        written = WriteFileAtomically(record, target.toUtf8());
    if (!written)
        QFile::remove(copy);
    return written;
}

void InPlaceBackup::Drop()
{
    QFile::remove(record);
    QFile::remove(copy);
}

void RestoreInterruptedWrites()
{
    const QDir folder(BackupFolder());
    QStringList restored, kept;
    QSet<QString> live;
    for (const QString& name : folder.entryList({"*" + RecordEnding}, QDir::Files)) {
        const QString record = folder.filePath(name);
        const QString copy = record.chopped(RecordEnding.size()) + CopyEnding;
        const std::optional<QByteArray> target = Contents(record);
        const std::optional<QByteArray> old = Contents(copy);
        if (!target || !old)
            continue;  // not a whole pair: removed below
        const QString path = QString::fromUtf8(*target);
        const FileResult<> written = WriteFileAtomically(path, *old);
        if (written) {
            restored << QDir::toNativeSeparators(path);
            continue;
        }
        live << record << copy;
        kept << QDir::toNativeSeparators(path) + ": " + written.error() + " Its earlier content is kept in " +
                    QDir::toNativeSeparators(copy) + '.';
    }
    // The other copies were never recorded or belong to finished rewrites; the hidden files are
    // what a write that never finished left of a copy or record.
    const QStringList leftovers = {"*" + CopyEnding, "*" + RecordEnding, ".*.tmp"};
    for (const QString& name : folder.entryList(leftovers, QDir::Files | QDir::Hidden))
        if (!live.contains(folder.filePath(name)))
            QFile::remove(folder.filePath(name));

    QString text;
    if (!restored.isEmpty())
        text = AppTitle + " ended while it was saving these files, so their earlier content has been put back:" +
               Listed(restored);
    if (!kept.isEmpty())
        text += QString(text.isEmpty() ? "" : "\r\n\r\n") + AppTitle +
                " ended while it was saving these files, and their earlier content could not be put back:" +
                Listed(kept);
    if (!text.isEmpty())
        MsgBox(text, vbExclamation);
}

} // namespace qm
