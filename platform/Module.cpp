#include "platform/Module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace qm {

QString ModuleFolder()
{
    // A run from the build tree is told where the build put the libraries; an installed program
    // looks only at the fixed place of its install layout, relative to itself.
    const QString fromBuild = qEnvironmentVariable(ModuleFolderVariable);
    if (!fromBuild.isEmpty())
        return fromBuild;
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/" QM_MODULES_FROM_PROGRAM));
}

FileResult<QFunctionPointer> ModuleEntry(const QString& module, const char* name)
{
    const QString fileName = QStringLiteral("lib%1.so").arg(module);
    const QString path = QDir(ModuleFolder()).filePath(fileName);
    const QString missing = QStringLiteral("The program's library %1 is missing; reinstall Quillmere.");
    if (!QFileInfo(path).isFile())
        return FileFailure{missing.arg(fileName)};
    QLibrary library(path);
    // A library built for another version of the program is not called: it counts as missing.
    using InterfaceOf = int();
    const auto version = reinterpret_cast<InterfaceOf*>(library.resolve(ModuleInterfaceEntry));
    if (!version || version() != ModuleInterfaceVersion) {
        const QString why = library.isLoaded() ? missing.arg(path) : library.errorString();
        library.unload();
        return FileFailure{why};
    }
    if (const QFunctionPointer entry = library.resolve(name))
        return entry;  // the library stays loaded for the rest of the run
    return FileFailure{QStringLiteral("The program's library %1 has no entry %2; reinstall Quillmere.")
                           .arg(path, QString::fromLatin1(name))};
}

} // namespace qm
