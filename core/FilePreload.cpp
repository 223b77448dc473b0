/*
 * Command-line files are read on background threads at start-up. Each read is kept with its
 * absolute path until a later open claims it, checks that the file has not changed since, and
 * takes its bytes; whatever start-up leaves unclaimed is dropped.
 */
#include "core/FilePreload.h"

#include "core/CodeFiles.h"

#include <QFile>
#include <future>
#include <vector>

namespace qm {

namespace {
struct Pending {
    QString path;
    std::future<std::optional<PreloadedFile>> result;
};

// Touched by the main thread only; each read hands its bytes over through its future.
std::vector<Pending>& PendingFiles()
{
    static std::vector<Pending> pending;
    return pending;
}

std::optional<PreloadedFile> Read(const QString& path)
{
    // The stamp is taken before reading, so a change made during the read still fails the later
    // comparison.
    PreloadedFile file{DiskStamp::Of(path), {}};
    QFile in(path);
    if (!file.stamp.IsFile() || !in.open(QIODevice::ReadOnly))
        return std::nullopt;
    file.bytes = in.readAll();
    if (in.error() != QFile::NoError)
        return std::nullopt;
    return file;
}
} // namespace

void PreloadFiles(const QStringList& names)
{
    for (const QString& name : names) {
        const QFileInfo info(name);
        // The path stored is absolute, because lookups compare absolute paths.
        if (info.isFile() && !TooLargeToOpen(name))
            PendingFiles().push_back({info.absoluteFilePath(), std::async(std::launch::async, Read, name)});
    }
}

std::optional<PreloadedFile> TakePreloadedFile(const QString& path)
{
    auto& pending = PendingFiles();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    for (auto it = pending.begin(); it != pending.end(); ++it) {
        if (it->path != absolute)
            continue;
        // get() blocks until that thread's read has finished.
        std::optional<PreloadedFile> file = it->result.get();
        // Erasing the entry means the bytes are handed out only once.
        pending.erase(it);
        if (file && file->stamp == DiskStamp::Of(path))
            return file;
        return std::nullopt;
    }
    return std::nullopt;
}

void DropPreloadedFiles()
{
    // Destroying a future from std::async waits for its read, so this can block until every
    // pending read has finished.
    PendingFiles().clear();
}

} // namespace qm
