#pragma once
// Blanks as the language's Trim sees them: spaces only, so a tab or a no-break space is text.
#include <QByteArrayView>
#include <QChar>

namespace qm {

constexpr bool IsBlank(char c)
{
    return c == ' ';
}
constexpr bool IsBlank(QChar c)
{
    return c == u' ';
}

// `text` without the blanks at both ends: a QString, QStringView or QByteArrayView of the same
// kind as `text`.
template <class Text>
Text TrimBlanks(const Text& text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

} // namespace qm
