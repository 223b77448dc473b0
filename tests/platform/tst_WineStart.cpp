// Windows programs in the shell seam: known by their header, started through Wine with their path
// arguments in the form Wine gives them (the drive whose folder holds the path), and a plain
// reason when Wine is missing, or its 32-bit half, or the kernel's 32-bit programs (which the
// set-up's probe tells apart from a folder that runs no program). The runs under Wine itself are
// in tst_WineRuns.
#include "DiskLimits.h"
#include "TestEnv.h"

#include "platform/Shell.h"
#include "platform/ThirtyTwoBitKernel.h"
#include "platform/WindowsPrograms.h"

#include <QFile>
#include <QProcess>
#include <cstddef>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>

using namespace qm;

namespace {
void Write(const QString& path, const QByteArray& bytes, bool executable = false)
{
    QVERIFY(test::WriteFile(path, bytes));
    if (executable)
        QVERIFY(QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner));
}

// Sets an environment variable for the life of the object.
struct Environment {
    QByteArray name, before;
    bool was;
    Environment(const char* n, const QString& value) : name(n), before(qgetenv(n)), was(qEnvironmentVariableIsSet(n))
    {
        qputenv(n, value.toLocal8Bit());
    }
    ~Environment() { was ? void(qputenv(name, before)) : void(qunsetenv(name)); }
};

QByteArray WithNewHeaderAt(quint32 offset, qsizetype size)
{
    QByteArray bytes(size, '\0');
    bytes.replace(0, 2, "MZ");
    for (int i = 0; i < 4; ++i)
        bytes[0x3C + i] = char(offset >> (8 * i));
    return bytes;
}

const QString NeedsThe32BitHalf = QStringLiteral(
    "it is a 32-bit Windows program, which needs Wine's 32-bit half, and that is not installed (as root: dpkg "
    "--add-architecture i386 && apt-get update && apt-get install wine32:i386)");
const QString KernelRunsNone = QStringLiteral(
    "it is a 32-bit Windows program, and this system's kernel runs no 32-bit programs, so Wine cannot run it "
    "here (do not install Wine's 32-bit half: on this kernel it would stop every Wine start)");

// From now on the kernel refuses every program this process starts as one of a format it does not
// run, as a kernel without 32-bit programs refuses those; for a child process, which keeps it.
bool RefuseEveryProgramsFormat()
{
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_execve, 1, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_execveat, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOEXEC),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}
} // namespace

class tst_WineStart : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    QString root;  // tmp's canonical path

    QString T(const QString& name) const { return root + "/" + name; }
    // The form Wine's Z: drive, which holds "/", gives a path of this system.
    QString OnZ(const QString& path) const { return "Z:" + QString(path).replace('/', '\\'); }

