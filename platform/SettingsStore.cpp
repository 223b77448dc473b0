#include "platform/SettingsStore.h"

#include "platform/UserFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <memory>

namespace qm {

namespace {
std::map<QString, std::unique_ptr<QSettings>>& Stores()
{
    static std::map<QString, std::unique_ptr<QSettings>> stores;
    return stores;
}

// Why the file behind the store of an application is left alone, by application.
std::map<QString, QString>& Refusals()
{
    static std::map<QString, QString> refusals;
    return refusals;
}

// A store reads its whole file as it is made: a pipe there would block the program for ever,
// and a device or a huge file fill its memory. Such a file (or one that cannot be opened) is
// never read nor written; the store then lives in memory only, and flushing it names the file.
bool LeftAlone(const QString& app, QString* why)
{
    constexpr qint64 kMaxSettingsFileSize = 16 << 20;
    const QString path =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + '/' + app + '/' + app + ".ini";
    const QFileInfo info(path);
    if ((!info.exists() && !info.isSymLink()) || info.isDir())
        return false;  // a new file, or a folder the store reports itself
    QFile probe;
    return !OpenUserFile(path, kMaxSettingsFileSize, probe, why);
}

QSettings& Store(const QString& app)
{
    auto& slot = Stores()[app];
    if (!slot) {
        QString why;
        if (LeftAlone(app, &why)) {
            Refusals()[app] = why;
            slot = std::make_unique<QSettings>(QString(), QSettings::IniFormat);
        } else {
            slot = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, app, app);
        }
    }
    return *slot;
}

QString Key(const QString& section, const QString& key)
{
    return section + '/' + key;
}

// Whether the store's file holds every value of the store. A store keeps the format error of a
// damaged file it read even after writing the file anew, and then no longer tells a failed
// write: the file itself answers. Stores of one file share what they read, so a copy of the
// file is read.
bool Holds(const QSettings& store)
{
    const QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("settings.ini"));
    if (!folder.isValid() || !QFile::copy(store.fileName(), copy))
        return false;
    const QSettings file(copy, QSettings::IniFormat);
    const QStringList keys = store.allKeys();
    return std::all_of(keys.begin(), keys.end(),
                       [&](const QString& key) { return file.value(key) == store.value(key); });
}

// What went wrong with the store's file: it cannot be read, or it could not be written.
QString Problem(const QString& path)
{
    const QString name = QDir::toNativeSeparators(path);
    QFile file(path);
    if (file.exists() && !file.open(QIODevice::ReadOnly)) {
        const QString why = QFileInfo(path).isDir() ? QStringLiteral("it is a folder") : file.errorString();
        return "The settings file " + name + " could not be read: " + why + '.';
    }
    return "The settings could not be written to " + name + '.';
}
} // namespace

QString GetSetting(const QString& app, const QString& section, const QString& key, const QString& defaultValue)
{
    const QVariant v = Store(app).value(Key(section, key));
    if (!v.isValid())
        return defaultValue;
    // A hand-edited value with an unquoted comma reads back as a list: join it again.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QStringLiteral(", "));
    return v.toString();
}

void SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value)
{
    Store(app).setValue(Key(section, key), value);
}

bool HasSetting(const QString& app, const QString& section, const QString& key)
{
    return Store(app).contains(Key(section, key));
}

bool FlushSettings(QString* error)
{
    bool ok = true;
    for (auto& [app, store] : Stores()) {
        store->sync();
        if (store->status() == QSettings::NoError || Holds(*store))
            continue;
        if (ok && error)
            *error = Refusals().count(app) ? Refusals()[app] : Problem(store->fileName());
        ok = false;
    }
    return ok;
}

void ReloadSettings()
{
    FlushSettings();
    Stores().clear();
    Refusals().clear();
}

QString SettingsFilePath(const QString& app)
{
    return Store(app).fileName();
}

} // namespace qm
