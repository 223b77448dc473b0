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
#include <grp.h>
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

// An access list in the kernel's form that lets `user` read the file beside its owner.
inline QByteArray AccessList(quint32 user = 4321)
{
    QByteArray list;
    const auto add = [&](quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            list += char((value >> (8 * i)) & 0xff);
    };
    add(2, 4);  // version
    const quint32 none = 0xffffffff;
    const quint32 entries[][3] = {{0x01, 6, none}, {0x02, 4, user}, {0x04, 4, none}, {0x10, 4, none}, {0x20, 0, none}};
    for (const auto& entry : entries) {  // kind, rights, user
        add(entry[0], 2);
        add(entry[1], 2);
        add(entry[2], 4);
    }
    return list;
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

// Runs `work` in a child process of `user` (root: of root) whose home and cache folder are
// `home`, as a second user's program runs; gives its exit status, or -1 where it did not exit.
inline int AsUser(uid_t user, const QString& home, const std::function<int()>& work)
{
    const pid_t child = ::fork();
    if (child == 0) {
        qputenv("HOME", QFile::encodeName(home));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(home + "/cache"));
        if (::setgroups(0, nullptr) != 0 || ::setresgid(user, user, user) != 0 || ::setresuid(user, user, user) != 0)
            ::_exit(99);
        ::_exit(work());
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
