#include "editor/VuvarLexer.h"

#include "core/Ansi.h"
#include "editor/LineText.h"

#include <Qsci/qsciscintilla.h>
#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <map>
#include <mutex>

namespace qm {

namespace {

// Longest word looked up in the keyword set; longer words are never keywords.
constexpr size_t kMaxKeyword = 64;

// The most bytes styled in one piece, short of a longer line.
constexpr long kStyleStretch = 64 * 1024;

// The keyword table's hash of a lower-cased word (FNV-1a), a byte at a time.
constexpr quint64 kHashBasis = 0xcbf29ce484222325ULL;
inline quint64 HashStep(quint64 hash, char lower)
{
    return (hash ^ static_cast<unsigned char>(lower)) * 0x100000001b3ULL;
}
inline quint64 HashOf(const char* lower, size_t size)
{
    quint64 hash = kHashBasis;
    for (size_t i = 0; i < size; ++i)
        hash = HashStep(hash, lower[i]);
    return hash;
}

// The bit a word's first or last byte takes in the keyword set's masks, in either case.
inline int MaskBit(char c) { return AsciiLower(c) & 63; }

// Character classes, one bit each.
enum : unsigned char {
    kLetter = 1,      // starts a word
    kWordTail = 2,    // continues a word: letters, digits, $ ! ? _
    kDigit = 4,
    kHandleTail = 8,  // continues a handle: letters, digits, _ . $
    kLabelChar = 16,  // inside a branch label: letters, digits, $ ! ? _ .
    kHex = 32,
    kOctal = 64,
    kPunct = 128,     // printable, not blank: styled as an operator when no token claims it
};

constexpr std::array<unsigned char, 256> MakeClasses()
{
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        unsigned char bits = 0;
        if (letter)
            bits |= kLetter;
        if (letter || digit || c == '$' || c == '!' || c == '?' || c == '_')
            bits |= kWordTail | kLabelChar;
        if (letter || digit || c == '_' || c == '.' || c == '$')
            bits |= kHandleTail;
        if (c == '.')
            bits |= kLabelChar;
        if (digit)
            bits |= kDigit;
        if (digit || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))
            bits |= kHex;
        if (c >= '0' && c <= '7')
            bits |= kOctal;
        if (c > ' ' && c < 0x7F)
            bits |= kPunct;
        table[c] = bits;
    }
    return table;
}

constexpr std::array<unsigned char, 256> kClasses = MakeClasses();

inline unsigned char ClassOf(char c) { return kClasses[static_cast<unsigned char>(c)]; }
inline bool Is(char c, unsigned char classes) { return (ClassOf(c) & classes) != 0; }
inline bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Position of the first byte at or after `from` that is not of `classes`.
inline qsizetype Skip(const char* text, qsizetype length, qsizetype from, unsigned char classes)
{
    while (from < length && Is(text[from], classes))
        ++from;
    return from;
}

inline qsizetype LineEnd(const char* text, qsizetype length, qsizetype from)
{
    for (; from + 64 <= length; from += 64)
        if (const quint64 ends = LineEndMask(text + from))
            return from + std::countr_zero(ends);
    while (from < length && !IsLineEnd(text[from]))
        ++from;
    return from;
}

// Words start with a letter, so only R/r E/e M/m can fold onto "rem" here.
inline bool IsRem(std::string_view word)
{
    return word.size() == 3 && (word[0] | 0x20) == 'r' && (word[1] | 0x20) == 'e'
        && (word[2] | 0x20) == 'm';
}

// End of the decimal number at `at`: digits, an optional fraction, an optional exponent.
qsizetype NumberEnd(const char* text, qsizetype length, qsizetype at)
{
    qsizetype end = Skip(text, length, at, kDigit);
    if (end < length && text[end] == '.')
        end = Skip(text, length, end + 1, kDigit);
    if (end < length && (text[end] == 'e' || text[end] == 'E')) {
        qsizetype digits = end + 1;
        if (digits < length && (text[digits] == '+' || text[digits] == '-'))
            ++digits;
        if (digits < length && Is(text[digits], kDigit))
            end = Skip(text, length, digits, kDigit);
    }
    return end;
}

