/*
 * Checks, without writing anything, whether a path opens for writing, and gives the reason when it
 * does not; tests install a refusal that makes chosen paths look unwritable.
 */
#include "platform/OpenRefusal.h"

#include "platform/PosixIo.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace qm {

namespace {
OpenRefusal& StandIn()
{
    static OpenRefusal refusal;
    return refusal;
}
} // namespace

void SetOpenRefusal(OpenRefusal refusal)
{
    StandIn() = std::move(refusal);
}

bool OpenRefused(const QString& path, FileAccess access)
{
    return StandIn() && StandIn()(path, access);
}

bool OpensForWriting(const QString& path, QString* why)
{
    int fd = -1;
    // A refused path sets EACCES so it takes the same failure path as a real denial.
    if (OpenRefused(path, FileAccess::Write))
        errno = EACCES;
    else
        fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (why)
            *why = ErrorText(errno);
        return false;
    }
    ::close(fd);
    return true;
}

} // namespace qm
