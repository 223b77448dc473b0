#pragma once
// The seam for starting outside programs and opening documents or web addresses. Programs get
// an argument list, never a command line for a shell. Tests install a recorder.
#include <QString>
#include <QStringList>
#include <functional>

namespace qm {

struct ShellCall {
    enum Kind { Start, Open };
    Kind kind = Start;
    QString program;     // the program, or the document or address to open
    QStringList arguments;
    QString workingDir;
};

using ShellResponder = std::function<bool(const ShellCall&)>;

// Starts a program without waiting for it; false when it could not be started, and then
// `failure`, when given, gets the reason.
bool ShellStart(const QString& program, const QStringList& arguments = {}, const QString& workingDir = {},
                QString* failure = nullptr);
// Opens a document or address with its default program; false when that failed.
bool ShellOpen(const QString& documentOrUrl);
void SetShellResponder(ShellResponder responder);

} // namespace qm