// Digit class of the radix prefix letter after '&', or 0.
inline unsigned char RadixDigits(char prefix)
{
    switch (prefix) {
    case 'h': case 'H': return kHex;
    case 'o': case 'O': return kOctal;
    default: return 0;
    }
}

// Names and default colours of the styles, indexed by VuvarStyle.
struct StyleInfo {
    const char* name;
    QRgb colour;
};
constexpr StyleInfo kStyles[] = {
    {QT_TRANSLATE_NOOP("qm::VuvarLexer", "Default"), 0x000000},
    {QT_TRANSLATE_NOOP("qm::VuvarLexer", "Comment"), 0x008000},
    {QT_TRANSLATE_NOOP("qm::VuvarLexer", "Number"), 0x008080},
    {QT_TRANSLATE_NOOP("qm::VuvarLexer", "Keyword"), 0x0000A0},
    {QT_TRANSLATE_NOOP("qm::VuvarLexer", "String"), 0x800000},
    {QT_TRANSLATE_NOOP("qm::VuvarLexer", "Handle"), 0x800080},
    {QT_TRANSLATE_NOOP("qm::VuvarLexer", "Hexadecimal or octal number"), 0x008080},
    {QT_TRANSLATE_NOOP("qm::VuvarLexer", "Operator"), 0x000000},
    {QT_TRANSLATE_NOOP("qm::VuvarLexer", "Branch label"), 0xA05000},
};

inline bool IsStyle(int style) { return style >= 0 && style < static_cast<int>(std::size(kStyles)); }

} // namespace

KeywordSet::KeywordSet(std::string_view list)
{
    std::vector<std::string_view> words;
    std::string lowered(list.size(), '\0');
    std::transform(list.begin(), list.end(), lowered.begin(), AsciiLower);
    for (size_t at = 0; at < lowered.size();) {
        while (at < lowered.size() && static_cast<unsigned char>(lowered[at]) <= ' ')
            ++at;
        size_t end = at;
        while (end < lowered.size() && static_cast<unsigned char>(lowered[end]) > ' ')
            ++end;
        // A longer entry names no word that is looked up.
        if (end > at && end - at <= kMaxKeyword + 1)
            words.push_back(std::string_view(lowered).substr(at, end - at));
        at = end;
    }
    size_t tableSize = 16;
    while (tableSize < 2 * words.size())
        tableSize *= 2;
    m_slots.resize(tableSize);
    m_words.reserve(lowered.size());
    for (const std::string_view word : words) {
        const quint64 hash = HashOf(word.data(), word.size());
        if (Find(word.data(), word.size(), hash))
            continue;
        m_firsts[word.size()] |= quint64(1) << MaskBit(word.front());
        m_lasts[word.size()] |= quint64(1) << MaskBit(word.back());
        size_t i = hash & (tableSize - 1);
        while (m_slots[i].size != 0)
            i = (i + 1) & (tableSize - 1);
        m_slots[i] = {static_cast<quint32>(m_words.size()), static_cast<quint8>(word.size()), static_cast<quint8>(hash >> 56)};
        m_words += word;
    }
}

std::shared_ptr<const KeywordSet> KeywordSet::shared(const QByteArray& list)
{
    static std::mutex mutex;
    static std::map<QByteArray, std::weak_ptr<const KeywordSet>> cache;
    const std::lock_guard lock(mutex);
    std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
    std::weak_ptr<const KeywordSet>& slot = cache[list];
    std::shared_ptr<const KeywordSet> set = slot.lock();
    if (!set) {
        set = std::make_shared<const KeywordSet>(std::string_view(list.constData(), list.size()));
        slot = set;
    }
    return set;
}

