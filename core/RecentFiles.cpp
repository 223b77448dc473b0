/*
 * Keeps twelve recent paths in a fixed array mirrored into keys MRU1 to MRU12, and builds the
 * status line for an opened file. Load and Add end with Put, so the store holds the array as each
 * leaves it; Add also flushes just those twelve keys.
 */
#include "core/RecentFiles.h"

#include "core/FileHelpers.h"
#include "core/GeneralDate.h"
#include "core/Settings.h"
#include "platform/ProgramTitle.h"
#include "platform/SettingsStore.h"

#include <QFileInfo>
#include <algorithm>

namespace qm {

RecentFileList::RecentFileList(QObject* parent) : QObject(parent)
{
    entries.fill(QStringLiteral("untitled"));
}

void RecentFileList::Load()
{
    for (int n = 1; n <= 12; ++n) {
        const QString value = StoredSetting(QStringLiteral("MRU%1").arg(n), "untitled");
        // An "untitled" in any case is kept as read; any other text is expanded to its long path.
        entries[size_t(n - 1)] = value.compare("untitled", Qt::CaseInsensitive) == 0 ? value : GetLongPath(value);
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        if (QFileInfo(entries[i]).isFile())
            continue;
        for (size_t j = i; j + 1 < entries.size(); ++j)
            entries[j] = entries[j + 1];
    }
    Put();
}

void RecentFileList::Add(const QString& path)
{
    const auto found = std::find(entries.begin(), entries.end(), path);
    if (found != entries.end()) {
        // Rotating [A,B,C] at C gives [C,A,B]: the found entry goes to the top and those above it
        // move down one place.
        std::rotate(entries.begin(), found, found + 1);
    } else {
        // A new path pushes every entry down one place, dropping the twelfth.
        std::rotate(entries.rbegin(), entries.rbegin() + 1, entries.rend());
        entries[0] = path;
        if (shown < 12)
            ++shown;
    }
    emit changed();
    Put();
    // The list alone: the other settings are written when the program saves them.
    (void)FlushSettings(AppTitle, SettingsSection, Keys());
}

QStringList RecentFileList::Keys()
{
    QStringList keys;
    for (int n = 1; n <= 12; ++n)
        keys << QStringLiteral("MRU%1").arg(n);
    return keys;
}

void RecentFileList::Put() const
{
    const QStringList keys = Keys();
    for (size_t i = 0; i < entries.size(); ++i)
        StoreSetting(keys[qsizetype(i)], entries[i]);
}

QString FileOpenedText(const QString& path)
{
    const QFileInfo info(path);
    // Kilobytes round up: 1025 bytes shows 2 KB, and 0 bytes shows 0 KB.
    return info.fileName() + "  Size:  " + QString::number((info.size() + 1023) / 1024) + " KB   Last Modified: " +
           GeneralDate(info.lastModified());
}

} // namespace qm
