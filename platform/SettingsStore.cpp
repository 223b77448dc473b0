#include "platform/SettingsStore.h"

#include "platform/safewrite/AtomicFile.h"
#include "platform/safewrite/CacheFolder.h"
#include "platform/SettingsIni.h"
#include "platform/safewrite/UserFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <map>
#include <sys/stat.h>

namespace qm {

namespace {

// One application's settings: its file's path and values as read, and the values given since,
// which the file does not hold until a flush.
struct SettingsFile {
    QString path;
    IniContent read;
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

// Why the settings can't be kept in `path`, which was refused for `refusal`: what the file, or
// what it links to, is when that is no file at all.
FileFailure CannotBeSaved(const QString& path, const QString& refusal)
{
    QString why = refusal;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
        const QString kind = S_ISFIFO(st.st_mode)   ? QStringLiteral("a pipe")
                             : S_ISSOCK(st.st_mode) ? QStringLiteral("a socket")
                                                    : QStringLiteral("a device");
        const QFileInfo info(path);
        why = (info.isSymLink() ? "It is a link to " + QDir::toNativeSeparators(info.symLinkTarget()) + ", which is "
                                : QStringLiteral("It is ")) +
              kind + ", not a file.";
    }
    return FileFailure{"The settings cannot be saved in " + QDir::toNativeSeparators(path) + ". " + why +
                       " Changes to the settings last only until the program ends."};
}

QString StorePath(const QString& app)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + '/' + app + '/' + app + ".ini";
}

// A store reads its whole file as it is made: a pipe there would block the program for ever,
// and a device or a huge file fill its memory. Such a file (or one that cannot be opened) is
// never read nor written; the store then lives in memory only, and flushing it says why.
// A file not there yet, or a folder (which the flush reports), reads as empty.
FileResult<IniContent> ReadStoreFile(const QString& path)
{
    const QFileInfo info(path);
    if ((!info.exists() && !info.isSymLink()) || info.isDir())
        return IniContent();
    const FileResult<QByteArray> bytes = ReadUserFile(path, kMaxSettingsFileSize);
    if (!bytes)
        return CannotBeSaved(path, bytes.error());
    return ReadIni(*bytes);
}

SettingsFile& Store(const QString& app)
{
    auto [at, made] = Stores().try_emplace(app);
    SettingsFile& store = at->second;
    if (made) {
        store.path = StorePath(app);
        FileResult<IniContent> read = ReadStoreFile(store.path);
        if (read)
            store.read = std::move(*read);
        else
            store.usable = FileFailure{read.error()};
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

// The file's bytes with the given values in it, as the settings class would write them.
QByteArray UpdatedBytes(const QByteArray& current, const std::map<QString, QString>& given)
{
    IniContent content = ReadIni(current);
    for (const auto& [key, value] : given)
        content[key] = value;
    return WriteIni(content);
}

// Writes `values` into the store's file, whatever else it holds staying as it is.
FileResult<> WriteValues(const SettingsFile& store, const std::map<QString, QString>& values)
{
    if (!store.usable)
        return store.usable;
    const QString& path = store.path;
    const FileResult<QByteArray> current = CurrentBytes(path);
    if (!current)
        return FileFailure{current.error()};
    FileResult<> written = MakeOwnFolder(QFileInfo(path).absolutePath());
    if (written)
        written = WriteFileAtomically(path, UpdatedBytes(*current, values));
    if (!written)
        return FileFailure{"The settings could not be written to " + QDir::toNativeSeparators(path) + ": " + written.error()};
    return {};
}

// The values written are what the file holds now, no longer waiting for a flush.
void Written(SettingsFile& store, const std::map<QString, QString>& values)
{
    const std::map<QString, QString> written = values;  // `values` may be the store's own
    for (const auto& [key, value] : written) {
        store.read[key] = value;
        store.given.erase(key);
    }
    store.pending = !store.given.empty();
}

FileResult<> Flush(SettingsFile& store)
{
    if (!store.pending)
        return {};
    if (FileResult<> written = WriteValues(store, store.given); !written)
        return written;
    Written(store, store.given);
    return {};
}
} // namespace

QString GetSetting(const QString& app, const QString& section, const QString& key, const QString& defaultValue)
{
    const SettingsFile& store = Store(app);
    if (const auto given = store.given.find(Key(section, key)); given != store.given.end())
        return given->second;
    const auto read = store.read.find(Key(section, key));
    if (read == store.read.end() || !read->second.isValid())
        return defaultValue;
    const QVariant& v = read->second;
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
    return store.given.count(Key(section, key)) || store.read.count(Key(section, key));
}

FileResult<> FlushSettings()
{
    FileResult<> first;
    for (auto& [app, store] : Stores()) {
        if (FileResult<> flushed = Flush(store); !flushed && first)
            first = flushed;
    }
    return first;
}

FileResult<> FlushSettings(const QString& app, const QString& section, const QStringList& keys)
{
    SettingsFile& store = Store(app);
    std::map<QString, QString> values;
    for (const QString& key : keys)
        if (const auto given = store.given.find(Key(section, key)); given != store.given.end())
            values.insert(*given);
    if (values.empty())
        return {};
    if (FileResult<> written = WriteValues(store, values); !written)
        return written;
    Written(store, values);
    return {};
}

FileResult<> ReloadSettings()
{
    FileResult<> flushed = FlushSettings();
    Stores().clear();
    return flushed;
}

QString SettingsFilePath(const QString& app)
{
    return Store(app).path;
}

} // namespace qm
