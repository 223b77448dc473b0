/*
 * Reads and writes single keys of the Settings section under the program title, and turns stored
 * texts into numbers and switches. LeadingNumber scans the start of a text, while ReadInteger and
 * ReadLong round its value with halves to even and reject it outside their range. SaveSettings and
 * ReadOptions walk the options, the ten user application slots and ShowTips.
 */
#include "core/Settings.h"

#include "core/Globals.h"
#include "core/Options.h"
#include "platform/SettingsStore.h"

#include <cmath>
#include <limits>

namespace qm {

QString StoredSetting(const QString& key, const QString& def)
{
    return GetSetting(AppTitle, SettingsSection, key, def);
}

void StoreSetting(const QString& key, const QString& value)
{
    SaveSetting(AppTitle, SettingsSection, key, value);
}

namespace {

QString UserAppKey(int slot)
{
    // Slot 1 is stored as HotKey, and slots 2 to 10 as User2 to User10.
    return slot == 1 ? QStringLiteral("HotKey") : QStringLiteral("User%1").arg(slot);
}

std::optional<long long> RoundToRange(double v, long long lo, long long hi)
{
    if (!std::isfinite(v))
        return std::nullopt;
    // 2.5 gives 2 and 3.5 gives 4; NaN and infinity give no value.
    const double r = std::nearbyint(v);  // the default rounding mode sends halves to the even one
    if (r < double(lo) || r > double(hi))
        return std::nullopt;
    return static_cast<long long>(r);
}

void ReadFlag(const QString& key, bool& global, const char* def)
{
    if (auto b = ReadBoolean(StoredSetting(key, def)))
        global = *b;
}
} // namespace

double LeadingNumber(const QString& text)
{
    const double value = LeadingNumberUnbounded(text);
    return std::isfinite(value) ? value : 0;  // a number too large to hold is no number
}

double LeadingNumberUnbounded(const QString& text)
{
    // Scans bytes in order: leading blanks and tabs, a sign, digits with at most one point, then
    // an exponent.
    const QByteArray s = text.toLatin1();
    qsizetype i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    const qsizetype start = i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    qsizetype digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) { ++i; ++digits; }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) { ++i; ++digits; }
    }
    // Text with no digit at all, such as "abc", "-" or ".", reads as 0.
    if (digits == 0)
        return 0;
    qsizetype end = i;
    // An exponent counts only when a digit follows it: "12e" reads as 12, and "1e3x" reads as
    // 1000.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        qsizetype j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        if (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
            while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j])))
                ++j;
            end = j;
        }
    }
    // Only the scanned part is converted: "  -3.5kb" gives -3.5.
    return QLatin1String(s.mid(start, end - start)).toString().toDouble();  // past a double: infinite
}

std::optional<int> ReadInteger(const QString& text)
{
    // Only an out-of-range value fails: "abc" gives 0, and "40000" gives no value.
    if (auto v = RoundToRange(LeadingNumber(text), -32768, 32767))
        return int(*v);
    return std::nullopt;
}

std::optional<long> ReadLong(const QString& text)
{
    if (auto v = RoundToRange(LeadingNumber(text), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
        return long(*v);
    return std::nullopt;
}

std::optional<bool> ReadBoolean(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare("true", Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare("false", Qt::CaseInsensitive) == 0)
        return false;
    // Otherwise the whole trimmed text must be a number: "2" is true, "0" is false, and "yes"
    // gives no value.
    if (auto v = ReadSingle(t))
        return *v != 0;
    return std::nullopt;
}

std::optional<double> ReadSingle(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QString NumberWithSign(long value)
{
    return value < 0 ? QString::number(value) : ' ' + QString::number(value);
}

QString BooleanText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

FileResult<> SaveSettings()
{
    WriteOptions(CurrentOptions);
    for (int slot = 1; slot <= 10; ++slot)
        StoreSetting(UserAppKey(slot), UserApps[slot]);
    StoreSetting("ShowTips", BooleanText(ShowTips));
    return FlushSettings();
}

void ReadOptions()
{
    CurrentOptions = ReadOptionsFrom(OptionsBeforeRead());
    for (int slot = 1; slot <= 10; ++slot)
        UserApps[slot] = StoredSetting(UserAppKey(slot), "none");
    // A missing ShowTips key reads as on.
    ReadFlag("ShowTips", ShowTips, "true");
}

} // namespace qm
