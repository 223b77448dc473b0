#pragma once
// Runs the 64-bit builds of the Windows programs under Wine, in a prefix of the build folder that
// the first test creates (Wine's null graphics driver: windows exist and take keys without a
// display), with HOME pointed into the build folder too, so the desktop and start menu the programs
// write to are the test's own.
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace qm::test {

class Wine {
public:
    static QString Program() { return QStandardPaths::findExecutable("wine"); }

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
            && Run({"wine", "reg", "add", "HKCU\\Software\\Wine\\Drivers", "/v", "Graphics", "/d", "null", "/f"}) == 0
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
