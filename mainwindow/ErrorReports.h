#pragma once
// The two ways the main window's commands report a failure they cannot handle otherwise.
#include <QString>
#include <exception>
#include <new>

namespace qm {

// A box without symbol under the program's title: the number, the description and
// "In -> frmMain-->" followed by the command's procedure, one to a line.
void ReportFailure(int number, const QString& description, const QString& procedure);
// The "Unexpected Error" box (critical symbol): number, description, module, procedure and the
// current date and time, each after its label and a tab.
void ReportUnexpected(int number, const QString& description, const QString& module, const QString& procedure);

// Runs `show`, which shows a window; when that fails, the plain failure report names `procedure`.
template <class Show>
void ShowReported(const QString& procedure, Show show)
{
    try {
        show();
    } catch (const std::bad_alloc&) {
        ReportFailure(7, "Out of memory", procedure);
    } catch (const std::exception& e) {
        ReportFailure(0, QString::fromLocal8Bit(e.what()), procedure);
    }
}

} // namespace qm
