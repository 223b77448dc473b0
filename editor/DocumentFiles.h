#pragma once
// Loading a code document from a file, and reading a code file, with the reports the user sees
// around CodeDocument's own load. Its writes go through CodeDocuments.
#include "editor/CodeDocument.h"
#include "platform/FileResult.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace qm {

class DocumentPreload;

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
