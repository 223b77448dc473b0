#pragma once
// How lines of a VUVAR program become entries of the code window's branch-label lists, and how a
// chosen entry finds its line again. An entry does not record its line: the jump compares texts.
#include "core/Blanks.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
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
    qsizetype i = 0;
    while (i < line.size() && IsBlank(line[i]))
        ++i;
    if (i == line.size())
        return false;
    const char letter = char(line[i] | 0x20);  // 'S' as 's', 'F' as 'f'
    return line[i] == '[' || line[i] == '\'' || letter == 's' || letter == 'f';
}
// Whether the line with text `text` is the line the entry `item` names: the text, less a leading
// "sub " and then a leading "function ", equals the entry, letter case ignored.
bool IsLineOfItem(QByteArrayView text, const QString& item);
// The entries in the order of the sorted list: letter case ignored, equal entries in document order.
QStringList SortedBranchItems(QStringList items);

} // namespace qm
