#include "editor/DiskChanges.h"

#include "core/FileHelpers.h"
#include "editor/DocumentFiles.h"
#include "editor/CodeDocument.h"
#include "platform/MsgBox.h"

#include <QDir>
#include <QPointer>
#include <algorithm>

namespace qm {

namespace {
// The question about the files `paths` (native separators); `modified`: a window of one holds
// changes that a reload would lose.
QString ReloadQuestion(const QStringList& paths, bool modified)
{
    if (paths.size() == 1)
        return "The file\r\n" + paths[0] + "\r\nhas been changed by another program.\r\n\r\n" +
               (modified ? QStringLiteral("Reload it and lose the changes made in this window?")
                         : QStringLiteral("Reload it?"));
    return "The files\r\n" + paths.join("\r\n") + "\r\nhave been changed by another program.\r\n\r\n" +
           (modified ? QStringLiteral("Reload them and lose the changes made in their windows?")
                     : QStringLiteral("Reload them?"));
}
} // namespace

void DiskChanges::Check(const QList<CodeDocument*>& documents)
{
    if (asking)
        return;
    struct Changed {
        QPointer<CodeDocument> document;
        DiskStamp now;
    };
    QList<Changed> changed;
    QStringList paths;
    bool modified = false;
    for (CodeDocument* document : documents) {
        const std::optional<DiskStamp> now = document->UnseenChange();
        if (!now)
            continue;
        // Each file once, by whichever of its names its first window holds.
        if (std::ranges::none_of(changed, [&](const Changed& seen) { return SameFile(seen.document->FilePath(), document->FilePath()); }))
            paths.append(QDir::toNativeSeparators(document->FilePath()));
        changed.append({document, *now});
        modified = modified || document->IsModified();
    }
    if (changed.isEmpty())
        return;
    asking = true;
    const bool reload = MsgBox(ReloadQuestion(paths, modified), vbYesNo | vbQuestion, "File Changed on Disk") == vbYes;
    asking = false;
    for (const Changed& file : changed) {
        if (!file.document)  // its window closed while the question showed
            continue;
        if (reload)
            static_cast<void>(LoadAFile(file.document->FilePath(), *file.document));  // it reports its own failure
        else
            file.document->DeclineChange(file.now);
    }
}

} // namespace qm
