#pragma once
// The per-user settings store: named text values grouped by application and section, kept in an
// INI file in the user's configuration folder.
#include "platform/FileResult.h"

#include <QString>
#include <QStringList>

namespace qm {

QString GetSetting(const QString& app, const QString& section, const QString& key, const QString& defaultValue);
void SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value);
bool HasSetting(const QString& app, const QString& section, const QString& key);
// Writes pending values to disk; fails when a store could not be read or written, with what went
// wrong, naming the file (the first store that failed). A damaged file that was written over is
// no failure.
FileResult<> FlushSettings();
// Writes the pending values of `keys` alone, the other pending values of the store still waiting
// for a flush; fails as FlushSettings does.
FileResult<> FlushSettings(const QString& app, const QString& section, const QStringList& keys);
// Writes what was given and forgets the cached store, so the next access reads the file afresh
// (tests, after editing it). A failed write is given back; its values are then forgotten.
FileResult<> ReloadSettings();
// The file behind the store of `app`.
QString SettingsFilePath(const QString& app);

} // namespace qm
