/*
 * Picks the file a code window's program is copied to before the interpreter runs it, and builds
 * the interpreter's switches for each run mode.
 */
#include "run/RunFile.h"

#include "core/FileHelpers.h"
#include "core/Globals.h"

#include <QFileInfo>

namespace qm {

bool UsablePath(const QString& path)
{
    return !path.isEmpty() && path.compare(NoPath, Qt::CaseInsensitive) != 0 && QFileInfo(path).isFile();
}

RunFile RunFileFor(const QString& filePath, bool untitled, const QString& dataFolder)
{
    if (untitled) {
        const QString path = dataFolder + "/untitled.bak";
        return {path, path, dataFolder + '/'};
    }
    // Drops the last three characters and adds BAK: demo.bas becomes demo.BAK.
    QString path = filePath.left(filePath.size() - 3) + "BAK";
    // Where that name is the window's own file, as old.BAK is for old.BAK, .BAK is added until it
    // differs.
    while (SameFile(path, filePath))
        path += ".BAK";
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
