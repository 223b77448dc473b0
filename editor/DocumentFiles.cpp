/*
 * Wraps CodeDocument's load and a plain code-file read in the same reporting. One template checks
 * the file's size before reading and shows that refusal in a box of its own; the caller's report
 * hears of any other failure.
 */
#include "editor/DocumentFiles.h"

#include "core/CodeFiles.h"
#include "platform/MsgBox.h"
#include "platform/safewrite/UserFile.h"

namespace qm {

namespace {
// Runs `read` unless `path` is larger than a code window opens, and reports its failure.
template <typename Read>
auto Reported(const QString& path, const LoadReport& report, Read read) -> decltype(read())
{
    // Checked before `read` runs, so a file too large is never read and never goes to `report`.
    if (FileResult<> fits = CheckOpenSize(path); !fits) {
        MsgBox(fits.error(), vbCritical, "File Too Large");
        return FileFailure{fits.error()};
    }
    auto result = read();
    // Only the read's own failures reach `report`; the result goes back unchanged either way.
    if (!result)
        report(result.error());
    return result;
}
} // namespace

void ReportLoadError(const QString& reason)
{
    MsgBox("Error in Sub LoadAFile.  " + reason, vbCritical);
}

FileResult<> LoadAFile(const QString& path, CodeDocument& document, DocumentPreload* readAhead, const LoadReport& report)
{
    return Reported(path, report, [&] { return document.Load(path, readAhead); });
}

FileResult<QByteArray> ReadAFile(const QString& path, const LoadReport& report)
{
    return Reported(path, report, [&] { return ReadUserFile(path, MaxCodeFileSize); });
}

} // namespace qm