bool KeywordSet::contains(std::string_view word, bool beforeParen) const
{
    const size_t size = word.size() + (beforeParen ? 1 : 0);
    // Most words that are no keyword end here: no keyword of their length begins and ends so.
    if (word.empty() || size > kMaxKeyword + 1 || !(m_firsts[size] >> MaskBit(word.front()) & 1)
        || !(m_lasts[size] >> MaskBit(beforeParen ? '(' : word.back()) & 1))
        return false;
    char lower[kMaxKeyword + 1];
    quint64 hash = kHashBasis;
    for (size_t i = 0; i < word.size(); ++i) {
        lower[i] = AsciiLower(word[i]);
        hash = HashStep(hash, lower[i]);
    }
    if (beforeParen) {
        lower[size - 1] = '(';
        hash = HashStep(hash, '(');
    }
    return Find(lower, size, hash);
}

bool KeywordSet::Find(const char* lower, size_t size, quint64 hash) const
{
    const auto tag = static_cast<quint8>(hash >> 56);
    const size_t mask = m_slots.size() - 1;
    for (size_t i = hash & mask; m_slots[i].size != 0; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        if (slot.size == size && slot.tag == tag && std::memcmp(m_words.data() + slot.at, lower, size) == 0)
            return true;
    }
    return false;
}

void StyleVuvarText(const char* text, qsizetype length, const KeywordSet& keywords, char* styles)
{
    // An empty text's buffers may be null, which memset must not be given even to write nothing.
    if (length <= 0)
        return;
    // Most bytes are of the default style (blanks, line ends, names): every byte starts so, and
    // only the tokens of the other styles are written.
    std::memset(styles, static_cast<char>(VuvarStyle::Default), static_cast<size_t>(length));
    qsizetype at = 0;
    // Blanks keep this; ':' and line ends set it; any other token clears it.
    bool statementStart = true;
    const auto styleTo = [&](qsizetype end, VuvarStyle style) {
        if (style != VuvarStyle::Default)
            std::memset(styles + at, static_cast<char>(style), static_cast<size_t>(end - at));
        at = end;
    };

    while (at < length) {
        const char c = text[at];
        if (c == ' ' || c == '\t') {
            do
                ++at;
            while (at < length && (text[at] == ' ' || text[at] == '\t'));
            continue;
        }
        if (IsLineEnd(c)) {
            statementStart = true;
            ++at;
            continue;
        }
        const bool atStatement = statementStart;
        statementStart = false;
        const char next = at + 1 < length ? text[at + 1] : '\0';

        if (Is(c, kLetter)) {
            const qsizetype end = Skip(text, length, at + 1, kWordTail);
            const std::string_view word(text + at, static_cast<size_t>(end - at));
            if (atStatement && IsRem(word)) {
                styleTo(LineEnd(text, length, end), VuvarStyle::Comment);
            } else {
                const bool keyword = keywords.contains(word)
                    || (end < length && text[end] == '(' && keywords.contains(word, true));
                styleTo(end, keyword ? VuvarStyle::Keyword : VuvarStyle::Default);
            }
        } else if (Is(c, kDigit) || (c == '.' && Is(next, kDigit))) {
            styleTo(NumberEnd(text, length, at), VuvarStyle::Number);
        } else if (c == '\'') {
            styleTo(LineEnd(text, length, at), VuvarStyle::Comment);
        } else if (c == '"') {
            qsizetype end = at + 1;
            while (end < length && text[end] != '"' && !IsLineEnd(text[end]))
                ++end;
            styleTo(end < length && text[end] == '"' ? end + 1 : end, VuvarStyle::String);
        } else if (c == '&' && at + 2 < length && RadixDigits(next) != 0
                   && Is(text[at + 2], RadixDigits(next))) {
            styleTo(Skip(text, length, at + 2, RadixDigits(next)), VuvarStyle::RadixNumber);
        } else if (c == '#' && Is(next, kLetter)) {
            styleTo(Skip(text, length, at + 1, kHandleTail), VuvarStyle::Handle);
        } else if (c == '[' && Is(next, kLabelChar)) {
            const qsizetype close = Skip(text, length, at + 1, kLabelChar);
            const bool label = close < length && text[close] == ']';
            styleTo(label ? close + 1 : at + 1, label ? VuvarStyle::BranchLabel : VuvarStyle::Operator);
        } else {
            statementStart = c == ':';
            styleTo(at + 1, Is(c, kPunct) ? VuvarStyle::Operator : VuvarStyle::Default);
        }
    }
}

