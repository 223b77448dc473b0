#include "core/Settings.h"

#include "core/Globals.h"
#include "core/RecentFiles.h"
#include "core/EditorSettings.h"
#include "platform/SettingsStore.h"

#include <QGuiApplication>
#include <QPalette>
#include <cmath>
#include <limits>

namespace qm {

namespace {
QString Get(const QString& key, const QString& def)
{
    return GetSetting(AppTitle, SettingsSection, key, def);
}
void Put(const QString& key, const QString& value)
{
    SaveSetting(AppTitle, SettingsSection, key, value);
}

struct ColorKey {
    const char* key;
    long* global;
};
const ColorKey kColorKeys[] = {
    {"CommentColor", &CommentColor}, {"BranchColor", &BranchColor},   {"KeywordColor", &KeywordColor},
    {"QuoteColor", &QuoteColor},     {"HighlightColor", &HighlightColor}, {"NumberColor", &NumberColor},
    {"HandleColor", &HandleColor},   {"CommentBackColor", &CommentBackColor}, {"TextColor", &TextColor},
    {"TextBackColor", &TextBackColor}};

struct FlagKey {
    const char* key;
    bool* global;
};

const QString kPathKeys[] = {"EvPath", "EvHelpPath", "OptionalHelpPath", "EvTessaformPath", "EvRuntimePath"};
QString* PathGlobal(const QString& key)
{
    if (key == "EvPath") return &EvPath;
    if (key == "EvHelpPath") return &EvHelpPath;
    if (key == "OptionalHelpPath") return &OptionalHelpPath;
    if (key == "EvTessaformPath") return &EvTessaformPath;
    return &EvRuntimePath;
}

QString UserAppKey(int slot)
{
    return slot == 1 ? QStringLiteral("HotKey") : QStringLiteral("User%1").arg(slot);
}

std::optional<long long> RoundToRange(double v, long long lo, long long hi)
{
    if (!std::isfinite(v))
        return std::nullopt;
    const double r = std::nearbyint(v);  // the default rounding mode sends halves to the even one
    if (r < double(lo) || r > double(hi))
        return std::nullopt;
    return static_cast<long long>(r);
}

void PutRecentFiles()
{
    for (int i = 0; i < 12; ++i)
        Put(QStringLiteral("MRU%1").arg(i + 1), RecentFiles[i]);
}

void ReadFlag(const QString& key, bool& global, const char* def)
{
    if (auto b = ReadBoolean(Get(key, def)))
        global = *b;
}
} // namespace

double LeadingNumber(const QString& text)
{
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
    if (digits == 0)
        return 0;
    qsizetype end = i;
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
    const double value = s.mid(start, end - start).toDouble();
    return std::isfinite(value) ? value : 0;  // a number too large to hold is no number
}

std::optional<int> ReadInteger(const QString& text)
{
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

void SetDefaultColors()
{
    CommentColor = RGBValue(0, 100, 0);
    BranchColor = RGBValue(200, 0, 0);
    KeywordColor = RGBValue(0, 0, 200);
    QuoteColor = RGBValue(100, 0, 100);
    HighlightColor = RGBValue(255, 240, 200);
    NumberColor = RGBValue(100, 100, 0);
    HandleColor = RGBValue(0, 100, 100);
    CommentBackColor = RGBValue(240, 240, 240);
    const QPalette palette = QGuiApplication::palette();
    TextColor = RGBOf(palette.color(QPalette::Active, QPalette::Text));
    TextBackColor = RGBOf(palette.color(QPalette::Active, QPalette::Base));
}

bool SaveMRU()
{
    PutRecentFiles();
    return FlushSettings();
}

bool SaveSettings(QString* error)
{
    PutRecentFiles();
    for (const QString& key : kPathKeys)
        Put(key, *PathGlobal(key));
    Put("FontHeight", NumberWithSign(FontHeight));
    Put("SyntaxColor", NumberWithSign(SyntaxColor));
    Put("FontName", FontName);
    Put("FontBold", BooleanText(FontBold));
    for (int slot = 1; slot <= 10; ++slot)
        Put(UserAppKey(slot), UserApps[slot]);
    Put("QuitQuery", BooleanText(QuitQuery));
    Put("LastDir", LastDir);
    for (const ColorKey& c : kColorKeys)
        Put(c.key, QString::number(*c.global));
    Put("LineNums", BooleanText(LineNums));
    Put("TabSize", QString::number(TabSize));
    const FlagKey flags[] = {{"ShowTips", &ShowTips},       {"AutoIndent", &AutoIndent},
                             {"HighlightOn", &HighlightOn}, {"IndentGuidesOn", &IndentGuidesOn},
                             {"OpenFileOn", &OpenFileOn},   {"NewFileOn", &NewFileOn},
                             {"AddComments", &AddComments}, {"UpdateSave", &UpdateSave},
                             {"TopToolbarOn", &TopToolbarOn}, {"SideToolbarOn", &SideToolbarOn}};
    for (const FlagKey& f : flags)
        Put(f.key, BooleanText(*f.global));
    return FlushSettings(error);
}

void ReadOptions()
{
    for (const QString& key : {QString("OptionalHelpPath"), QString("EvPath"), QString("EvHelpPath"),
                               QString("EvTessaformPath"), QString("EvRuntimePath")})
        *PathGlobal(key) = Get(key, NoPath);
    // A size below 1 (a damaged or hand-edited store) would make the text invisible: it counts as missing.
    if (auto v = ReadInteger(Get("FontHeight", "12")))
        FontHeight = *v >= 1 ? *v : 12;
    FontName = Get("FontName", "Courier New");
    ReadFlag("FontBold", FontBold, "false");
    if (auto v = ReadInteger(Get("SyntaxColor", "1")))
        SyntaxColor = *v;
    for (int slot = 1; slot <= 10; ++slot)
        UserApps[slot] = Get(UserAppKey(slot), "none");
    ReadFlag("QuitQuery", QuitQuery, "true");
    LastDir = Get("LastDir", "app.path");
    if (auto v = ReadLong(Get("TabSize", "4")))
        TabSize = int(*v);
    const FlagKey flags[] = {{"ShowTips", &ShowTips},         {"AutoIndent", &AutoIndent},
                             {"LineNums", &LineNums},         {"HighlightOn", &HighlightOn},
                             {"IndentGuidesOn", &IndentGuidesOn}};
    for (const FlagKey& f : flags)
        ReadFlag(f.key, *f.global, "true");
    const FlagKey offFlags[] = {{"OpenFileOn", &OpenFileOn}, {"NewFileOn", &NewFileOn},
                                {"AddComments", &AddComments}, {"UpdateSave", &UpdateSave}};
    for (const FlagKey& f : offFlags)
        ReadFlag(f.key, *f.global, "false");
    ReadFlag("TopToolbarOn", TopToolbarOn, "true");
    ReadFlag("SideToolbarOn", SideToolbarOn, "true");
    if (SyntaxColor > 1)
        SyntaxColor = 1;
    SetDefaultColors();
    for (const ColorKey& c : kColorKeys)
        if (auto v = ReadLong(Get(c.key, QString::number(*c.global))))
            *c.global = *v;
}

} // namespace qm
