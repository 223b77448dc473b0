#include "core/FileAssociations.h"

#include "platform/safewrite/AtomicFile.h"
#include "platform/safewrite/CacheFolder.h"
#include "core/Globals.h"
#include "core/ProgramIcon.h"
#include "platform/Registry.h"
#include "platform/Shell.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace qm {

namespace {
const QString kUserChoiceKey = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.bas");

QString DataHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

// Sets the default value of `key`'s subkey `subKey` under HKEY_CLASSES_ROOT.
FileResult<> SetClassValue(const QString& key, const QString& subKey, const QString& data)
{
    RegKey k;
    bool ok = RegCreateKey(HKEY_CLASSES_ROOT, key, &k) == ERROR_SUCCESS;
    if (ok) {
        ok = RegSetValue(k, subKey, data) == ERROR_SUCCESS;
        RegCloseKey(&k);
    }
    if (ok)
        return {};
    const QString name = subKey.isEmpty() ? key : key + '\\' + subKey;
    return FileFailure{"The registry key HKEY_CLASSES_ROOT\\" + name + " could not be written."};
}

// Drops the user's own choice of program for .bas so that the class takes effect; a key that
// cannot be opened, or values already gone, are no failure.
void ForgetUserChoice()
{
    RegKey k;
    if (RegCreateKey(HKEY_CURRENT_USER, kUserChoiceKey, &k) != ERROR_SUCCESS)
        return;
    RegDeleteValue(k, "Application");
    RegDeleteValue(k, "Progid");
    RegCloseKey(&k);
}

FileResult<> WriteFile(const QString& path, const QByteArray& data)
{
    if (FileResult<> made = MakeOwnFolder(QFileInfo(path).absolutePath()); !made)
        return made;
    return WriteFileAtomically(path, data);
}

// The installed entry starts the program from the search path; this one starts the program at
// `programPath`, wherever it is, in the same environment.
QByteArray DesktopEntry(const QString& programPath)
{
    QByteArray entry = DesktopResource(":/desktop/quillmere.desktop");
    entry.replace("\nExec=quillmere %F\n", "\nExec=" + DesktopExec(programPath).toUtf8() + '\n');
    return entry;
}

// The icon the entry and the file types name, in the user's own icon theme folder, so that the
// desktop finds it whether or not the program was installed.
FileResult<> WriteIcons()
{
    const QString theme = DataHome() + "/icons/hicolor/";
    for (const int size : ProgramIconSizes()) {
        FileResult<> written = WriteFile(theme + QStringLiteral("%1x%1/apps/").arg(size) + ProgramIconName + ".png",
                                         DesktopResource(QStringLiteral(":/icons/quillmere-%1.png").arg(size)));
        if (!written)
            return written;
    }
    return WriteFile(theme + "scalable/apps/" + ProgramIconName + ".svg", DesktopResource(":/icons/quillmere.svg"));
}

// The desktop reads new entries from its caches; a missing tool only delays that to the next
// time the caches are rebuilt.
void RefreshDesktopCaches()
{
    static_cast<void>(ShellStart("update-mime-database", {DataHome() + "/mime"}));
    static_cast<void>(ShellStart("update-desktop-database", {DataHome() + "/applications"}));
}
} // namespace

QString OpenCommand(const QString& programPath)
{
    return '"' + QDir::toNativeSeparators(programPath) + "\" \"%1\"";
}

QString DesktopExec(const QString& programPath)
{
    // Quoted argument rules first, then the escapes of every string value in the entry.
    QString quoted;
    for (const QChar c : programPath) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    quoted = '"' + quoted + '"';
    quoted.replace('\\', QStringLiteral("\\\\"));
    quoted.replace('\n', QStringLiteral("\\n")).replace('\t', QStringLiteral("\\t")).replace('\r', QStringLiteral("\\r"));
    quoted.replace('%', QStringLiteral("%%"));
    return quoted + " %F";
}

QString DesktopEntryPath()
{
    return DataHome() + "/applications/quillmere.desktop";
}

QString MimePackagePath()
{
    return DataHome() + "/mime/packages/quillmere.xml";
}

FileResult<> AssociateFileTypes(const QString& programPath)
{
    const QString classValues[][3] = {{AppTitle, QString(), "BAS"},
                                      {AppTitle, "shell\\open\\command", OpenCommand(programPath)},
                                      {AppTitle, "DefaultIcon", QDir::toNativeSeparators(programPath)},
                                      {".bas", QString(), AppTitle}};
    for (const auto& [key, subKey, data] : classValues)
        if (FileResult<> set = SetClassValue(key, subKey, data); !set)
            return set;
    ForgetUserChoice();
    if (FileResult<> set = SetClassValue(".evf", QString(), AppTitle); !set)
        return set;
    if (FileResult<> written = WriteFile(MimePackagePath(), DesktopResource(":/desktop/quillmere.xml")); !written)
        return written;
    if (FileResult<> written = WriteIcons(); !written)
        return written;
    if (FileResult<> written = WriteFile(DesktopEntryPath(), DesktopEntry(programPath)); !written)
        return written;
    RefreshDesktopCaches();
    return {};
}

} // namespace qm