VuvarLexer::VuvarLexer(QObject* parent)
    : QsciLexerCustom(parent), m_keywords(KeywordSet::shared({}))
{
}

const char* VuvarLexer::language() const
{
    return "VUVAR";
}

QString VuvarLexer::description(int style) const
{
    return IsStyle(style) ? tr(kStyles[style].name) : QString();
}

const char* VuvarLexer::wordCharacters() const
{
    return "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!$?";
}

QColor VuvarLexer::defaultColor(int style) const
{
    return IsStyle(style) ? QColor::fromRgb(kStyles[style].colour) : QsciLexerCustom::defaultColor(style);
}

QFont VuvarLexer::defaultFont(int) const
{
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

void VuvarLexer::setKeywords(const QString& list)
{
    std::shared_ptr<const KeywordSet> keywords = KeywordSet::shared(ToAnsi(list));
    if (keywords == m_keywords)
        return;
    m_keywords = std::move(keywords);
    if (editor())
        editor()->recolor();
}

void VuvarLexer::styleText(int start, int end)
{
    const QsciScintilla* view = editor();
    if (!view)
        return;
    const auto send = [view](unsigned int message, long wParam = 0, long lParam = 0) {
        return view->SendScintilla(message, static_cast<unsigned long>(wParam), lParam);
    };
    const long documentLength = send(QsciScintillaBase::SCI_GETLENGTH);
    const long first = send(QsciScintillaBase::SCI_POSITIONFROMLINE,
                            send(QsciScintillaBase::SCI_LINEFROMPOSITION, start));
    // Finish the line `end` falls in, so that no token is cut in two.
    long last = std::min<long>(end, documentLength);
    const long lastLine = send(QsciScintillaBase::SCI_LINEFROMPOSITION, last);
    if (send(QsciScintillaBase::SCI_POSITIONFROMLINE, lastLine) != last)
        last = std::min(send(QsciScintillaBase::SCI_POSITIONFROMLINE, lastLine + 1), documentLength);
    const long length = last - first;
    if (length <= 0)
        return;

    const auto* text =
        reinterpret_cast<const char*>(send(QsciScintillaBase::SCI_GETRANGEPOINTER, first, length));
    send(QsciScintillaBase::SCI_STARTSTYLING, first, 0);
    // The styles go over a stretch at a time, each ending at a line end so that no token is cut
    // in two, through one buffer kept for them: a paste of a megabyte is coloured without blocks
    // of its size, here and in the component, whose fresh pages would each be cleared first.
    for (long done = 0; done < length;) {
        long stretch = std::min(kStyleStretch, length - done);
        if (done + stretch < length) {
            const char* from = text + done;
            long cut = stretch;
            while (cut > 0 && !IsLineEnd(from[cut - 1]))
                --cut;
            // A line longer than the stretch goes whole.
            stretch = cut > 0 ? cut : LineEnd(from, length - done, stretch);
        }
        std::unique_ptr<char[]> longLine;
        if (stretch > kStyleStretch)
            longLine = std::make_unique_for_overwrite<char[]>(static_cast<size_t>(stretch));
        else if (!m_styles)
            m_styles = std::make_unique_for_overwrite<char[]>(kStyleStretch);
        char* const styles = longLine ? longLine.get() : m_styles.get();
        StyleVuvarText(text + done, stretch, *m_keywords, styles);
        view->SendScintilla(QsciScintillaBase::SCI_SETSTYLINGEX, static_cast<uintptr_t>(stretch),
                            static_cast<const char*>(styles));
        done += stretch;
    }
}

} // namespace qm
