#pragma once
// Saves stopped as a real program is stopped: in a child process that the file size limit's signal
// or a kill ends in the middle of a write, for the tests of writing files whole and of what the
// next start does about a save that never finished.
#include "TestEnv.h"

#include "platform/safewrite/AtomicFile.h"
#include "platform/safewrite/InterruptedWrites.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <cstddef>
#include <fcntl.h>
#include <grp.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace qm::test {

inline QDir Backups()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/backups");
}

// What a start tells, its messages in the order its boxes show them, read once it is done; the
// user has then seen them.
inline QStringList StartTells()
{
    RecoveryReport report = RestoreInterruptedWrites();
    report.Seen();
    return report.Messages();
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

// How a child run by KillAtCall ended: killed as it entered its call number `killedAt` (counted
// from 0 as `work` began, over the calls that may act on files), or, with `killedAt` -1, at its
// own end after `calls` such calls.
struct CallKill {
    int killedAt = -1;
    long call = -1;  // the system call it was killed at
    int calls = 0;
    bool clean = false;  // it ended by itself with exit status 0
};

// The calls that leave every file as it was: reading, looking, memory, signals, clocks and waiting
// (not madvise, which can free a mapped file's blocks).
// A program killed as it enters one of them leaves the disk as it would be killed at the next call
// of another kind, so the tracer lets them pass without a stop; every other call is a kill point.
inline constexpr long QuietCalls[] = {
    SYS_read, SYS_pread64, SYS_readv, SYS_preadv, SYS_preadv2, SYS_lseek, SYS_fstat, SYS_newfstatat, SYS_statx,
    SYS_stat, SYS_lstat, SYS_statfs, SYS_fstatfs, SYS_access, SYS_faccessat, SYS_faccessat2, SYS_getdents64,
    SYS_readlink, SYS_readlinkat, SYS_getcwd, SYS_getxattr, SYS_lgetxattr, SYS_fgetxattr, SYS_listxattr,
    SYS_llistxattr, SYS_flistxattr, SYS_mmap, SYS_munmap, SYS_mprotect, SYS_mremap, SYS_brk, SYS_futex,
    SYS_rt_sigaction, SYS_rt_sigprocmask, SYS_rt_sigreturn, SYS_sigaltstack, SYS_getpid, SYS_gettid, SYS_getppid,
    SYS_getuid, SYS_geteuid, SYS_getgid, SYS_getegid, SYS_getgroups, SYS_getresuid, SYS_getresgid,
    SYS_clock_gettime, SYS_clock_getres, SYS_gettimeofday, SYS_nanosleep, SYS_clock_nanosleep, SYS_poll,
    SYS_ppoll, SYS_getrandom, SYS_sched_yield, SYS_sched_getaffinity, SYS_prlimit64, SYS_uname,
};

// From now on this process stops for its tracer as it enters each call but the quiet ones: a
// filter that asks the tracer, so the calls between kill points cost no stop. False where it
// could not be set.
inline bool StopAtCallsOnFiles()
{
    std::vector<sock_filter> filter{BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
    const auto quiet = std::size(QuietCalls);
    for (std::size_t i = 0; i < quiet; ++i)  // a quiet call jumps to the last statement
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __u32(QuietCalls[i]), __u8(quiet - i), 0));
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRACE));
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// Runs `work` in a child process, traced, and kills it as it enters the first call that may act on
// files that `at` picks, given the call's number and the count of such calls since `work` began: a
// real program ended at that point of its work. The work runs on one thread.
inline CallKill KillAtCall(const std::function<bool(long call, int count)>& at, const std::function<void()>& work)
{
    CallKill result;
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        ::raise(SIGSTOP);
        if (!StopAtCallsOnFiles())
            ::_exit(97);
        work();
        ::_exit(0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFSTOPPED(status))
        return result;
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESECCOMP | PTRACE_O_EXITKILL);
    int signal = 0;
    for (;;) {
        ::ptrace(PTRACE_CONT, child, nullptr, signal);
        signal = 0;
        if (::waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) {  // ended by itself
            result.clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            return result;
        }
        if (status >> 8 != (SIGTRAP | (PTRACE_EVENT_SECCOMP << 8))) {
            signal = WSTOPSIG(status);  // delivered as it would be untraced
            continue;
        }
        __ptrace_syscall_info info {};
        if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof info, &info) <= 0 || info.op != PTRACE_SYSCALL_INFO_SECCOMP)
            continue;
        if (at(long(info.seccomp.nr), result.calls)) {
            result.killedAt = result.calls;
            result.call = long(info.seccomp.nr);
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return result;
        }
        ++result.calls;
    }
}

// Whether `call` renames a file.
inline bool Renames(long call)
{
    return call == SYS_rename || call == SYS_renameat || call == SYS_renameat2;
}

// From now on this process is refused files without a name, as on a file system that makes none:
// for a child process, which keeps the refusal to its end. False where it could not be set.
inline bool WithoutUnnamedFiles()
{
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, __O_TMPFILE & ~O_DIRECTORY, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// From now on this process sees no /proc, as in a minimal container: for a child process, which
// takes it away in a mount namespace of its own. False where it could not (only root may).
inline bool WithoutProc()
{
    return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::umount2("/proc", MNT_DETACH) == 0 && ::access("/proc/self/fd", F_OK) != 0;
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

// The folders a save may write in, and the ones among them that a start cannot hold against other
// users: one that others may change, one of another user's or below one, and a shared sticky
// folder where the file (and so the new file that takes its owner) is another user's.
enum class SaveFolder { Private, OpenToAll, Others, BelowOthers, OthersSticky, SharedSticky };

// Whether this user can make `kind` of folder: only root gives files to another user.
inline bool CanMake(SaveFolder kind)
{
    return ::geteuid() == 0 || kind == SaveFolder::Private || kind == SaveFolder::OpenToAll;
}

// Makes the folder "files" of `kind` under `base` (this user's), for a file that, in a shared sticky
// folder, is to be another user's; its path.
inline QString MakeSaveFolder(const QString& base, SaveFolder kind)
{
    const uid_t self = ::geteuid(), other = 4321;
    const auto set = [self](const QString& path, uid_t owner, mode_t mode) {
        const QByteArray name = QFile::encodeName(path);
        return (owner == self || ::chown(name.constData(), owner, owner) == 0) && ::chmod(name.constData(), mode) == 0;
    };
    const QString above = base + "/theirs", folder = (kind == SaveFolder::BelowOthers ? above : base) + "/files";
    QDir().mkpath(folder);
    bool made = true;
    switch (kind) {
    case SaveFolder::Private:
        break;
    case SaveFolder::OpenToAll:
        made = set(folder, self, 0777);
        break;
    case SaveFolder::Others:
        made = set(folder, other, 0755);
        break;
    case SaveFolder::BelowOthers:
        made = set(above, other, 0755) && set(folder, self, 0700);
        break;
    case SaveFolder::OthersSticky:
        made = set(folder, other, 01777);
        break;
    case SaveFolder::SharedSticky:
        made = set(folder, self, 01777);
        break;
    }
    return made ? folder : QString();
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
