#pragma once
// The option store: how every option is written to and read back from the settings store.
#include <QString>
#include <optional>

namespace qm {

inline const QString SettingsSection = QStringLiteral("Settings");

// Writes the recent files and every option; false when the store could not be written, with
// what went wrong in `error`.
bool SaveSettings(QString* error = nullptr);
// Writes "MRU1" to "MRU12" from the recent-files list, entries exactly as held.
bool SaveMRU();
// Sets the ten syntax colours to their defaults; writes nothing and recolours nothing.
void SetDefaultColors();
// Reads every option key into its global by the store's read rules (a bad value leaves the
// global as it was), then the colours over their defaults.
void ReadOptions();

// Read rules for stored texts.
double LeadingNumber(const QString& text);            // the number at the start; 0 when none
std::optional<int> ReadInteger(const QString& text);  // 16-bit, halves to even
std::optional<long> ReadLong(const QString& text);    // 32-bit, halves to even
std::optional<bool> ReadBoolean(const QString& text); // True/False in any case, or a number
std::optional<double> ReadSingle(const QString& text);// the whole text as a number
// Writes a number the way the store's older entries carry it: a blank before a non-negative value.
QString NumberWithSign(long value);
QString BooleanText(bool value);

} // namespace qm
