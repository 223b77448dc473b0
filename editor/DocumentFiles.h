#pragma once
// Saving a code document to a file and loading it back, with the question and the reports the
// user sees around CodeDocument's own save and load.
#include "platform/FileResult.h"

#include <QString>

namespace qm {

class CodeDocument;

// Writes the document's text to `path`. A failure is reported and gives false; the document is
// marked saved only after a good write.
// When the document's own file (`markSaved`) was changed on disk by another program since it was
// loaded or saved here, the user is asked first; a No gives false without a message.
bool SaveAFile(const QString& path, bool markSaved, CodeDocument* document);
// Refuses `path`, reporting it, when it is larger than a code window opens, judged from its size
// before a byte is read.
FileResult<> ReportTooLarge(const QString& path);
// Fills the document from `path` (CodeDocument::Load); a failure, a file too large among them, is
// reported.
FileResult<> LoadAFile(const QString& path, CodeDocument& document);

} // namespace qm
