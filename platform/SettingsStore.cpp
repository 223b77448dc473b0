#include "platform/SettingsStore.h"

#include <QSettings>
#include <map>
#include <memory>

namespace qm {

namespace {
std::map<QString, std::unique_ptr<QSettings>>& Stores()
{
    static std::map<QString, std::unique_ptr<QSettings>> stores;
    return stores;
}

QSettings& Store(const QString& app)
{
    auto& slot = Stores()[app];
    if (!slot)
        slot = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, app, app);
    return *slot;
}

QString Key(const QString& section, const QString& key)
{
    return section + '/' + key;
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

bool FlushSettings()
{
    bool ok = true;
    for (auto& [app, store] : Stores()) {
        store->sync();
        ok = ok && store->status() == QSettings::NoError;
    }
    return ok;
}

void ReloadSettings()
{
    FlushSettings();
    Stores().clear();
}

QString SettingsFilePath(const QString& app)
{
    return Store(app).fileName();
}

} // namespace qm
