#pragma once
// A new file that takes the place of an existing one whole: written beside it under a name of its
// own, then renamed over it once every byte is written (and, when asked, on the disk).
#include "platform/AtomicFile.h"

#include <QString>
#include <optional>

namespace qm {

// `path` as absolute, with every link followed to the file it leads to (which need not exist);
// nothing, with a message naming it in `error`, when that is something other than a regular file
// (a folder, device, FIFO or socket): such a thing is never written or replaced.
std::optional<QString> WriteTarget(const QString& path, QString* error);

class ReplacementFile {
public:
    ReplacementFile() = default;
    ~ReplacementFile();  // a file never committed is removed
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Creates the new file beside the file `path` leads to, with that file's permissions where it
    // exists. False with the reason in `error`; FolderRefused() then tells whether the folder
    // refused the new file.
    bool Open(const QString& path, QString* error);
    bool FolderRefused() const { return refused; }
    // The open file's handle, for writers that need one of their own; -1 when none is open.
    int Handle() const { return fd; }
    // Appends every byte or fails, with the reason in `error`.
    bool Write(const QByteArray& data, QString* error);
    // Closes the file and renames it over the target; with FileSync::ToDisk the file and then its
    // folder are synced first and after. Each step is checked; a failure removes the new file and
    // leaves the target as it was.
    bool Commit(FileSync sync, QString* error);

private:
    void Discard();

    QString target;     // the file replaced
    QString temporary;  // the new file, until it is renamed
    int fd = -1;
    bool refused = false;
};

} // namespace qm
