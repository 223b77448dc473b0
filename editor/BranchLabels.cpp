#include "editor/BranchLabels.h"

#include "core/Ansi.h"
#include "editor/LineText.h"

#include <algorithm>

namespace qm {

QByteArrayView BranchLineText(QByteArrayView line)
{
    return TrimBlanks(WithoutLineEnd(line));
}

std::optional<QByteArrayView> BranchItem(QByteArrayView text)
{
    if (text.startsWith('['))
        return text;
    if (StartsWithNoCase(text, "sub "))
        return text.sliced(4);
    if (StartsWithNoCase(text, "function "))
        return text.sliced(9);
    return std::nullopt;
}

bool IsBookmarkLine(QByteArrayView text)
{
    return StartsWithNoCase(text, "'bookmark");
}

bool IsLineOfItem(QByteArrayView text, const QString& item)
{
    if (StartsWithNoCase(text, "sub "))
        text = text.sliced(4);
    if (StartsWithNoCase(text, "function "))
        text = text.sliced(9);
    // One byte is one character, so only texts of the entry's length need converting.
    return text.size() == item.size() && FromAnsi(text.toByteArray()).compare(item, Qt::CaseInsensitive) == 0;
}

QStringList SortedBranchItems(QStringList items)
{
    std::stable_sort(items.begin(), items.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return items;
}

} // namespace qm
