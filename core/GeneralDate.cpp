/*
 * Writes `when` as the locale's short date, a blank, then its long time format with each
 * whole-word run of t (the zone field) cut out along with the blanks before it.
 */
#include "core/GeneralDate.h"

#include <QLocale>
#include <QRegularExpression>

namespace qm {

QString GeneralDate(const QDateTime& when)
{
    static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b"));
    const QLocale locale;
    const QString longTime = locale.timeFormat(QLocale::LongFormat).remove(zone).trimmed();
    return locale.toString(when.date(), QLocale::ShortFormat) + ' ' + locale.toString(when.time(), longTime);
}

} // namespace qm
