#pragma once
// The variables viewer's rows as the tests read them.
#include "editortools/dlgShowVar.h"

#include <QStringList>
#include <QTreeWidget>

namespace qm::test {

// Each row as "name@line".
inline QStringList Rows(const dlgShowVar& dialog)
{
    QStringList rows;
    for (int i = 0; i < dialog.lvVar->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = dialog.lvVar->topLevelItem(i);
        rows << item->text(0) + "@" + item->text(1);
    }
    return rows;
}

} // namespace qm::test
