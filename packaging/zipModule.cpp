#include "packaging/zipModule.h"
#include "core/FileHelpers.h"

#include "packaging/DeflatedFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <zip.h>

namespace qm {

namespace {


void Note(const QString& line)
{
    if (!ZipLastMessage.isEmpty())
        ZipLastMessage += CRLF;
    ZipLastMessage += line;
}

// "*" and "?" are the wildcards; everything else stands for itself, without regard to case.
QRegularExpression WildcardPattern(const QString& wildcard)
{
    QString re;
    for (const QChar c : wildcard) {
        if (c == '*')
            re += ".*";
        else if (c == '?')
            re += '.';
        else
            re += QRegularExpression::escape(QString(c));
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(re), QRegularExpression::CaseInsensitiveOption);
}

bool HasWildcard(const QString& name)
{
    return name.contains('*') || name.contains('?');
}

// The files a run collects, by absolute path, each once, in the order they were found.
struct Collection {
    QStringList paths;
    QSet<QString> seen;
    void add(const QString& path)
    {
        if (!seen.contains(path)) {
            seen.insert(path);
            paths.append(path);
        }
    }
};

void Match(const QString& folder, const QRegularExpression& pattern, const ZipOptions& options, Collection& out)
{
    const QDir dir(folder);
    const QDir::Filters hidden = options.includeSystemFiles ? QDir::Hidden : QDir::Filters();
    const QDir::SortFlags order = QDir::Name | QDir::IgnoreCase;
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files | hidden, order))
        if (pattern.match(file.fileName()).hasMatch())
            out.add(file.absoluteFilePath());
    if (options.recurse)
        for (const QFileInfo& sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | hidden, order))
            Match(sub.absoluteFilePath(), pattern, options, out);
}

// Adds what one name stands for; false when it names a file that isn't there.
bool Collect(const QString& name, const ZipOptions& options, Collection& out)
{
    const QFileInfo info(QDir(options.rootDirectory).filePath(name));
    if (HasWildcard(info.fileName())) {
        Match(info.absolutePath(), WildcardPattern(info.fileName()), options, out);
    } else if (info.isFile()) {
        out.add(info.absoluteFilePath());
    } else if (info.isDir()) {
        if (options.recurse)
            Match(info.absoluteFilePath(), WildcardPattern("*"), options, out);
    } else {
        Note(QStringLiteral("Cannot find %1").arg(QDir::toNativeSeparators(info.absoluteFilePath())));
        return false;
    }
    return true;
}

QString StoredName(const QString& path, const ZipOptions& options)
{
    if (options.junkFolderNames)
        return QFileInfo(path).fileName();
    const QString relative = QDir(options.rootDirectory).relativeFilePath(path);
    if (!relative.startsWith("../"))
        return relative;
    QString stored = path;
    while (stored.startsWith('/'))
        stored.remove(0, 1);
    return stored;
}

void LetEventsRun(zip_t*, double, void*)
{
    QCoreApplication::processEvents();
}

QString LibraryError(zip_t* archive)
{
    return QString::fromLocal8Bit(zip_strerror(archive));
}

} // namespace

QString ZipArchivePath(const QString& name)
{
    return name.endsWith(".zip", Qt::CaseInsensitive) ? name : name + ".zip";
}

qint32 ZipWithOptions(const QStringList& names, const QString& archive, const ZipOptions& options)
{
    ZipLastMessage.clear();
    const QString archivePath = QFileInfo(ZipArchivePath(archive)).absoluteFilePath();
    const QString archiveCanonical = QFileInfo(archivePath).canonicalFilePath();

    qint32 result = ZipOk;
    Collection found;
    for (const QString& name : names)
        if (!Collect(name, options, found))
            result = ZipReadError;

    QStringList files;
    QStringList stored;
    QHash<QString, QString> storedBy;  // stored name -> the file that takes it
    for (const QString& path : found.paths) {
        if (path == archivePath || (!archiveCanonical.isEmpty() && QFileInfo(path).canonicalFilePath() == archiveCanonical))
            continue;
        const QString name = StoredName(path, options);
        if (storedBy.contains(name)) {
            Note(QStringLiteral("Two files would be stored as %1:%2%3%2%4")
                     .arg(name, CRLF, QDir::toNativeSeparators(storedBy[name]), QDir::toNativeSeparators(path)));
            if (result == ZipOk)
                result = ZipNameClash;
            continue;
        }
        storedBy.insert(name, path);
        files.append(path);
        stored.append(name);
    }
    if (result != ZipOk)
        return result;
    if (files.isEmpty()) {
        Note(QStringLiteral("Nothing to zip: no file matches %1").arg(names.join(", ")));
        return ZipNothingToDo;
    }

    int openError = 0;
    zip_t* zip = zip_open(QFile::encodeName(archivePath).constData(), ZIP_CREATE | (options.update ? 0 : ZIP_TRUNCATE),
                          &openError);
    if (!zip) {
        zip_error_t error;
        zip_error_init_with_code(&error, openError);
        Note(QStringLiteral("Cannot create %1: %2")
                 .arg(QDir::toNativeSeparators(archivePath), QString::fromLocal8Bit(zip_error_strerror(&error))));
        zip_error_fini(&error);
        return ZipWriteError;
    }
    // Compressed ahead in a work folder beside the archive, which goes when the run ends.
    QTemporaryDir work(QFileInfo(archivePath).absolutePath() + "/.zip-work-XXXXXX");
    if (!work.isValid()) {
        Note(QStringLiteral("Cannot create %1: %2").arg(QDir::toNativeSeparators(archivePath), work.errorString()));
        zip_discard(zip);
        return ZipWriteError;
    }
    const auto deflated = DeflateFiles(files, work.path());
    for (const auto& file : deflated)
        if (!file->error.isEmpty()) {
            Note(QStringLiteral("Cannot read %1: %2").arg(QDir::toNativeSeparators(file->path), file->error));
            result = ZipReadError;
        }
    if (result != ZipOk) {
        zip_discard(zip);
        return result;
    }

    for (std::size_t i = 0; i < deflated.size(); ++i) {
        DeflatedFile& file = *deflated[i];
        zip_source_t* source = DeflatedSource(zip, file);
        const zip_int64_t index =
            source ? zip_file_add(zip, stored[qsizetype(i)].toUtf8().constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
        if (index < 0 || zip_set_file_compression(zip, zip_uint64_t(index), file.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0) < 0) {
            Note(QStringLiteral("Cannot add %1: %2").arg(QDir::toNativeSeparators(file.path), LibraryError(zip)));
            if (source && index < 0)
                zip_source_free(source);
            zip_discard(zip);
            return ZipWriteError;
        }
    }
    zip_register_progress_callback_with_state(zip, 0.01, LetEventsRun, nullptr, nullptr);
    // The archive is written to a temporary file and renamed into place only when all went well.
    if (zip_close(zip) != 0) {
        Note(QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(archivePath), LibraryError(zip)));
        zip_discard(zip);
        return ZipWriteError;
    }
    return ZipOk;
}

} // namespace qm
