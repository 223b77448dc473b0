#include "mainwindow/ErrorReports.h"

#include "platform/MsgBox.h"

#include <QDateTime>
#include <QLocale>

namespace qm {

void ReportFailure(int number, const QString& description, const QString& procedure)
{
    MsgBox(QString::number(number) + "\r\n" + description + "\r\nIn -> frmMain-->" + procedure);
}

void ReportUnexpected(int number, const QString& description, const QString& module, const QString& procedure)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale;
    const QString when = locale.toString(now.date(), QLocale::ShortFormat) + ' ' +
                         locale.toString(now.time(), QLocale::LongFormat);
    MsgBox("Error Number:\t" + QString::number(number) + "\r\nDescription:\t" + description +
               "\r\n\r\nModule Name:\t" + module + "\r\nProcedure Name:\t" + procedure + "\r\nDate and time:\t" +
               when,
           vbCritical, "Unexpected Error");
}

} // namespace qm
