#pragma once
// Saving a code window's text to its file and loading it back.
#include "platform/FileResult.h"

#include <QString>

namespace qm {

class frmDocument;

// Writes the code window's text to `path`. A failure is reported and gives false; the window is
// marked saved only after a good write.
// When the window's own file (`markSaved`) was changed on disk by another program since it was
// loaded or saved here, the user is asked first; a No gives false without a message.
bool SaveAFile(const QString& path, bool markSaved, frmDocument* doc);
// True when `path` is the window's own file and another program has changed it since the window
// last loaded or saved it.
bool ChangedOnDisk(const frmDocument& doc, const QString& path);
// Fills the code window from `path`; a failure when it could not be read or is larger than a code
// window opens, after a message unless the caller reports the failure itself (`report` false).
// The branch lists fill once the window has shown the text.
FileResult<> LoadAFile(const QString& path, frmDocument* doc, bool report = true);

} // namespace qm
