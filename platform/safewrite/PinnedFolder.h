#pragma once
// A folder held open after it was reached from the root one folder at a time, through no link
// and no folder that a user other than this one or root may change: a name in it then stays the
// file it names while this user leaves it so, whatever other users rename meanwhile.
#include "platform/FileResult.h"

#include <QByteArray>
#include <QString>
#include <sys/stat.h>

namespace qm {

class PinnedFolder {
public:
    // The folder `path` (an absolute name); fails with the reason, in words for the user, where
    // it cannot be reached so.
    static FileResult<PinnedFolder> Open(const QString& path);
    // Holds `fd`, a folder its caller reached by a rule of its own (see WriteTarget.h).
    static PinnedFolder Adopt(int fd);
    PinnedFolder(PinnedFolder&& other) noexcept;
    PinnedFolder& operator=(PinnedFolder&&) = delete;
    ~PinnedFolder();

    // For the *at system calls.
    int Handle() const { return fd; }
    // Opens the entry `name` with `flags`, never through a link; -1 (errno set) where it cannot
    // be opened, or is a file whose name another user may change here (another user's, in a
    // shared sticky folder).
    int OpenEntry(const QByteArray& name, int flags, struct stat& st) const;

private:
    PinnedFolder(int fd, bool shared) : fd(fd), shared(shared) {}

    int fd;
    bool shared;  // sticky, and others may add to it: each entry is its owner's to rename
};

} // namespace qm
