#pragma once
// Copies of a test program started again as real processes, one of them traced from a point it
// marks, so that it can be stalled as it enters any of its system calls (as Ctrl+Z, a stop signal
// or a slow disk stalls a real program) while other copies run, and then let go.
#include <QByteArray>
#include <QByteArrayList>
#include <QFile>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace qm::test {

// A copy's mark, which it raises (only where it is traced) before and after the work to stall.
inline void MarkForTracer()
{
    ::raise(SIGSTOP);
}

class StartedCopy {
public:
    // This program started again with `arguments`, its cache folder `cache`; where `traced`, it
    // runs on until its first mark and is held there.
    StartedCopy(const QString& program, const QStringList& arguments, const QString& cache, bool traced)
    {
        QByteArrayList args{QFile::encodeName(program)}, env;
        for (const QString& arg : arguments)
            args << arg.toUtf8();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CACHE_HOME", cache);
        for (const QString& entry : environment.toStringList())
            env << entry.toUtf8();
        std::vector<char*> argv, envp;
        for (QByteArray& arg : args)
            argv.push_back(arg.data());
        for (QByteArray& entry : env)
            envp.push_back(entry.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0)
            return;
        pid = ::fork();
        if (pid == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            if (traced)
                ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        input = in[1];
        output = out[0];
        int status = 0;
        // Stopped as the program is loaded; its first mark follows.
        if (traced && pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFSTOPPED(status)) {
            ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
            atMark = RunToMark(0);
        }
    }
    ~StartedCopy()
    {
        for (const int fd : {input, output})
            if (fd >= 0)
                ::close(fd);
        if (pid > 0 && ::kill(pid, SIGKILL) == 0)
            ::waitpid(pid, nullptr, 0);
    }
    StartedCopy(const StartedCopy&) = delete;
    StartedCopy& operator=(const StartedCopy&) = delete;

    bool Held() const { return atMark; }

    // Lets the copy held at its mark run on through `calls` system calls and stalls it as it
    // enters the next; false where it came to its next mark first, where it is held again.
    bool StallAt(int calls)
    {
        int signal = 0, status = 0, count = 0;
        for (;;) {
            ::ptrace(PTRACE_SYSCALL, pid, nullptr, signal);
            signal = 0;
            if (::waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status))
                return atMark = false;
            const int stop = WSTOPSIG(status);
            if (stop == SIGSTOP)
                return !(atMark = true);
            if (stop != (SIGTRAP | 0x80)) {
                signal = stop;  // delivered as it would be untraced
                continue;
            }
            __ptrace_syscall_info info {};
            if (::ptrace(PTRACE_GET_SYSCALL_INFO, pid, sizeof info, &info) > 0 &&
                info.op == PTRACE_SYSCALL_INFO_ENTRY && count++ == calls) {
                atMark = false;
                return true;
            }
        }
    }

    // Lets the stalled or held copy run on past its next mark (or its current one), untraced.
    void Release()
    {
        if (atMark || RunToMark(0))
            ::ptrace(PTRACE_DETACH, pid, nullptr, 0);
        atMark = false;
    }

    // The next line the copy writes, without its line end; empty where it writes none within
    // `ms` milliseconds.
    QByteArray ReadLine(int ms = 20000)
    {
        QByteArray line;
        char c = 0;
        pollfd fd{output, POLLIN, 0};
        while (::poll(&fd, 1, ms) == 1 && ::read(output, &c, 1) == 1 && c != '\n')
            line += c;
        return c == '\n' ? line : QByteArray();
    }

    // Closes the copy's input, which ends it, and waits for its end.
    void End()
    {
        ::close(input);
        input = -1;
        ::waitpid(pid, nullptr, 0);
        pid = -1;
    }

private:
    // Runs the traced copy on, its signals delivered, until it raises its mark.
    bool RunToMark(int signal)
    {
        int status = 0;
        for (;;) {
            ::ptrace(PTRACE_CONT, pid, nullptr, signal);
            if (::waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status))
                return false;
            signal = WSTOPSIG(status) == SIGSTOP || WSTOPSIG(status) == SIGTRAP ? 0 : WSTOPSIG(status);
            if (WSTOPSIG(status) == SIGSTOP)
                return true;
        }
    }

    pid_t pid = -1;
    int input = -1, output = -1;
    bool atMark = false;
};

} // namespace qm::test
