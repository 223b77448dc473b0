#include "mainwindow/RunFile.h"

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
    // An unsaved window runs from the user's own untitled.bak, its first run and every later one.
    const QString runCopy = runFolder + "/untitled.bak";
    if (untitled || SameFile(filePath, runCopy))
        return {runCopy, runCopy, dataFolder + '/'};
    QString path = filePath;
    if (QFileInfo(filePath).isFile()) {
        // A name that differs from the window's own only in letter case is the same name: the copy
        // goes beside it under a name of its own rather than as a case twin.
        const QString copy = filePath.left(filePath.size() - 3) + "BAK";
        const bool same = SameFile(copy, filePath) || copy.compare(filePath, Qt::CaseInsensitive) == 0;
        path = same ? filePath + ".BAK" : copy;
    }
    return {path, filePath, QFileInfo(path).absolutePath() + '/'};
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
