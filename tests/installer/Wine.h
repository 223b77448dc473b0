#pragma once
// Runs the Windows programs under Wine, in the build QM_WINE_ARCH names (i686, the 32-bit one
// Quillmere carries, which needs Wine's 32-bit half; x86_64, the 64-bit copy, when unset), with
// helpers of the same build, in a prefix of the build folder that the first test creates (Wine's
// null graphics driver: windows exist and take keys without a display), with HOME pointed into the
// build folder too, so the desktop and start menu the programs write to are the test's own.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include "platform/WindowsPrograms.h"

// Skips the test where Wine, or for the 32-bit build its 32-bit half, is missing, saying which.
#define QM_REQUIRE_WINE()                                                                \
    do {                                                                                 \
        if (const QString missing = qm::test::Wine::Missing(); !missing.isEmpty())      \
            QSKIP(qPrintable(missing));                                                  \
    } while (false)

namespace qm::test {

class Wine {
public:
    static QString Program() { return QStandardPaths::findExecutable("wine"); }
    // The loader for this run's build. Where Wine's 32-bit half is installed, `wine` is the 32-bit
    // loader for every program: it starts none on a path much longer than Windows' limit, and its
    // `reg` edits the registry as 32-bit programs see it. The 64-bit build runs through Debian's
    // 64-bit loader (WineLoaders); Wine installed otherwise has `wine` alone.
    static QString Loader()
    {
        const QFileInfo wine64(WineLoaders(Program()).filePath("wine64"));
        return Arch() == "x86_64" && wine64.isExecutable() ? wine64.canonicalFilePath() : QStringLiteral("wine");
    }
    static QString Arch()
    {
        const QString arch = qEnvironmentVariable("QM_WINE_ARCH");
        return arch.isEmpty() ? QStringLiteral("x86_64") : arch;
    }
    // What this run lacks of Wine; empty when nothing.
    static QString Missing()
    {
        if (Program().isEmpty())
            return QStringLiteral("Wine is not installed");
        if (Arch() == "i686" && WineLacks32BitHalf(Program()))
            return QStringLiteral("Wine's 32-bit half is not installed (the set-up leaves it out where the "
                                  "system does not run 32-bit programs)");
        return {};
    }
    // A Windows program of this run's build, and a helper of the same build.
    static QString WindowsProgram(const QString& name)
    {
        return QStringLiteral(QM_WINE_PROGRAMS "/") + Arch() + "/" + name;
    }
    static QString Helper(const QString& name) { return QStringLiteral(QM_WINE_HELPERS "/") + Arch() + "/" + name; }

    Wine()
    {
        env_.insert("WINEPREFIX", Prefix());
        env_.insert("HOME", Home());
        env_.insert("WINEDEBUG", "-all");
        env_.insert("WINEDLLOVERRIDES", "mscoree,mshtml=;winemenubuilder.exe=d");
        env_.remove("DISPLAY");
    }

    static QString Prefix() { return QStringLiteral(QM_WINE_FOLDER "/prefix"); }
    static QString Home() { return QStringLiteral(QM_WINE_FOLDER "/home"); }
    static QString DriveC() { return Prefix() + "/drive_c"; }

    // Creates the prefix on first use; false when Wine can't.
    bool Prepare()
    {
        QDir().mkpath(Home());
        QLockFile lock(QStringLiteral(QM_WINE_FOLDER "/prefix.lock"));
        lock.setStaleLockTime(300000);  // longer than creating a prefix takes
        if (!lock.lock())
            return false;
        if (QFile::exists(Prefix() + "/system.reg"))
            return true;
        return Run({"wineboot", "-i"}, 120000) == 0
            && Run({Loader(), "reg", "add", "HKCU\\Software\\Wine\\Drivers", "/v", "Graphics", "/d", "null", "/f"}) == 0
            && Run({"wineserver", "-w"}) == 0;
    }

    // Starts a program (the command and its arguments) in the prefix.
    QProcess* Start(const QStringList& command)
    {
        auto* process = new QProcess;
        process->setProcessEnvironment(env_);
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->start(command.first(), command.mid(1));
        return process;
    }

    // Runs a program to its end; its exit code, or -1 when it did not end in time.
    int Run(const QStringList& command, int timeout = 30000, QByteArray* output = nullptr)
    {
        QScopedPointer<QProcess> process(Start(command));
        if (!process->waitForFinished(timeout)) {
            process->kill();
            process->waitForFinished();
            return -1;
        }
        if (output)
            *output = process->readAll();
        return process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
    }

private:
    QProcessEnvironment env_ = QProcessEnvironment::systemEnvironment();
};

} // namespace qm::test
