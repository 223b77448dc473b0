#pragma once
// Saves stopped as a real program is stopped: in a child process that the file size limit's signal
// or a kill ends in the middle of a write, for the tests of writing files whole and of what the
// next start does about a save that never finished.
#include "TestEnv.h"

#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qm::test {

inline QDir Backups()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/backups");
}

inline mode_t ModeOf(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode : 0;
}

inline mode_t TypeOf(const QString& path)
{
    return ModeOf(path) & S_IFMT;
}

// Runs `save` in a child process that the file size limit's signal ends once a write reaches
// `limit` bytes into a file: a real program ended in the middle of a write.
inline bool CutShort(rlim_t limit, const std::function<void()>& save)
{
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit cut{limit, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &cut);
        save();
        ::_exit(0);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
}

// A save in place of `path` (whose folder refuses new files) in a child process that the file
// size limit ends once its rewrite reaches `limit` bytes: the backup itself is whole.
inline bool RewriteCutShort(rlim_t limit, const QString& path, const QByteArray& data)
{
    return CutShort(RLIM_INFINITY, [&] {
        SetNewFileRefusal([&](const QString& folder) { return folder == QFileInfo(path).absolutePath(); });
        SetSaveStepHook([&](SaveStep step) {
            const rlimit cut{limit, RLIM_INFINITY};
            if (step == SaveStep::BackupKept)
                ::setrlimit(RLIMIT_FSIZE, &cut);
        });
        static_cast<void>(WriteFileAtomically(path, data));  // ended during it
    });
}

// A save in place of `path` in a child process that is killed once it reaches `step`.
inline bool KilledAt(SaveStep step, const QString& path, const QByteArray& data)
{
    int ready[2];
    if (::pipe(ready) != 0)
        return false;
    const pid_t child = ::fork();
    if (child == 0) {
        SetNewFileRefusal([&](const QString& folder) { return folder == QFileInfo(path).absolutePath(); });
        SetSaveStepHook([&](SaveStep reached) {
            if (reached != step)
                return;
            const char c = 1;
            (void)!::write(ready[1], &c, 1);
            ::pause();
        });
        static_cast<void>(WriteFileAtomically(path, data));  // killed during it
        ::_exit(0);
    }
    ::close(ready[1]);
    char c = 0;
    const bool reached = ::read(ready[0], &c, 1) == 1;
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    return reached && ::waitpid(child, &status, 0) == child && WIFSIGNALED(status);
}

// A file of the user's in a folder that refuses new files, so that saves rewrite it in place.
struct RefusingFolder {
    QTemporaryDir dir;
    QString path = dir.filePath("prog.bas");
    RefusingFolder()
    {
        SetNewFileRefusal([this](const QString& folder) { return folder == dir.path(); });
    }
    ~RefusingFolder() { SetNewFileRefusal({}); }
};

} // namespace qm::test
