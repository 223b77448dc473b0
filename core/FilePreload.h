#pragma once
// The files named on the command line are read on threads of their own while the start-up makes
// its windows, so waiting for a large file's bytes overlaps the rest of the start.
#include "core/DiskStamp.h"

#include <QByteArray>
#include <QStringList>
#include <optional>

namespace qm {

struct PreloadedFile {
    DiskStamp stamp;  // how the file stood just before it was read
    QByteArray bytes;
};

// Starts reading each of `names` that is a file of a size that opens.
void PreloadFiles(const QStringList& names);
// The bytes read for `path`, handed out once, and only while the file still stands as it did
// when it was read; nothing otherwise, or when its read failed.
std::optional<PreloadedFile> TakePreloadedFile(const QString& path);
// Forgets what the start-up did not take, so a later open always reads the file afresh.
void DropPreloadedFiles();

} // namespace qm
