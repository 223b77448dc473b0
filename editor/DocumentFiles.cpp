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
        MsgBox(saved.error() + "\r\n" + QDir::toNativeSeparators(path), vbCritical, "Error Saving File");
    return bool(saved);
}

std::optional<QString> RefuseTooLarge(const QString& path)
{
    std::optional<QString> tooLarge = TooLargeToOpen(path);
    if (tooLarge)
        MsgBox(*tooLarge, vbCritical, "File Too Large");
    return tooLarge;
}

FileResult<> LoadAFile(const QString& path, CodeDocument& document)
{
    if (const auto tooLarge = RefuseTooLarge(path))
        return FileFailure{*tooLarge};
    FileResult<> loaded = document.Load(path);
    if (!loaded)
        MsgBox("Error in Sub LoadAFile.  " + loaded.error(), vbCritical);
    return loaded;
}

} // namespace qm
