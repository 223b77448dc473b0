#include "mainwindow/RunFile.h"

#include "core/FileHelpers.h"
#include "core/Globals.h"

#include <QFile>
#include <QFileInfo>

namespace qm {

bool UsablePath(const QString& path)
{
    return !path.isEmpty() && path.compare(NoPath, Qt::CaseInsensitive) != 0 && QFileInfo(path).isFile();
}

RunFile RunFileFor(const QString& caption, const QString& dataFolder)
{
    if (QFileInfo(caption).isFile()) {
        const QString copy = caption.left(caption.size() - 3) + "BAK";
        return {SameFile(copy, caption) ? caption + ".BAK" : copy, caption};
    }
    if (caption.compare("untitled.bas", Qt::CaseInsensitive) == 0) {
        const QString copy = dataFolder + "/untitled.bak";
        return {copy, copy};
    }
    return {caption, caption};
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
