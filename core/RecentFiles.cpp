#include "core/RecentFiles.h"

#include "core/Globals.h"
#include "platform/Rgb.h"
#include "core/Settings.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

namespace qm {

void AddRecentFile(const QString& path)
{
    const auto found = std::find(RecentFiles.begin(), RecentFiles.end(), path);
    if (found != RecentFiles.end()) {
        std::rotate(RecentFiles.begin(), found, found + 1);
    } else {
        std::rotate(RecentFiles.rbegin(), RecentFiles.rbegin() + 1, RecentFiles.rend());
        RecentFiles[0] = path;
        if (RecentCount < 12)
            ++RecentCount;
    }
    RecentFilesDisplay::ListChanged();
    SaveMRU();
}

std::function<void()>& RecentFilesDisplay::Attached()
{
    static std::function<void()> listChanged;
    return listChanged;
}

void RecentFilesDisplay::Attach(std::function<void()> listChanged)
{
    Attached() = std::move(listChanged);
}

void RecentFilesDisplay::Detach()
{
    Attached() = {};
}

void RecentFilesDisplay::ListChanged()
{
    if (Attached())
        Attached()();
}

namespace {

// The locale's long time (hours, minutes and seconds) without the time zone that Qt's long form adds.
QString LongTimeFormat(const QLocale& locale)
{
    static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b"));
    return locale.timeFormat(QLocale::LongFormat).remove(zone).trimmed();
}

} // namespace

QString FileOpenedText(const QString& path)
{
    const QFileInfo info(path);
    const QLocale locale;
    const QDateTime modified = info.lastModified();
    return info.fileName() + "  Size:  " + QString::number((info.size() + 1023) / 1024) + " KB   Last Modified: " +
           locale.toString(modified.date(), QLocale::ShortFormat) + ' ' +
           locale.toString(modified.time(), LongTimeFormat(locale));
}

} // namespace qm
