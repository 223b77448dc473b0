/*
 * Each open first asks the predicate set through SetOpenRefusal, which fakes EACCES; otherwise it
 * calls openat, with OpenFile resolving against the working folder.
 */
#include "platform/safewrite/OpenRefusal.h"

#include "platform/safewrite/PosixIo.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace qm {

namespace {
// A function-local static, built on first use.
OpenRefusal& StandIn()
{
    static OpenRefusal refusal;
    return refusal;
}

// Whether the stand-in refuses it; never when none is set.
bool OpenRefused(const QString& path, FileAccess access)
{
    return StandIn() && StandIn()(path, access);
}
} // namespace

void SetOpenRefusal(OpenRefusal refusal)
{
    StandIn() = std::move(refusal);
}

int OpenFile(const QString& path, int flags)
{
    return OpenFileAt(AT_FDCWD, path, QFile::encodeName(path), flags);
}

int OpenFileAt(int folder, const QString& path, const QByteArray& name, int flags)
{
    // Only read-only flags count as Read; write-only and read-write both ask about Write.
    if (OpenRefused(path, (flags & O_ACCMODE) == O_RDONLY ? FileAccess::Read : FileAccess::Write)) {
        errno = EACCES;
        return -1;
    }
    return ::openat(folder, name.constData(), flags);
}

FileResult<> OpensForWriting(const QString& path)
{
    // O_NONBLOCK keeps a FIFO without a reader from hanging the check.
    const int fd = OpenFile(path, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return FileFailure{ErrorText(errno)};
    ::close(fd);
    return {};
}

} // namespace qm
