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
struct Changed {
    QPointer<CodeDocument> document;
    DiskStamp now;
};

// The question about the files `paths` (native separators); `modified`: its one window holds
// changes that a reload would lose.
QString ReloadQuestion(const QStringList& paths, bool modified)
{
    if (paths.size() == 1)
        return "The file\r\n" + paths[0] + "\r\nhas been changed by another program.\r\n\r\n" +
               (modified ? QStringLiteral("Reload it and lose the changes made in this window?")
                         : QStringLiteral("Reload it?"));
    return "The files\r\n" + paths.join("\r\n") + "\r\nhave been changed by another program.\r\n\r\nReload them?";
}

// Asks about the documents `changed`, whose files are `paths`; Yes reloads each of them, No keeps
// each as it is.
void Offer(const QList<Changed>& changed, const QStringList& paths, bool modified)
{
    if (changed.isEmpty())
        return;
    const bool reload = MsgBox(ReloadQuestion(paths, modified), vbYesNo | vbQuestion, "File Changed on Disk") == vbYes;
    for (const Changed& file : changed) {
        if (!file.document)  // its window closed while the question showed
            continue;
        if (reload)
            static_cast<void>(LoadAFile(file.document->FilePath(), *file.document));  // it reports its own failure
        else
            file.document->DeclineChange(file.now);
    }
}
} // namespace

void DiskChanges::Check(const QList<CodeDocument*>& documents, const CodeDocument& active)
{
    if (asking)
        return;
    QList<Changed> untouched;
    QStringList paths;
    QList<Changed> own;
    for (CodeDocument* document : documents) {
        const std::optional<DiskStamp> now = document->UnseenChange();
        if (!now)
            continue;
        if (document->IsModified()) {
            if (document == &active)
                own.append({document, *now});
            continue;
        }
        // Each file once, by whichever of its names its first untouched window holds.
        if (std::ranges::none_of(untouched, [&](const Changed& seen) { return SameFile(seen.document->FilePath(), document->FilePath()); }))
            paths.append(QDir::toNativeSeparators(document->FilePath()));
        untouched.append({document, *now});
    }
    asking = true;
    if (!own.isEmpty())
        Offer(own, {QDir::toNativeSeparators(active.FilePath())}, true);
    Offer(untouched, paths, false);
    asking = false;
}

} // namespace qm
