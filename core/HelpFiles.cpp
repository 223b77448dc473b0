/*
 * Serves the help pages and stylesheet from the :/help resources and writes all of them into the
 * cache's help folder. It gives back the asked page's path there, or the reason of the first file
 * that could not be written.
 */
#include "core/HelpFiles.h"

#include "platform/safewrite/AtomicFile.h"
#include "platform/safewrite/CacheFolder.h"

#include <QDir>
#include <QFile>

// The resources live in the static library; register them before first use.
static void InitHelpResources()
{
    // A static local runs the registration once per process, however many callers there are.
    static const bool done = [] { Q_INIT_RESOURCE(help); return true; }();
    (void)done;
}

namespace qm {

QStringList HelpFileNames()
{
    InitHelpResources();
    return QDir(":/help").entryList(QDir::Files, QDir::Name);
}

QByteArray HelpFile(const QString& name)
{
    InitHelpResources();
    QFile file(":/help/" + name);
    // A name holding a slash gets nothing, so only files directly in :/help can be read.
    return !name.contains('/') && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString HelpFolder()
{
    return BackupCacheFolder() + "/help";
}

FileResult<QString> WriteHelp(const QString& name)
{
    const QString folder = HelpFolder();
    const auto fail = [](const QString& path, const QString& reason) {
        return FileFailure{"Cannot write " + QDir::toNativeSeparators(path) + ": " + reason};
    };
    if (!MakeCacheFolder(folder))
        return fail(folder, "the folder cannot be made.");
    // Stops at the first file that fails; files written before it stay in the folder.
    for (const QString& file : HelpFileNames()) {
        const QString path = folder + '/' + file;
        if (const FileResult<> written = WriteFileUnlessSame(path, HelpFile(file)); !written)
            return fail(path, written.error());
    }
    return folder + '/' + name;
}

} // namespace qm
