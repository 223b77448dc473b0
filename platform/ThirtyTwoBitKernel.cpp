/*
 * Answers whether the kernel runs 32-bit x86 programs by writing a tiny exit-only ELF program into
 * an anonymous memory file and executing it from that descriptor in a forked child. The parent
 * reads the child's exit status. Zero means it ran, and kFormatRefused means the exec failed with
 * ENOEXEC. Every other outcome, including any failed step, leaves the answer unknown.
 */
#include "platform/ThirtyTwoBitKernel.h"

#include "platform/safewrite/PosixIo.h"

#include <cerrno>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qm {

namespace {
// An ELF program for i386 that calls exit(0) at once (the set-up tries the same one).
constexpr char kProbe[] = {
    0x7f, 0x45, 0x4c, 0x46, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x02, 0x00, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x54, char(0x80), 0x04, 0x08, 0x34, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x34, 0x00, 0x20, 0x00, 0x01, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, char(0x80), 0x04, 0x08,
    0x00, char(0x80), 0x04, 0x08, 0x5d, 0x00, 0x00, 0x00, 0x5d, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00,
    0x00, 0x10, 0x00, 0x00, char(0xb8), 0x01, 0x00, 0x00, 0x00, 0x31, char(0xdb), char(0xcd), char(0x80),
};
// How the probe's process ends when it could not become the probe.
constexpr int kFormatRefused = 120, kNotStarted = 121;
} // namespace

std::optional<bool> KernelRuns32BitPrograms()
{
    const int fd = ::memfd_create("quillmere-32-bit-probe", MFD_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    // If the write fails, no fork happens; child is then -1 and no wait is made.
    const pid_t child = WriteAllTo(fd, kProbe, sizeof kProbe) ? ::fork() : -1;
    // In the child, fexecve returns only on failure. _exit then reports why without running the
    // exit handlers copied from the parent.
    if (child == 0) {
        char name[] = "probe";
        char* const arguments[] = {name, nullptr};
        // The probe gets an empty environment, since it needs none.
        char* const environment[] = {nullptr};
        ::fexecve(fd, arguments, environment);
        ::_exit(errno == ENOEXEC ? kFormatRefused : kNotStarted);
    }
    ::close(fd);
    int status = 0;
    pid_t waited;
    // waitpid is retried when a signal interrupts it.
    do
        waited = child > 0 ? ::waitpid(child, &status, 0) : -1;
    while (waited < 0 && errno == EINTR);
    // A child ended by a signal, or one that could not be waited for, gives no answer.
    if (waited != child || !WIFEXITED(status))
        return std::nullopt;
    if (WEXITSTATUS(status) == 0)
        return true;
    if (WEXITSTATUS(status) == kFormatRefused)
        return false;
    // kNotStarted or any other code means the probe could not be tried.
    return std::nullopt;
}

} // namespace qm
