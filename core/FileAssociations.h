#pragma once
// Makes the program the one that opens VUVAR sources (.bas) and GUI form files (.evf): the file
// class and extension keys in the registry, and the desktop's own entries (an application entry,
// a MIME package and the program's icon in the user's data folder).
#include "platform/FileResult.h"

#include <QString>

namespace qm {

// The command that opens a file with the program at `programPath`, both parts quoted.
QString OpenCommand(const QString& programPath);
// The application entry's Exec line for `programPath`, quoted by the desktop-entry rules.
QString DesktopExec(const QString& programPath);
// Associates both file types with `programPath`; a failure at the first step that failed, naming
// the registry key or file it could not write (what the steps before it wrote stays).
FileResult<> AssociateFileTypes(const QString& programPath);

// Where the desktop entries go.
QString DesktopEntryPath();
QString MimePackagePath();

} // namespace qm
