#pragma once
// The per-user settings store: named text values grouped by application and section, kept in an
// INI file in the user's configuration folder.
#include <QString>

namespace qm {

QString GetSetting(const QString& app, const QString& section, const QString& key, const QString& defaultValue);
void SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value);
bool HasSetting(const QString& app, const QString& section, const QString& key);
// Writes pending values to disk; false when a store could not be read or written, with what
// went wrong, naming the file, in `error`. A damaged file that was written over is no failure.
bool FlushSettings(QString* error = nullptr);
// Forgets the cached store so the next access reads the file afresh (tests, after editing it).
void ReloadSettings();
// The file behind the store of `app`.
QString SettingsFilePath(const QString& app);

} // namespace qm
