#pragma once
// The two ways the main window's commands report a failure they cannot handle otherwise.
#include <QString>

namespace qm {

// A box without symbol under the program's title: the number, the description and
// "In -> frmMain-->" followed by the command's procedure, one to a line.
void ReportFailure(int number, const QString& description, const QString& procedure);
// The "Unexpected Error" box (critical symbol): number, description, module, procedure and the
// current date and time, each after its label and a tab.
void ReportUnexpected(int number, const QString& description, const QString& module, const QString& procedure);

} // namespace qm
