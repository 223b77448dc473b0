/*
 * Builds the text of both report boxes, with CR LF between lines; the unexpected report also adds
 * the current date and time.
 */
#include "mainwindow/ErrorReports.h"

#include "core/GeneralDate.h"
#include "platform/MsgBox.h"

namespace qm {

void ReportFailure(int number, const QString& description, const QString& procedure)
{
    // Example: 7, "Out of memory", "Open" gives three lines: 7, Out of memory, In ->
    // frmMain-->Open.
    MsgBox(QString::number(number) + "\r\n" + description + "\r\nIn -> frmMain-->" + procedure);
}

void ReportUnexpected(int number, const QString& description, const QString& module, const QString& procedure)
{
    MsgBox("Error Number:\t" + QString::number(number) + "\r\nDescription:\t" + description +
               "\r\n\r\nModule Name:\t" + module + "\r\nProcedure Name:\t" + procedure + "\r\nDate and time:\t" +
               GeneralDate(QDateTime::currentDateTime()),
           vbCritical, "Unexpected Error");
}

} // namespace qm
