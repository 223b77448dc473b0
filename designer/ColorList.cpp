/*
 * Builds a combo box of the colour table's entries, each with a swatch icon, starting with nothing
 * selected, and selects or reads entries by their exact names.
 */
#include "designer/ColorList.h"

#include "core/Controls.h"
#include "core/ColorTable.h"

#include <QComboBox>
#include <QPainter>

namespace qm {

namespace {
// An 11 by 11 square of the colour with a one-pixel border: black, grey around black itself.
QIcon Swatch(qint32 value)
{
    QPixmap picture(11, 11);
    const QColor color = ColorValueToQColor(value);
    picture.fill(color);
    QPainter p(&picture);
    p.setPen(value == 0 ? QColor(128, 128, 128) : QColor(Qt::black));
    p.drawRect(0, 0, 10, 10);
    return QIcon(picture);
}
} // namespace

QComboBox* MakeColorList(QWidget* parent, const QString& name)
{
    auto* list = MakeControl<QComboBox>(parent, name);
    for (int i = 0; i < ColorCount; ++i)
        list->addItem(Swatch(ColorValues[std::size_t(i)]), ColorNames[std::size_t(i)]);
    // Index -1 means no selection, so SelectedColorName returns empty until the user picks an
    // entry.
    list->setCurrentIndex(-1);
    return list;
}

void SelectColorName(QComboBox* list, const QString& name)
{
    // findText returns -1 when no entry matches, which clears any selection.
    list->setCurrentIndex(list->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

QString SelectedColorName(const QComboBox* list)
{
    return list->currentIndex() < 0 ? QString() : list->currentText();
}

} // namespace qm
