#include "platform/Module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace qm {

QFunctionPointer ModuleEntry(const QString& module, const char* name, QString& error)
{
    // Installed, the libraries lie at a fixed place beside the program's folder; in the build, in
    // the build's own folder for them.
    const QString fileName = QStringLiteral("lib%1.so").arg(module);
    for (const QString& folder : {QCoreApplication::applicationDirPath() + QStringLiteral("/" QM_MODULES_FROM_PROGRAM),
                                  QStringLiteral(QM_MODULES_IN_BUILD)}) {
        const QString path = QDir(folder).filePath(fileName);
        if (!QFileInfo(path).isFile())
            continue;
        QLibrary library(path);
        if (const QFunctionPointer entry = library.resolve(name))
            return entry;  // the library stays loaded for the rest of the run
        error = library.isLoaded() ? QStringLiteral("The program's library %1 has no entry %2; reinstall Quillmere.")
                                         .arg(path, QString::fromLatin1(name))
                                   : library.errorString();
        return nullptr;
    }
    error = QStringLiteral("The program's library %1 is missing; reinstall Quillmere.").arg(fileName);
    return nullptr;
}

} // namespace qm
