#pragma once
// Zipping a package folder for the packaging wizard and the installation options dialog.
#include "packaging/ZipWriter.h"

#include <QString>

namespace qm {

// Zips every file directly inside the folder `PathName` (not its sub-folders, nor the archive
// itself, nor files named in `leaveOut`) into the archive for `filename` (ZipArchivePath: ".zip" is
// added unless the name ends in it), stored without folder names. True when the archive was
// written; otherwise the zip writer's messages are shown in a plain box and the result is false.
// `progress` is told how far the writing is.
bool ZipMe(const QString& filename, const QString& PathName, const ZipProgress& progress = {},
           const QStringList& leaveOut = {});

// ZipMe for a package: an earlier archive of the same name is deleted first, and meanwhile the
// progress box says "Creating Zip File" and shows how far the zipping is, without its Cancel.
bool ZipPackageFolder(const QString& archiveBase, const QString& packageDir, const QStringList& leaveOut = {});

} // namespace qm
