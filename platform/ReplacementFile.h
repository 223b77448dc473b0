#pragma once
// A new file that takes the place of an existing one whole: written beside it under a name of its
// own, then renamed over it once every byte is written (and, when asked, on the disk).
#include "platform/AtomicFile.h"

#include <QString>

namespace qm {

// `path` as absolute, with every link followed to the file it leads to (which need not exist);
// refused, with a message naming it, when that is something other than a regular file (a folder,
// device, FIFO or socket): such a thing is never written or replaced.
FileResult<QString> WriteTarget(const QString& path);

class ReplacementFile {
public:
    ReplacementFile() = default;
    ~ReplacementFile();  // a file never committed is removed
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Creates the new file beside the file `path` leads to, with that file's permissions where it
    // exists. Fails with the reason; FolderRefused() then tells whether the folder
    // refused the new file.
    FileResult<> Open(const QString& path);
    bool FolderRefused() const { return refused; }
    // The open file's handle, for writers that need one of their own; -1 when none is open.
    int Handle() const { return fd; }
    // Appends every byte or fails with the reason.
    FileResult<> Write(const QByteArray& data);
    // Closes the file and renames it over the target; with FileSync::ToDisk the file and then its
    // folder are synced first and after. Each step is checked; a failure removes the new file and
    // leaves the target as it was.
    FileResult<> Commit(FileSync sync);

private:
    void Discard();

    QString target;     // the file replaced
    QString temporary;  // the new file, until it is renamed
    int fd = -1;
    bool refused = false;
};

} // namespace qm
