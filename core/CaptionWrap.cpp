/*
 * Wraps a push button's caption onto further lines, broken at its blanks, only when it is wider
 * than the room inside the button's face.
 */
#include "core/CaptionWrap.h"

#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace qm {

QString WrappedCaption(const QString& caption, const QFontMetrics& metrics, int width)
{
    QStringList lines;
    for (const QString& word : caption.split(' ', Qt::SkipEmptyParts)) {
        // Greedy: a word joins the last line while it fits; the first word always opens a line.
        const QString joined = lines.isEmpty() ? word : lines.last() + ' ' + word;
        if (!lines.isEmpty() && metrics.horizontalAdvance(joined) <= width)
            lines.last() = joined;
        else
            lines << word;
    }
    return lines.join('\n');
}

void WrapButtonCaption(QPushButton* button)
{
    const QString caption = button->text();
    QStyleOptionButton option;
    option.initFrom(button);
    const QRect face = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    // The style adds its own margin around the text inside the face.
    const int margin = 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
    // A caption that already fits is left as it is, with no change to its accessible name.
    if (button->fontMetrics().horizontalAdvance(caption) <= face.width() - margin)
        return;
    button->setText(WrappedCaption(caption, button->fontMetrics(), face.width() - margin));
    button->setAccessibleName(caption);
}

} // namespace qm
