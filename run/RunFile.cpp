#include "run/RunFile.h"

#include "core/FileHelpers.h"
#include "core/Globals.h"

#include <QFileInfo>

namespace qm {

bool UsablePath(const QString& path)
{
    return !path.isEmpty() && path.compare(NoPath, Qt::CaseInsensitive) != 0 && QFileInfo(path).isFile();
}

RunFile RunFileFor(const QString& filePath, bool untitled, const QString& dataFolder, const QString& runFolder)
{
    const QString untitledFile = runFolder + "/untitled.bak";
    const QString caption = untitled ? untitledFile : filePath;
    QString path = caption.left(caption.size() - 3) + "BAK";
    while (SameFile(path, caption))
        path += ".BAK";
    const QString includeFolder = SameFile(caption, untitledFile) ? dataFolder : QFileInfo(path).absolutePath();
    return {path, caption, includeFolder + '/'};
}

QStringList InterpreterArguments(RunMode mode, const QString& file)
{
    switch (mode) {
    case RunMode::Debug: return {"-A", "-D", file};
    case RunMode::MakeTkn: return {"-A", "-T", file};
    case RunMode::Run: break;
    }
    return {"-R", "-A", file};
}

} // namespace qm
