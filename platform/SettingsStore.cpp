#include "platform/SettingsStore.h"

#include "platform/AtomicFile.h"
#include "platform/UserFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <optional>

namespace qm {

namespace {

// One application's settings: its file as read (a QSettings that is never given a value, so it
// never writes), and the values given since, which the file does not hold until a flush.
struct SettingsFile {
    std::unique_ptr<QSettings> read;
    std::map<QString, QString> given;
    bool pending = false;
    FileResult<> usable;  // refused: the file is left alone and the store lives in memory only
};

std::map<QString, SettingsFile>& Stores()
{
    static std::map<QString, SettingsFile> stores;
    return stores;
}

constexpr qint64 kMaxSettingsFileSize = 16 << 20;

// A store reads its whole file as it is made: a pipe there would block the program for ever,
// and a device or a huge file fill its memory. Such a file (or one that cannot be opened) is
// never read nor written; the store then lives in memory only, and flushing it names the file.
FileResult<> UsableFile(const QString& app)
{
    const QString path =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + '/' + app + '/' + app + ".ini";
    const QFileInfo info(path);
    if ((!info.exists() && !info.isSymLink()) || info.isDir())
        return {};  // a new file, or a folder the store reports itself
    QFile probe;
    return OpenUserFile(path, kMaxSettingsFileSize, probe);
}

SettingsFile& Store(const QString& app)
{
    SettingsFile& store = Stores()[app];
    if (!store.read) {
        store.usable = UsableFile(app);
        if (!store.usable)
            store.read = std::make_unique<QSettings>(QString(), QSettings::IniFormat);
        else
            store.read = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, app, app);
    }
    return store;
}

QString Key(const QString& section, const QString& key)
{
    return section + '/' + key;
}

FileFailure Unreadable(const QString& path)
{
    QString why = QStringLiteral("it is a folder");
    if (!QFileInfo(path).isDir()) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        why = file.errorString();
    }
    return FileFailure{"The settings file " + QDir::toNativeSeparators(path) + " could not be read: " + why + '.'};
}

// The bytes of the file `path` as it stands, none for a file that is not there yet.
FileResult<QByteArray> CurrentBytes(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || (!info.isFile() && !info.isDir()))
        return QByteArray();  // whatever is there, the write names it
    if (info.isDir())
        return Unreadable(path);
    FileResult<QByteArray> bytes = ReadUserFile(path, kMaxSettingsFileSize);
    if (!bytes)
        return Unreadable(path);
    return bytes;
}

// Whether the store file `path` reads back as every value of `store`. Each path is read once:
// stores of one file share what they read.
bool ReadsBackAs(const QString& path, const QSettings& store)
{
    const QSettings file(path, QSettings::IniFormat);
    const QStringList keys = store.allKeys();
    if (file.allKeys().size() != keys.size())
        return false;
    for (const QString& key : keys)
        if (file.value(key) != store.value(key))
            return false;
    return true;
}

// The file's bytes with the given values in it, exactly as the settings class writes them: it
// writes a copy of the file in a folder of its own, and the copy must read back whole (its own
// write does not tell a write that stopped short).
FileResult<QByteArray> UpdatedBytes(const QByteArray& current, const std::map<QString, QString>& given)
{
    const QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("settings.ini"));
    const QString check = folder.filePath(QStringLiteral("check.ini"));
    if (!folder.isValid())
        return FileFailure{QStringLiteral("No folder for a copy of the settings could be made.")};
    if (const FileResult<> written = WriteFileAtomically(copy, current); !written)
        return FileFailure{written.error()};
    QSettings store(copy, QSettings::IniFormat);
    for (const auto& [key, value] : given)
        store.setValue(key, value);
    store.sync();
    QFile written(copy);
    QByteArray bytes;
    if (written.open(QIODevice::ReadOnly))
        bytes = written.readAll();
    if (written.error() != QFileDevice::NoError)
        return FileFailure{written.errorString()};
    if (const FileResult<> checked = WriteFileAtomically(check, bytes); !checked)
        return FileFailure{checked.error()};
    if (!ReadsBackAs(check, store))
        return FileFailure{QStringLiteral("A copy of the settings did not read back whole.")};
    return bytes;
}

FileResult<> Flush(SettingsFile& store)
{
    if (!store.pending)
        return {};
    if (!store.usable)
        return store.usable;
    const QString path = store.read->fileName();
    const FileResult<QByteArray> current = CurrentBytes(path);
    if (!current)
        return FileFailure{current.error()};
    const FileResult<QByteArray> bytes = UpdatedBytes(*current, store.given);
    FileResult<> written = bytes ? FileResult<>() : FileFailure{bytes.error()};
    if (written && !QDir().mkpath(QFileInfo(path).absolutePath()))
        written = FileFailure{};
    if (written)
        written = WriteFileAtomically(path, *bytes);
    if (!written)
        return FileFailure{"The settings could not be written to " + QDir::toNativeSeparators(path) + ": " + written.error()};
    store.pending = false;
    return {};
}
} // namespace

QString GetSetting(const QString& app, const QString& section, const QString& key, const QString& defaultValue)
{
    const SettingsFile& store = Store(app);
    if (const auto given = store.given.find(Key(section, key)); given != store.given.end())
        return given->second;
    const QVariant v = store.read->value(Key(section, key));
    if (!v.isValid())
        return defaultValue;
    // A hand-edited value with an unquoted comma reads back as a list: join it again.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QStringLiteral(", "));
    return v.toString();
}

void SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value)
{
    SettingsFile& store = Store(app);
    store.given[Key(section, key)] = value;
    store.pending = true;
}

bool HasSetting(const QString& app, const QString& section, const QString& key)
{
    const SettingsFile& store = Store(app);
    return store.given.count(Key(section, key)) || store.read->contains(Key(section, key));
}

FileResult<> FlushSettings()
{
    FileResult<> first;
    for (auto& [app, store] : Stores()) {
        if (!store.read)
            continue;
        if (FileResult<> flushed = Flush(store); !flushed && first)
            first = flushed;
    }
    return first;
}

void ReloadSettings()
{
    FlushSettings();
    Stores().clear();
}

QString SettingsFilePath(const QString& app)
{
    return Store(app).read->fileName();
}

} // namespace qm
