/*
 * Reads the line above a newly broken line as AddTab does: leading blanks are stripped, substrings
 * hint at a branch point, and the first word is matched against a fixed table of openers. For "for
 * i = 1 to 9\r\n" the first blank splits off "for", which gives "next"; "if" is tried before the
 * table and needs "then" after the last blank, less the line end.
 */
#include "editor/AutoIndent.h"

#include "editor/LineText.h"

namespace qm {

namespace {
struct CloserRow {
    const char* firstWord;
    const char* closer;
};
// Tested in this order; the first words differ, so at most one applies.
constexpr CloserRow kClosers[] = {{"do", "loop"},           {"while", "wend"},       {"for", "next"},
                                  {"function", "end function"}, {"sub", "end sub"}, {"select", "end select"}};

// The lengths must match too, so "do" does not match "double".
bool SameWord(QByteArrayView word, const char* expected)
{
    return word.compare(QByteArrayView(expected), Qt::CaseInsensitive) == 0;
}
} // namespace

QByteArrayView AddTabLineText(QByteArrayView lineWithEnd)
{
    qsizetype begin = 0;
    // Only spaces are passed over here; a leading tab stays part of the text.
    while (begin < lineWithEnd.size() && lineWithEnd[begin] == ' ')
        ++begin;
    return lineWithEnd.sliced(begin);
}

bool MayHoldBranchPoint(QByteArrayView text)
{
    return text.contains('[') || ContainsNoCase(text, "function") || ContainsNoCase(text, "sub");
}

std::optional<BlockCloser> BlockCloserFor(QByteArrayView text)
{
    const qsizetype firstBlank = text.indexOf(' ');
    if (firstBlank < 0)  // a single word still carries the line end, so it opens nothing
        return std::nullopt;
    const QByteArrayView first = text.first(firstBlank);
    const QByteArrayView last = WithoutLineEnd(text.sliced(text.lastIndexOf(' ') + 1));
    if (SameWord(first, "if") && SameWord(last, "then"))
        return BlockCloser{"end if"};
    // "if" has no row, so an "if" line not ending in "then" opens nothing.
    for (const CloserRow& row : kClosers)
        if (SameWord(first, row.firstWord))
            return BlockCloser{row.closer, SameWord(first, "select")};
    return std::nullopt;
}

} // namespace qm
