/*
 * Reads, writes and applies Options through three tables that pair each stored key with a member
 * pointer, so one loop covers the paths, one the switches with their missing-key defaults, and one
 * the colours. ReadOptionsFrom lays stored values over a base, WriteOptions puts them back in
 * their stored forms, and ApplyOptions swaps in an edited copy before saving the whole store.
 */
#include "core/Options.h"

#include "core/Settings.h"
#include "platform/SettingsStore.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPalette>
#include <algorithm>

namespace qm {

namespace {

template <typename T>
struct Key {
    const char* key;
    T Options::*member;
};

const Key<QString> kPathKeys[] = {{"EvPath", &Options::EvPath},
                                  {"EvHelpPath", &Options::EvHelpPath},
                                  {"OptionalHelpPath", &Options::OptionalHelpPath},
                                  {"EvTessaformPath", &Options::EvTessaformPath},
                                  {"EvRuntimePath", &Options::EvRuntimePath}};

const Key<long> kColorKeys[] = {
    {"CommentColor", &Options::CommentColor},     {"BranchColor", &Options::BranchColor},
    {"KeywordColor", &Options::KeywordColor},     {"QuoteColor", &Options::QuoteColor},
    {"HighlightColor", &Options::HighlightColor}, {"NumberColor", &Options::NumberColor},
    {"HandleColor", &Options::HandleColor},       {"CommentBackColor", &Options::CommentBackColor},
    {"TextColor", &Options::TextColor},           {"TextBackColor", &Options::TextBackColor}};

// The on/off options and the default a missing key reads as.
struct Flag {
    Key<bool> key;
    const char* missing;
};
const Flag kFlags[] = {{{"AutoIndent", &Options::AutoIndent}, "true"},
                       {{"LineNums", &Options::LineNums}, "true"},
                       {{"HighlightOn", &Options::HighlightOn}, "true"},
                       {{"IndentGuidesOn", &Options::IndentGuidesOn}, "true"},
                       {{"QuitQuery", &Options::QuitQuery}, "true"},
                       {{"OpenFileOn", &Options::OpenFileOn}, "false"},
                       {{"NewFileOn", &Options::NewFileOn}, "false"},
                       {{"AddComments", &Options::AddComments}, "false"},
                       {{"UpdateSave", &Options::UpdateSave}, "false"}};
} // namespace

void SetDefaultColors(Options& options)
{
    // A default-constructed Options carries the member initialisers' colours; the palette then
    // replaces the two text colours.
    const Options plain;
    for (const Key<long>& c : kColorKeys)
        options.*c.member = plain.*c.member;
    const QPalette palette = QGuiApplication::palette();
    options.TextColor = RGBOf(palette.color(QPalette::Active, QPalette::Text));
    options.TextBackColor = RGBOf(palette.color(QPalette::Active, QPalette::Base));
}

Options DefaultOptions()
{
    Options options;
    SetDefaultColors(options);
    return options;
}

Options OptionsBeforeRead()
{
    Options o;
    // Zero and off mark values no read has set yet; ReadOptionsFrom overwrites each one it can
    // read.
    o.FontHeight = o.TabSize = o.SyntaxColor = 0;
    o.FontBold = false;
    for (const Flag& f : kFlags)
        o.*f.key.member = false;
    // Off, an unreadable save question would let every window close without asking, its
    // unsaved work lost unseen: it starts on.
    o.QuitQuery = true;
    return o;
}

Options ReadOptionsFrom(const Options& base)
{
    Options o = base;
    for (const Key<QString>& p : kPathKeys)
        o.*p.member = StoredSetting(p.key, NoPath);
    // A read fails only when the value is out of range: "14pt" gives 14, "abc" gives 0, and
    // "40000" keeps base's height.
    if (auto v = ReadInteger(StoredSetting("FontHeight", "12")))
        o.FontHeight = *v;
    o.FontName = StoredSetting("FontName", "Courier New");
    if (auto b = ReadBoolean(StoredSetting("FontBold", "false")))
        o.FontBold = *b;
    // Only values above 1 are capped: 3 reads as 1, but -2 stays -2.
    if (auto v = ReadInteger(StoredSetting("SyntaxColor", "1")))
        o.SyntaxColor = std::min(*v, 1);
    // TabSize is read by the wider 32-bit rule, then narrowed to int.
    if (auto v = ReadLong(StoredSetting("TabSize", "4")))
        o.TabSize = int(*v);
    for (const Flag& f : kFlags)
        if (auto b = ReadBoolean(StoredSetting(f.key.key, f.missing)))
            o.*f.key.member = *b;
    // The colours are reset first, so a missing key and an out-of-range value both leave the
    // default colour rather than base's.
    SetDefaultColors(o);
    for (const Key<long>& c : kColorKeys)
        if (auto v = ReadLong(StoredSetting(c.key, QString::number(o.*c.member))))
            o.*c.member = *v;
    return o;
}

void WriteOptions(const Options& o)
{
    for (const Key<QString>& p : kPathKeys)
        StoreSetting(p.key, o.*p.member);
    // A FontHeight of 12 is stored as " 12" and -3 as "-3"; TabSize below carries no blank.
    StoreSetting("FontHeight", NumberWithSign(o.FontHeight));
    StoreSetting("SyntaxColor", NumberWithSign(o.SyntaxColor));
    StoreSetting("FontName", o.FontName);
    StoreSetting("FontBold", BooleanText(o.FontBold));
    StoreSetting("TabSize", QString::number(o.TabSize));
    for (const Flag& f : kFlags)
        StoreSetting(f.key.key, BooleanText(o.*f.key.member));
    for (const Key<long>& c : kColorKeys)
        StoreSetting(c.key, QString::number(o.*c.member));
}

bool ApplyOptions(const Options& edited)
{
    // A path that names no existing file, "no path" included, is replaced by the one in force.
    Options applied = edited;
    for (const Key<QString>& p : kPathKeys)
        if (!QFileInfo(edited.*p.member).isFile())
            applied.*p.member = CurrentOptions.*p.member;
    // The options in force change even when the save below fails.
    CurrentOptions = applied;
    return bool(SaveSettings());
}

} // namespace qm
