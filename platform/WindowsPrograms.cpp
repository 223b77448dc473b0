#include "platform/WindowsPrograms.h"

#include "platform/ThirtyTwoBitKernel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>

#include <optional>

namespace qm {

namespace {

constexpr quint16 MachineI386 = 0x14C;

struct WineDrive {
    QChar letter;
    QString folder;  // canonical
};

// The drives of `prefix` in letter order, each by the canonical path of the folder it names.
QList<WineDrive> WineDrives(const QString& prefix)
{
    const QDir devices(prefix + "/dosdevices");
    if (!devices.exists())
        return {{'Z', "/"}};
    QList<WineDrive> drives;
    const auto entries = devices.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        const QString folder = entry.canonicalFilePath();
        if (name.size() == 2 && name[0].isLetter() && name[1] == ':' && entry.isDir() && !folder.isEmpty())
            drives.append({name[0].toUpper(), folder});
    }
    return drives;
}

// The short form of the long Windows path `path`, as Wine's own path converter gives it; the
// long form when that fails.
QString ShortWindowsPath(const QString& wine, const QString& path)
{
    QProcess converter;
    converter.start(wine, {"winepath.exe", "-s", path});
    // Long enough for Wine to make its prefix on the first use.
    if (!converter.waitForFinished(120000)) {
        converter.kill();
        converter.waitForFinished();
        return path;
    }
    const QString shortPath = QString::fromLocal8Bit(converter.readAllStandardOutput()).trimmed();
    const bool converted = converter.exitStatus() == QProcess::NormalExit && converter.exitCode() == 0;
    return converted && !shortPath.isEmpty() ? shortPath : path;
}

// The machine a Windows program is built for, from the file header after its "PE\0\0"
// signature; none when `path` is no regular file of that form.
std::optional<quint16> WindowsMachine(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray header = file.read(64);
    if (header.size() < 64 || !header.startsWith("MZ"))
        return std::nullopt;
    const quint32 newHeader = qFromLittleEndian<quint32>(header.constData() + 0x3C);
    if (newHeader > file.size() - 4 || !file.seek(newHeader))
        return std::nullopt;
    const QByteArray signature = file.read(6);
    if (!signature.startsWith(QByteArrayLiteral("PE\0\0")))
        return std::nullopt;
    return signature.size() == 6 ? qFromLittleEndian<quint16>(signature.constData() + 4) : quint16(0);
}

} // namespace

bool IsWindowsProgram(const QString& path)
{
    return WindowsMachine(path).has_value();
}

QDir WineLoaders(const QString& wine)
{
    return QDir(QFileInfo(wine).absolutePath() + "/../lib/wine");
}

bool WineLacks32BitHalf(const QString& wine)
{
    const QDir loaders = WineLoaders(wine);
    return loaders.exists("wine64") && !loaders.exists("wine");
}

QString WinePrefix()
{
    const QString prefix = qEnvironmentVariable("WINEPREFIX");
    return prefix.isEmpty() ? QDir::homePath() + "/.wine" : prefix;
}

QString WindowsPath(const QString& path, const QString& prefix)
{
    const QList<WineDrive> drives = WineDrives(prefix);
    const QString full = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // From the path itself up to "/", the first folder that is a drive's own.
    for (QString folder = full;; folder = QFileInfo(folder).path()) {
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        for (const WineDrive& drive : drives) {
            if (canonical.isEmpty() || drive.folder != canonical)
                continue;
            QString rest = full.mid(folder.size());
            if (rest.startsWith('/'))
                rest.remove(0, 1);
            return QString(drive.letter) + ":\\" + rest.replace('/', '\\');
        }
        if (folder == "/")
            break;
    }
    // No drive holds it: Wine's name for a path of this system outside every drive.
    return "\\\\?\\unix" + QString(full).replace('/', '\\');
}

FileResult<ProgramStart> StartThroughWine(const QString& program, const QStringList& arguments, PathForm paths,
                                          WindowState window)
{
    const QString wine = QStandardPaths::findExecutable("wine");
    if (wine.isEmpty())
        return FileFailure{QStringLiteral(
            "it is a Windows program, which needs Wine, and Wine is not installed (install the package \"wine\")")};
    if (WindowsMachine(program) == MachineI386 && WineLacks32BitHalf(wine)) {
        // Wine's 32-bit half is a 32-bit program too: on a kernel that runs none it would stop
        // every Wine start, so it is offered only where it can run.
        if (KernelRuns32BitPrograms() == false)
            return FileFailure{QStringLiteral(
                "it is a 32-bit Windows program, and this system's kernel runs no 32-bit programs, so Wine "
                "cannot run it here (do not install Wine's 32-bit half: on this kernel it would stop every "
                "Wine start)")};
        return FileFailure{QStringLiteral(
            "it is a 32-bit Windows program, which needs Wine's 32-bit half, and that is not installed "
            "(as root: dpkg --add-architecture i386 && apt-get update && apt-get install wine32:i386)")};
    }
    const QString prefix = WinePrefix();
    ProgramStart start{wine, {program}};
    if (window == WindowState::Minimized)
        start.arguments = {"start", "/min", WindowsPath(program, prefix)};
    for (const QString& argument : arguments) {
        if (!argument.startsWith('/') || !QFileInfo::exists(argument)) {
            start.arguments.append(argument);
            continue;
        }
        const QString windows = WindowsPath(argument, prefix);
        start.arguments.append(paths == PathForm::Short ? ShortWindowsPath(wine, windows) : windows);
    }
    return start;
}

} // namespace qm
