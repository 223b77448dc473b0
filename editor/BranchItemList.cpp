/*
 * One byte string holds every entry, and `ends` holds each entry's end offset, so entry i spans
 * ends[i-1] (0 for the first) to ends[i]. Show swaps in a whole gathered set inside a model reset.
 */
#include "editor/BranchItemList.h"

#include "core/Ansi.h"

namespace qm {

void BranchItemList::Gathered::Add(QByteArrayView item)
{
    bytes.append(item.data(), size_t(item.size()));
    ends.push_back(qsizetype(bytes.size()));
}

void BranchItemList::Show(Gathered items)
{
    beginResetModel();
    shown = std::move(items);
    shown.bytes.shrink_to_fit();
    shown.ends.shrink_to_fit();
    endResetModel();
}

QStringList BranchItemList::Items() const
{
    QStringList items;
    items.reserve(qsizetype(shown.ends.size()));
    for (qsizetype row = 0; row < qsizetype(shown.ends.size()); ++row)
        items.append(FromAnsi(Item(row)));
    return items;
}

int BranchItemList::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(shown.ends.size());
}

QVariant BranchItemList::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return FromAnsi(Item(index.row()));
}

QByteArrayView BranchItemList::Item(qsizetype row) const
{
    // Entries "[a" and "sub b" give the bytes "[asub b" with ends {2, 7}, so row 1 spans 2 to 7.
    const qsizetype start = row == 0 ? 0 : shown.ends[size_t(row - 1)];
    return QByteArrayView(shown.bytes.data() + start, shown.ends[size_t(row)] - start);
}

} // namespace qm
