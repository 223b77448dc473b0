#include "editor/DropDownList.h"

#include <QAbstractItemView>
#include <QScreen>

#include <algorithm>

namespace qm {

DropDownList::DropDownList(QWidget* parent) : QComboBox(parent) {}

void DropDownList::showPopup()
{
    // Enough rows to fill the height (a row is at least a line of text high); the height then
    // cuts the list.
    setMaxVisibleItems(DroppedHeight / std::max(1, fontMetrics().height()) + 1);
    QComboBox::showPopup();
    QWidget* popup = view()->window();
    if (!popup->isVisible())
        return;
    const QRect screen = this->screen()->availableGeometry();
    const int height = std::min({DroppedHeight, popup->height(), screen.height()});
    const QPoint below = mapToGlobal(QPoint(0, this->height()));
    const int top = below.y() + height <= screen.bottom() + 1 ? below.y() : mapToGlobal(QPoint()).y() - height;
    popup->setGeometry(below.x(), std::clamp(top, screen.top(), screen.bottom() + 1 - height), popup->width(), height);
    view()->scrollTo(view()->currentIndex(), QAbstractItemView::PositionAtCenter);
}

} // namespace qm
