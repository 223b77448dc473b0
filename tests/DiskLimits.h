#pragma once
// Disks that refuse bytes, for the writers' tests: a file size limit that cuts a write short (as a
// disk that fills during the write does) and a folder on a small file system of its own that is
// full before the write starts.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <csignal>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace qm::test {

// Files may grow to `bytes` at most while it lives: a longer write stops short with EFBIG.
struct FileSizeLimit {
    rlimit before{};
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &before);
        rlimit limit = before;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &before); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
};

// A small memory file system mounted over `folder` while it lives, hiding what was there. It
// needs a mount namespace of this process's own, which only a user allowed to mount gets:
// Possible() says whether this one did.
struct SmallDisk {
    QString folder;
    bool mounted = false;

    static bool Possible()
    {
        static const bool possible = ::unshare(CLONE_NEWNS) == 0 &&
                                     ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        return possible;
    }
    explicit SmallDisk(const QString& where) : folder(where)
    {
        QDir().mkpath(folder);
        mounted = Possible() && ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k") == 0;
    }
    ~SmallDisk()
    {
        if (mounted)
            ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // Takes every free byte with a file of its own; true once a write was refused for want of room.
    bool Fill() const
    {
        const int fd = ::open(QFile::encodeName(folder + "/.filler").constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        const QByteArray block(4096, 'f');
        ssize_t n;
        while ((n = ::write(fd, block.constData(), size_t(block.size()))) > 0) {
        }
        const bool full = n < 0 && errno == ENOSPC;
        ::close(fd);
        return full;
    }
};

} // namespace qm::test
