#include "editor/BranchLabels.h"

#include "core/Ansi.h"
#include "editor/LineText.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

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
    return text.size() == item.size() && FromAnsi(text).compare(item, Qt::CaseInsensitive) == 0;
}

namespace {
// `item` folded a letter at a time, as the case-blind compare folds it; none when it holds a
// surrogate pair, which that compare folds as a whole (no entry read from code-page bytes does).
std::optional<std::u16string> FoldedKey(const QString& item)
{
    std::u16string key(size_t(item.size()), u'\0');
    for (qsizetype i = 0; i < item.size(); ++i) {
        if (item[i].isSurrogate())
            return std::nullopt;
        key[size_t(i)] = char16_t(QChar::toCaseFolded(char32_t(item[i].unicode())));
    }
    return key;
}
} // namespace

QStringList SortedBranchItems(QStringList items)
{
    // The case-blind compare folds each letter again at every comparison, thousands of times an
    // entry in a large program. Each entry is folded once instead and the folded keys compared as
    // numbers, which gives the same order.
    std::vector<std::u16string> keys;
    keys.reserve(size_t(items.size()));
    for (const QString& item : items) {
        std::optional<std::u16string> key = FoldedKey(item);
        if (!key) {
            std::stable_sort(items.begin(), items.end(),
                             [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
            return items;
        }
        keys.push_back(std::move(*key));
    }
    std::vector<qsizetype> order(size_t(items.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&keys](qsizetype a, qsizetype b) { return keys[size_t(a)] < keys[size_t(b)]; });
    QStringList sorted;
    sorted.reserve(items.size());
    for (const qsizetype i : order)
        sorted.append(items[i]);
    return sorted;
}

} // namespace qm
