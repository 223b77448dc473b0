/*
 * Fits captions to their controls: an overflowing button caption is re-broken into lines at its
 * blanks, and any other control's font shrinks half a point at a time until TextFits finds its
 * text fits the control's current size.
 */
#include "core/CaptionFit.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace qm {

QString WrappedCaption(const QString& caption, const QFontMetrics& metrics, int width)
{
    QStringList lines;
    for (const QString& word : caption.split(' ', Qt::SkipEmptyParts)) {
        // Greedy: a word joins the last line while the joined line fits. The first word always
        // opens a line, so a word wider than `width` stands alone, and runs of blanks collapse to
        // one.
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
    if (button->fontMetrics().horizontalAdvance(caption) <= face.width() - margin)
        return;
    button->setText(WrappedCaption(caption, button->fontMetrics(), face.width() - margin));
    button->setAccessibleName(caption);
}

namespace {
bool TextFits(QWidget* control)
{
    // A wrapping label fits when the height it needs at its width is no more than it has.
    if (auto* label = qobject_cast<QLabel*>(control); label && label->wordWrap())
        return label->heightForWidth(label->width()) <= label->height();
    // One line: as wide as the control, and no taller (a style's frame may take a pixel or two).
    return control->sizeHint().width() <= control->width() && control->fontMetrics().height() <= control->height() + 2;
}
} // namespace

void ShrinkFontToFit(QWidget* control)
{
    constexpr double kSmallest = 7.0;
    QFont font = control->font();
    // Each step sets the font before the next test, so TextFits measures with it; the loop stops
    // at seven points even where the text still does not fit.
    while (!TextFits(control) && font.pointSizeF() - 0.5 >= kSmallest) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        control->setFont(font);
    }
}

} // namespace qm
