#pragma once
// The settings store: the options (core/Options.h) with the recent files, the user applications,
// the last folder and the tips, and the read rules for stored texts.
#include "platform/FileResult.h"

#include <QString>
#include <optional>

namespace qm {

inline const QString SettingsSection = QStringLiteral("Settings");

// One key of the settings section: read (`def` when it is missing) and written.
QString StoredSetting(const QString& key, const QString& def);
void StoreSetting(const QString& key, const QString& value);

// Writes the options in force and the other settings, with the recent files the list keeps in the
// store (core/RecentFiles.h); fails with what went wrong when the store could not be written.
FileResult<> SaveSettings();
// Reads the options in force and the other settings into their globals by the store's read rules,
// once a run: a value that cannot be read leaves an option as it stands before that read
// (OptionsBeforeRead), another global as it was.
void ReadOptions();

// Read rules for stored texts.
double LeadingNumber(const QString& text);            // the number at the start; 0 when none
double LeadingNumberUnbounded(const QString& text);   // the same, infinite past what a double holds
std::optional<int> ReadInteger(const QString& text);  // 16-bit, halves to even
std::optional<long> ReadLong(const QString& text);    // 32-bit, halves to even
std::optional<bool> ReadBoolean(const QString& text); // True/False in any case, or a number
std::optional<double> ReadSingle(const QString& text);// the whole text as a number
// Writes a number the way the store's older entries carry it: a blank before a non-negative value.
QString NumberWithSign(long value);
QString BooleanText(bool value);

} // namespace qm
