#pragma once
// The entries of a code window's branch-label list as the list shows them. A large program has
// tens of thousands: they are kept as the document's bytes, one block for all, and an entry
// becomes text only when the list shows or looks at it.
#include <QAbstractListModel>
#include <QByteArrayView>
#include <QStringList>
#include <string>
#include <vector>

namespace qm {

class BranchItemList : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // Entries are gathered apart and then shown at once, replacing what the list showed.
    class Gathered {
    public:
        void Add(QByteArrayView item);
        bool IsEmpty() const { return ends.empty(); }

    private:
        friend class BranchItemList;
        std::string bytes;
        std::vector<qsizetype> ends;
    };
    void Show(Gathered items);
    // Every entry as text, in list order.
    QStringList Items() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QByteArrayView Item(qsizetype row) const;

    Gathered shown;
};

} // namespace qm
