#pragma once
// Small byte-text helpers shared by the editor's line rules. Editor text is Windows-1252 bytes;
// the words these rules look for are plain ASCII, so ASCII case folding is all they need.
#include "core/Blanks.h"

#include <QByteArrayView>

namespace qm {

// `text` without the line end (CR, LF or CR LF) at its end.
inline QByteArrayView WithoutLineEnd(QByteArrayView text)
{
    qsizetype end = text.size();
    while (end > 0 && (text[end - 1] == '\n' || text[end - 1] == '\r'))
        --end;
    return text.first(end);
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
