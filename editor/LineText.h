#pragma once
// Small byte-text helpers shared by the editor's line rules. Editor text is Windows-1252 bytes;
// the words these rules look for are plain ASCII, so ASCII case folding is all they need.
#include "core/Blanks.h"

#include <QByteArrayView>
#include <QtGlobal>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qm {

// `text` without the line end (CR, LF or CR LF) at its end.
inline QByteArrayView WithoutLineEnd(QByteArrayView text)
{
    qsizetype end = text.size();
    while (end > 0 && (text[end - 1] == '\n' || text[end - 1] == '\r'))
        --end;
    return text.first(end);
}

// Where CR and LF stand among the 64 bytes at `bytes`: bit i for byte i. Where the processor
// compares sixteen bytes at once, both bytes are looked for together sixteen at a time.
inline quint64 LineEndMask(const char* bytes)
{
    quint64 mask = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    for (int part = 0; part < 4; ++part) {
        const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
        const auto ends = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(sixteen, cr), _mm_cmpeq_epi8(sixteen, lf))));
        mask |= quint64(ends) << (16 * part);
    }
#else
    for (int i = 0; i < 64; ++i)
        mask |= quint64(bytes[i] == '\r' || bytes[i] == '\n') << i;
#endif
    return mask;
}

constexpr char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Whether `text` starts with the ASCII word `prefix`, letter case ignored. Checked a byte at a
// time here: the branch lists ask it several times for every line of a program.
inline bool StartsWithNoCase(QByteArrayView text, QByteArrayView prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (qsizetype i = 0; i < prefix.size(); ++i)
        if (AsciiLower(text[i]) != AsciiLower(prefix[i]))
            return false;
    return true;
}

inline bool ContainsNoCase(QByteArrayView text, QByteArrayView word)
{
    for (qsizetype i = 0; i + word.size() <= text.size(); ++i)
        if (StartsWithNoCase(text.sliced(i), word))
            return true;
    return false;
}

} // namespace qm
