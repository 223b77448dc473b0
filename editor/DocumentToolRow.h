#pragma once
// The tool row above a code window's views: the bookmark buttons, the branch-label lists with their
// Refresh and Sort buttons, Wrap, Split and the zoom buttons, placed as designed. The row only
// shows them; the code window acts on their clicks.
#include <QWidget>

class QCheckBox;
class QComboBox;
class QPushButton;
class QStringListModel;
class QToolButton;

namespace qm {

class BranchItemList;

class DocumentToolRow : public QWidget {
    Q_OBJECT
public:
    explicit DocumentToolRow(QWidget* parent);

    // Places the controls across the row's width: the buttons keep their designed widths unless
    // this system's font would cut their text off, and the branch lists take what is left.
    void Layout();
    // The Sort button's caption for the list shown: "No Sort" while the sorted list shows.
    void ShowSortCaption(bool sorted);

    QToolButton* cmdToggle = nullptr;
    QToolButton* cmdNext = nullptr;
    QToolButton* cmdPrev = nullptr;
    QToolButton* cmdClear = nullptr;
    QComboBox* cboLabels = nullptr;
    QComboBox* cboSorted = nullptr;  // shown in place of cboLabels while the list is sorted
    QPushButton* cmdBranch = nullptr;
    QPushButton* cmdSort = nullptr;
    QCheckBox* chkWrap = nullptr;
    QPushButton* cmdSplit = nullptr;
    QPushButton* cmdZoomSmall = nullptr;
    QPushButton* cmdZoomDefault = nullptr;
    QPushButton* cmdZoomBig = nullptr;
    BranchItemList* labelItems = nullptr;     // the items of cboLabels
    QStringListModel* sortedItems = nullptr;  // the items of cboSorted
};

} // namespace qm
