#pragma once
// The program's own help: HTML pages with one stylesheet, carried in the resources and written
// into a "help" folder of the user's cache folder (never the data folder, which holds only the
// user's files and the libraries), where the desktop's browser can show them.
#include "platform/FileResult.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace qm {

// The help's files (its pages and the stylesheet), by name.
QStringList HelpFileNames();
// The bytes of one of the help's files; empty for a name that is not one of them.
QByteArray HelpFile(const QString& name);
// The folder the help is written into.
QString HelpFolder();
// Writes the help into its folder (leaving files that are already there unchanged) and gives the
// path of the page `name` there; fails with the reason when a file could not be written.
FileResult<QString> WriteHelp(const QString& name);

} // namespace qm
