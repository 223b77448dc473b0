#include "platform/AtomicFile.h"

#include "platform/InPlaceBackup.h"
#include "platform/PosixIo.h"
#include "platform/ReplacementFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qm {

namespace {
NewFileRefusal& Refusal()
{
    static NewFileRefusal r;
    return r;
}

bool Fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

// The whole file from its start becomes `data`, on the disk.
bool Rewrite(int fd, const QByteArray& data)
{
    return ::lseek(fd, 0, SEEK_SET) == 0 && WriteAllTo(fd, data.constData(), data.size()) &&
           ::ftruncate(fd, data.size()) == 0 && ::fsync(fd) == 0;
}

// The file itself, rewritten where it stands, while a copy of its old bytes waits in the cache
// folder; the old bytes go back after a failed write.
bool WriteInPlace(const QString& target, const QByteArray& data, QString* error)
{
    const int fd = ::open(QFile::encodeName(target).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return Fail(error, ErrorText(errno));
    struct stat st {};
    std::optional<QByteArray> old;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        old = ReadAllFrom(fd);
    if (!old) {  // nothing is changed before the old bytes are held
        const QString why =
            S_ISREG(st.st_mode) ? ErrorText(errno) : QDir::toNativeSeparators(target) + " is not a regular file.";
        ::close(fd);
        return Fail(error, why);
    }
    InPlaceBackup backup;
    QString why;
    if (!backup.Keep(target, *old, &why)) {
        ::close(fd);
        return Fail(error, "No copy of the old content could be kept, so the file was not rewritten: " + why);
    }
    if (Rewrite(fd, data)) {
        if (::close(fd) == 0) {
            backup.Drop();
            return true;
        }
        why = ErrorText(errno);
    } else {
        why = ErrorText(errno);
        const bool putBack = Rewrite(fd, *old);
        if (::close(fd) == 0 && putBack) {
            backup.Drop();
            return Fail(error, why);
        }
    }
    return Fail(error, why + " The old content is kept in " + QDir::toNativeSeparators(backup.Path()) +
                           " and is put back at the next start.");
}
} // namespace

void SetNewFileRefusal(NewFileRefusal refusal)
{
    Refusal() = std::move(refusal);
}

bool WriteFileAtomically(const QString& path, const QByteArray& data, QString* error, FileSync sync)
{
    const std::optional<QString> target = WriteTarget(path, error);
    if (!target)
        return false;
    const bool refused = Refusal() && Refusal()(QFileInfo(*target).absolutePath());
    ReplacementFile file;
    QString why = ErrorText(EACCES);
    if (!refused && file.Open(*target, &why))
        return (file.Write(data, &why) && file.Commit(sync, &why)) || Fail(error, why);
    if ((refused || file.FolderRefused()) && QFileInfo(*target).isFile())
        return WriteInPlace(*target, data, error);
    return Fail(error, why);
}

} // namespace qm
