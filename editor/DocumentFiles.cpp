#include "editor/DocumentFiles.h"

#include "core/CodeFiles.h"
#include "editor/CodeDocument.h"
#include "platform/MsgBox.h"

#include <QDir>

namespace qm {

bool SaveAFile(const QString& path, bool markSaved, CodeDocument* document)
{
    if (document && markSaved && document->ChangedOnDisk(path)) {
        const int answer = MsgBox("The file\r\n" + QDir::toNativeSeparators(path)
                                      + "\r\nhas been changed by another program since it was opened or saved here."
                                        "\r\n\r\nSave over it anyway?",
                                  vbYesNo | vbExclamation, "File Changed on Disk");
        if (answer != vbYes)
            return false;
    }
    const FileResult<> saved = document ? document->Save(path, markSaved)
                                        : FileResult<>(FileFailure{"No code window is active."});
    if (!saved)
        MsgBox(saved.error(), vbCritical, "Error Saving File");
    return bool(saved);
}

FileResult<> ReportTooLarge(const QString& path)
{
    FileResult<> fits = CheckOpenSize(path);
    if (!fits)
        MsgBox(fits.error(), vbCritical, "File Too Large");
    return fits;
}

FileResult<> LoadAFile(const QString& path, CodeDocument& document)
{
    if (FileResult<> fits = ReportTooLarge(path); !fits)
        return fits;
    FileResult<> loaded = document.Load(path);
    if (!loaded)
        MsgBox("Error in Sub LoadAFile.  " + loaded.error(), vbCritical);
    return loaded;
}

} // namespace qm