private slots:
    void initTestCase()
    {
        root = QFileInfo(tmp.path()).canonicalFilePath();
        // A prefix with drives C: (its own folder), D: and E: (one shared folder) and Z: ("/"), a
        // link from elsewhere into drive C, a prefix with drive C only, and one not made yet.
        QVERIFY(QDir().mkpath(T("prefix/dosdevices")) && QDir().mkpath(T("prefix/drive_c/windows")));
        QVERIFY(QDir().mkpath(T("shared/my games")) && QDir().mkpath(T("elsewhere")));
        QVERIFY(QFile::link("../drive_c", T("prefix/dosdevices/c:")));
        QVERIFY(QFile::link(T("shared"), T("prefix/dosdevices/d:")));
        QVERIFY(QFile::link(T("shared"), T("prefix/dosdevices/e:")));
        QVERIFY(QFile::link("/", T("prefix/dosdevices/z:")));
        QVERIFY(QFile::link("/dev/null", T("prefix/dosdevices/com1")));
        QVERIFY(QFile::link(T("prefix/drive_c"), T("elsewhere/link")));
        QVERIFY(QDir().mkpath(T("c only/dosdevices")) && QDir().mkpath(T("c only/drive_c")));
        QVERIFY(QFile::link("../drive_c", T("c only/dosdevices/c:")));
        Write(T("shared/my games/g.bas"), "print 1");
    }

    void windowsProgramByHeader_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("windows");
        QByteArray further = WithNewHeaderAt(0x80, 0x84);
        further.replace(0x80, 4, QByteArray("PE\0\0", 4));
        QTest::newRow("PE program") << test::WindowsProgramHeader() << true;
        QTest::newRow("PE header further in") << further << true;
        QTest::newRow("DOS program") << WithNewHeaderAt(0, 0x200) << false;
        QTest::newRow("new header past the end") << WithNewHeaderAt(0x1000, 0x200) << false;
        QTest::newRow("new header cut short") << test::WindowsProgramHeader().left(0x42) << false;
        QTest::newRow("script") << QByteArray("#!/bin/sh\nexit 0\n") << false;
        QTest::newRow("MZ alone") << QByteArray("MZ") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void windowsProgramByHeader()
    {
        // By the header, whatever the name says.
        QFETCH(QByteArray, bytes);
        for (const QString name : {"game.exe", "tool"}) {
            Write(T(name), bytes);
            QTEST(IsWindowsProgram(T(name)), "windows");
        }
        QVERIFY(!IsWindowsProgram(T("shared")));
        QVERIFY(!IsWindowsProgram(T("gone.exe")));
    }

    void windowsPath_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");  // "@" stands for tmp's own Windows form on Z:
        QTest::newRow("in drive C") << "prefix" << "prefix/drive_c/windows/x.exe" << "C:\\windows\\x.exe";
        QTest::newRow("drive C itself") << "prefix" << "prefix/drive_c" << "C:\\";
        QTest::newRow("first of two letters") << "prefix" << "shared/my games/g.bas" << "D:\\my games\\g.bas";
        QTest::newRow("not made yet") << "prefix" << "shared/new folder/not yet.bas" << "D:\\new folder\\not yet.bas";
        QTest::newRow("through a link") << "prefix" << "elsewhere/link/a.txt" << "C:\\a.txt";
        QTest::newRow("only under /") << "prefix" << "elsewhere/b.txt" << "@\\elsewhere\\b.txt";
        QTest::newRow("prefix not made yet") << "none" << "prefix/drive_c/x.exe" << "@\\prefix\\drive_c\\x.exe";
        QTest::newRow("outside every drive") << "c only" << "elsewhere/b.txt" << "\\\\?\\unix@\\elsewhere\\b.txt";
    }
    void windowsPath()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, path);
        QFETCH(QString, expected);
        const QString windowsTmp = QString(root).replace('/', '\\');
        expected.replace("unix@", "unix" + windowsTmp).replace("@", "Z:" + windowsTmp);
        QCOMPARE(WindowsPath(T(path), T(prefix)), expected);
    }

    void argumentsThroughWine()
    {
        // A stand-in for Wine on the path: only what it would be given is looked at. Absolute
        // paths that exist are converted; switches, other words and relative paths are not.
        Write(T("bin/wine"), "#!/bin/sh\n", true);
        Environment path("PATH", T("bin"));
        Environment prefix("WINEPREFIX", T("prefix"));
        Write(T("lang/zudadiv.exe"), test::WindowsProgramHeader());
        const QStringList arguments{"-R", "/S", T("shared/my games/g.bas"), "g.bas", T("elsewhere"), T("gone.bas")};
        const FileResult<ProgramStart> start = StartThroughWine(T("lang/zudadiv.exe"), arguments, PathForm::Long);
        QVERIFY(start);
        QVERIFY(start.error().isEmpty());
        QCOMPARE(start->program, T("bin/wine"));
        QCOMPARE(start->arguments, QStringList({T("lang/zudadiv.exe"), "-R", "/S", "D:\\my games\\g.bas", "g.bas",
                                                OnZ(T("elsewhere")), T("gone.bas")}));
        // Minimised through Wine's start command, which takes the program in Windows form and
        // hands the arguments on as they are.
        const FileResult<ProgramStart> minimised =
            StartThroughWine(T("lang/zudadiv.exe"), arguments, PathForm::Long, WindowState::Minimized);
        QVERIFY(minimised);
        QCOMPARE(minimised->program, T("bin/wine"));
        QCOMPARE(minimised->arguments, QStringList({"start", "/min", OnZ(T("lang/zudadiv.exe")), "-R", "/S",
                                                    "D:\\my games\\g.bas", "g.bas", OnZ(T("elsewhere")), T("gone.bas")}));
    }

    void withoutWineTheReasonSaysSo()
    {
        QTemporaryDir empty;
        Environment path("PATH", empty.path());
        Write(T("lang/zudadiv.exe"), test::WindowsProgramHeader(), true);
        const FileResult<> refused = ShellStart(T("lang/zudadiv.exe"), {T("shared/my games/g.bas")});
        const QString& failure = refused.error();
        QVERIFY(!refused);
        QVERIFY2(failure.contains("Windows program") && failure.contains("Wine is not installed") &&
                     failure.contains("install the package \"wine\""),
                 qPrintable(failure));
        // A program of this system keeps starting as it is, whatever its name.
        Write(T("lang/tool.exe"), "#!/bin/sh\nexit 0\n", true);
        QVERIFY(ShellStart(T("lang/tool.exe")));
    }

    void aThirtyTwoBitProgramNeedsWinesThirtyTwoBitHalf_data()
    {
        QTest::addColumn<int>("machine");
        QTest::addColumn<QStringList>("loaders");  // what Wine's loader folder holds
        QTest::addColumn<bool>("refused");
        QTest::newRow("32-bit, 64-bit half alone") << 0x14C << QStringList{"wine64"} << true;
        QTest::newRow("32-bit, both halves") << 0x14C << QStringList{"wine", "wine64"} << false;
        QTest::newRow("32-bit, Wine installed elsewhere") << 0x14C << QStringList{} << false;
        QTest::newRow("64-bit, 64-bit half alone") << 0x8664 << QStringList{"wine64"} << false;
    }
    // Debian keeps the loaders of both halves beside Wine: where the 32-bit one is missing, a
    // 32-bit program is refused with the reason and how to install it, before Wine fails unseen.
    void aThirtyTwoBitProgramNeedsWinesThirtyTwoBitHalf()
    {
        QFETCH(int, machine);
        QFETCH(QStringList, loaders);
        QFETCH(bool, refused);
        QTemporaryDir wineRoot;
        Write(wineRoot.filePath("bin/wine"), "#!/bin/sh\n", true);
        QVERIFY(QDir().mkpath(wineRoot.filePath("lib/wine")));
        for (const QString& loader : loaders)
            Write(wineRoot.filePath("lib/wine/" + loader), "", true);
        Environment path("PATH", wineRoot.filePath("bin"));
        Write(T("lang/evoze.exe"), test::WindowsProgramHeader(quint16(machine)));
        const FileResult<ProgramStart> start = StartThroughWine(T("lang/evoze.exe"), {}, PathForm::Long);
        QCOMPARE(!start, refused);
        if (refused)
            QCOMPARE(start.error(), KernelRuns32BitPrograms() == false ? KernelRunsNone : NeedsThe32BitHalf);
    }

    // Where the kernel runs no 32-bit programs, the refusal says so instead of offering Wine's
    // 32-bit half, which would stop every Wine start there.
    void aKernelWithoutThirtyTwoBitProgramsIsNamed()
    {
        QTemporaryDir wineRoot;
        Write(wineRoot.filePath("bin/wine"), "#!/bin/sh\n", true);
        Write(wineRoot.filePath("lib/wine/wine64"), "", true);
        Environment path("PATH", wineRoot.filePath("bin"));
        Write(T("lang/evoze.exe"), test::WindowsProgramHeader(0x14C));
        const pid_t child = ::fork();
        if (child == 0) {
            if (!RefuseEveryProgramsFormat())
                ::_exit(2);
            const FileResult<ProgramStart> start = StartThroughWine(T("lang/evoze.exe"), {}, PathForm::Long);
            if (!start && start.error() == KernelRunsNone)
                ::_exit(0);
            std::fprintf(stderr, "refused with: %s\n", start ? "nothing" : qPrintable(start.error()));
            ::_exit(1);
        }
        int status = -1;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
    }

    // The set-up's probe runs from the folder it is given (made where it is not yet), not from the
    // temporary folder, and tells a folder that runs no program (a noexec mount) from a kernel that
    // runs no 32-bit programs: in a folder that runs programs it answers as the program's own probe does.
    void theSetUpsProbeTellsANoexecFolderApart()
    {
        if (!test::SmallDisk::Possible())
            QSKIP("A noexec folder needs a mount of the test's own, which only root may make here.");
        const std::optional<bool> runs = KernelRuns32BitPrograms();
        QVERIFY(runs.has_value());
        QTemporaryDir noexec, runnable;
        const QByteArray folder = QFile::encodeName(noexec.path());
        QCOMPARE(::mount("tmpfs", folder.constData(), "tmpfs", MS_NOEXEC, "size=64k"), 0);
        const auto probe = [&](const QString& where) {
            QProcess bash;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("TMPDIR", noexec.path());
            bash.setProcessEnvironment(env);
            bash.start("bash", {QStringLiteral(QM_FIXTURES "/../../../scripts/probe-32bit.sh"), where});
            return bash.waitForFinished(10000) && bash.exitStatus() == QProcess::NormalExit ? bash.exitCode() : -1;
        };
        const int fromRunnable = probe(runnable.path()), fromNoexec = probe(noexec.path());
        const int fromUnmade = probe(runnable.filePath("build"));  // a fresh checkout's build folder
        ::umount2(folder.constData(), MNT_DETACH);
        QCOMPARE(fromRunnable, *runs ? 0 : 1);
        QCOMPARE(fromUnmade, fromRunnable);
        QVERIFY(QDir(runnable.filePath("build")).removeRecursively());
        QCOMPARE(fromNoexec, 2);
        QCOMPARE(QDir(runnable.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
    }
};

QM_TEST_MAIN(tst_WineStart)
#include "tst_WineStart.moc"
