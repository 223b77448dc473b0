#pragma once
// How lines of a VUVAR program become entries of the code window's branch-label lists, and how a
// chosen entry finds its line again. An entry does not record its line: the jump compares texts.
#include "core/Blanks.h"
#include "editor/LineText.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <bit>
#include <cstring>
#include <optional>

namespace qm {

// The editing component's marker number that bookmarks a line.
inline constexpr int BookmarkMarker = 1;

// A line's text: the line without its line end, blanks removed at both ends.
QByteArrayView BranchLineText(QByteArrayView line);
// The entry a line's text gives: a "[label" line whole, a "sub " or "function " head without that
// word (any case); none for every other line.
std::optional<QByteArrayView> BranchItem(QByteArrayView text);
// Whether a line's text begins with a 'bookmark comment (any case).
bool IsBookmarkLine(QByteArrayView text);
// Whether a line, as held, can give an entry or be a bookmark line at all: its first byte after the
// blanks opens a label, "sub", "function" or a comment. A quick first look at every line of a fill,
// which most lines of a program fail.
inline bool MayBeBranchLine(QByteArrayView line)
{
    // Indents are passed over eight blanks at a time.
    constexpr quint64 kEightBlanks = 0x2020202020202020;
    qsizetype i = 0;
    for (quint64 eight = 0; i + 8 <= line.size(); i += 8) {
        std::memcpy(&eight, line.data() + i, 8);
        if (eight != kEightBlanks)
            break;
    }
    while (i < line.size() && IsBlank(line[i]))
        ++i;
    if (i == line.size())
        return false;
    const char letter = char(line[i] | 0x20);  // 'S' as 's', 'F' as 'f'
    return line[i] == '[' || line[i] == '\'' || letter == 's' || letter == 'f';
}
// Calls `visit(line, bytes)` for each line of `text` that MayBeBranchLine passes, with the line's
// bytes without its line end; `text` starts at the start of line `firstLine`. CR LF, CR and LF
// each end a line, as the editing component counts lines in a single-byte text. The line ends are
// found 64 bytes at a time, so a large program's walk costs little more than reading it.
template <class Visit>
void ForEachBranchLine(QByteArrayView text, int firstLine, Visit&& visit)
{
    const char* const bytes = text.data();
    const qsizetype size = text.size();
    qsizetype lineStart = 0;
    int line = firstLine;
    const auto lineEndsAt = [&](qsizetype end) {
        if (end < lineStart)
            return;  // the LF of a CR LF pair
        const QByteArrayView lineBytes(bytes + lineStart, end - lineStart);
        if (MayBeBranchLine(lineBytes))
            visit(line, lineBytes);
        ++line;
        lineStart = end + (bytes[end] == '\r' && end + 1 < size && bytes[end + 1] == '\n' ? 2 : 1);
    };
    qsizetype block = 0;
    for (; block + 64 <= size; block += 64)
        for (quint64 ends = LineEndMask(bytes + block); ends != 0; ends &= ends - 1)
            lineEndsAt(block + std::countr_zero(ends));
    for (; block < size; ++block)
        if (bytes[block] == '\r' || bytes[block] == '\n')
            lineEndsAt(block);
    if (lineStart < size && MayBeBranchLine(text.sliced(lineStart)))
        visit(line, text.sliced(lineStart));
}
// Whether the line with text `text` is the line the entry `item` names: the text, less a leading
// "sub " and then a leading "function ", equals the entry, letter case ignored.
bool IsLineOfItem(QByteArrayView text, const QString& item);
// The entries in the order of the sorted list: letter case ignored, equal entries in document order.
QStringList SortedBranchItems(QStringList items);

} // namespace qm
