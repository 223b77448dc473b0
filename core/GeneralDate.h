#pragma once
// A moment as the system's general date form writes it: the short date, a blank and the long time.
#include <QDateTime>
#include <QString>

namespace qm {

// `when` in the default locale: its short date, a blank, then the time to the second without the
// time zone that Qt's long form adds.
QString GeneralDate(const QDateTime& when);

} // namespace qm
