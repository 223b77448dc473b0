/*
 * Gives the folder where Qt finds its libraries, with its path cleaned.
 */
#include "platform/SystemInfo.h"

#include <QDir>
#include <QLibraryInfo>

namespace qm {

QString SystemDirectory()
{
    return QDir::cleanPath(QLibraryInfo::path(QLibraryInfo::LibrariesPath));
}

} // namespace qm
