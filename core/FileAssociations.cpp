#include "core/FileAssociations.h"

#include "platform/AtomicFile.h"
#include "core/Globals.h"
#include "platform/Registry.h"
#include "platform/Shell.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace qm {

namespace {
const QString kSourceType = QStringLiteral("text/x-vuvar");
const QString kFormType = QStringLiteral("application/x-quillmere-form");
const QString kUserChoiceKey = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.bas");

QString DataHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

// Sets the default value of `key`'s subkey `subKey` under HKEY_CLASSES_ROOT.
bool SetClassValue(const QString& key, const QString& subKey, const QString& data)
{
    RegKey k;
    if (RegCreateKey(HKEY_CLASSES_ROOT, key, &k) != ERROR_SUCCESS)
        return false;
    const bool ok = RegSetValue(k, subKey, data) == ERROR_SUCCESS;
    RegCloseKey(&k);
    return ok;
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

bool WriteFile(const QString& path, const QString& text)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    return WriteFileAtomically(path, text.toUtf8());
}

QString MimePackage()
{
    // The weight puts .bas before the generic BASIC type the system may already know.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
               "  <mime-type type=\"%1\">\n"
               "    <comment>VUVAR source code</comment>\n"
               "    <sub-class-of type=\"text/plain\"/>\n"
               "    <glob pattern=\"*.bas\" weight=\"60\"/>\n"
               "  </mime-type>\n"
               "  <mime-type type=\"%2\">\n"
               "    <comment>Quillmere GUI form</comment>\n"
               "    <sub-class-of type=\"text/plain\"/>\n"
               "    <glob pattern=\"*.evf\" weight=\"60\"/>\n"
               "  </mime-type>\n"
               "</mime-info>\n")
        .arg(kSourceType, kFormType);
}

QString DesktopEntry(const QString& programPath)
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=%1\n"
                          "Comment=Development environment for VUVAR programs\n"
                          "Exec=%2\n"
                          "MimeType=%3;%4;\n"
                          "Categories=Development;IDE;\n"
                          "Terminal=false\n")
        .arg(AppTitle, DesktopExec(programPath), kSourceType, kFormType);
}

// The desktop reads new entries from its caches; a missing tool only delays that to the next
// time the caches are rebuilt.
void RefreshDesktopCaches()
{
    ShellStart("update-mime-database", {DataHome() + "/mime"});
    ShellStart("update-desktop-database", {DataHome() + "/applications"});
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
    return quoted + " %f";
}

QString DesktopEntryPath()
{
    return DataHome() + "/applications/quillmere.desktop";
}

QString MimePackagePath()
{
    return DataHome() + "/mime/packages/quillmere.xml";
}

bool AssociateFileTypes(const QString& programPath)
{
    if (!SetClassValue(AppTitle, QString(), "BAS") ||
        !SetClassValue(AppTitle, "shell\\open\\command", OpenCommand(programPath)) ||
        !SetClassValue(AppTitle, "DefaultIcon", QDir::toNativeSeparators(programPath)) ||
        !SetClassValue(".bas", QString(), AppTitle))
        return false;
    ForgetUserChoice();
    if (!SetClassValue(".evf", QString(), AppTitle))
        return false;
    if (!WriteFile(MimePackagePath(), MimePackage()) || !WriteFile(DesktopEntryPath(), DesktopEntry(programPath)))
        return false;
    RefreshDesktopCaches();
    return true;
}

} // namespace qm
