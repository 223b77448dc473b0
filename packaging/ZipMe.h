#pragma once
// Zipping a package folder for the packaging wizard and the installation options dialog.
#include <QString>

namespace qm {

// Zips every file directly inside the folder `PathName` (not its sub-folders, nor the archive
// itself) into the archive for `filename` (ZipArchivePath: ".zip" is added unless the name ends in
// it), stored without folder names. True when the archive was written; otherwise the failure and
// its reasons are shown and the result is false.
bool ZipMe(const QString& filename, const QString& PathName);

// ZipMe for a package: an earlier archive of the same name is deleted first, and the progress box
// says "Creating Zip File" meanwhile (without its Cancel button).
bool ZipPackageFolder(const QString& archiveBase, const QString& packageDir);

} // namespace qm
