#pragma once
// Saving a code document to a file and loading it back, with the question and the reports the
// user sees around CodeDocument's own save and load.
#include "editor/CodeDocument.h"
#include "platform/FileResult.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace qm {

class DocumentPreload;

// Writes the document's text to `path`, then `appended` (CodeDocument::Save, with `effect`). A
// failure is reported and gives false. When `path` is the document's own file and another program
// changed it since the document loaded or saved it, the user is asked first; a No gives false
// without a message.
bool SaveAFile(const QString& path, CodeDocument& document, SaveEffect effect = {}, const QByteArray& appended = {});
// How a read's failure, other than a file too large, is told to the user: it is given the reason.
using LoadReport = std::function<void(const QString& reason)>;
// "Error in Sub LoadAFile." and the reason.
void ReportLoadError(const QString& reason);
// Fills the document from `path` (CodeDocument::Load, given `readAhead`). A file larger than a code
// window opens is refused, judged from its size before a byte is read, and reported in a box of
// its own; any other failure is told by `report`.
FileResult<> LoadAFile(const QString& path, CodeDocument& document, DocumentPreload* readAhead = nullptr,
                       const LoadReport& report = ReportLoadError);
// The bytes of the code file `path` as they are, read as a load reads them, with the same size
// refusal and its report; any other failure is told by `report`.
FileResult<QByteArray> ReadAFile(const QString& path, const LoadReport& report);

} // namespace qm
