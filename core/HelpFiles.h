#pragma once
// The program's own help: HTML pages with one stylesheet, carried in the resources and written
// into the data folder's "help" folder, where the desktop's browser can show them.
#include "platform/FileResult.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace qm {

// The help's files (its pages and the stylesheet), by name.
QStringList HelpFileNames();
// The bytes of one of the help's files; empty for a name that is not one of them.
QByteArray HelpFile(const QString& name);
// Writes the help into the data folder (leaving files that are already there unchanged) and
// gives the path of the page `name` there; fails with the reason when a file could not be
// written.
FileResult<QString> WriteHelp(const QString& name);

} // namespace qm
