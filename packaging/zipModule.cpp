/*
 * Turns a list of names and wildcards into the files one zip archive should hold, then has the
 * qm_zip plug-in write them. Each name is resolved against the root folder and gathered into an
 * ordered, duplicate-free Collection. Zip then drops the archive itself and the left-out names,
 * and refuses files whose names are not plain or would be stored twice. Any refusal ends the run
 * before anything is written. Every problem is appended to one message with Note, and
 * ZipWithOptions copies that message into ZipLastMessage after each run.
 */
#include "packaging/zipModule.h"
#include "core/FileHelpers.h"
#include "installer/PathRules.h"
#include "platform/Module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace qm {

namespace {


void Note(QString& message, const QString& line)
{
    // CR LF goes only between lines, so the message never starts or ends with a separator.
    if (!message.isEmpty())
        message += CRLF;
    message += line;
}

// "*" and "?" are the wildcards; everything else stands for itself, without regard to case.
QRegularExpression WildcardPattern(const QString& wildcard)
{
    // Every other character is escaped, so "." matches only a dot. For example, "*.tkn" becomes
    // ".*\.tkn" anchored at both ends: it matches "a.tkn" but not "a.tkn.bak".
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
    // paths keeps the order in which files were found, and seen rejects repeats. A file reached by
    // both "a.txt" and "*.txt" is added only once.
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
    // Hidden entries are listed, both files and folders, only when includeSystemFiles is set.
    const QDir::Filters hidden = options.includeSystemFiles ? QDir::Hidden : QDir::Filters();
    const QDir::SortFlags order = QDir::Name | QDir::IgnoreCase;
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files | hidden, order))
        if (pattern.match(file.fileName()).hasMatch())
            out.add(file.absoluteFilePath());
    // The sub-folder listing leaves out symbolic links, so the recursion never follows a linked
    // folder.
    if (options.recurse)
        for (const QFileInfo& sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | hidden, order))
            Match(sub.absoluteFilePath(), pattern, options, out);
}

// Adds what one name stands for; false when it names a file that isn't there.
bool Collect(const QString& name, const ZipOptions& options, Collection& out, QString& message)
{
    // QDir::filePath returns an absolute name unchanged, so only relative names start at
    // rootDirectory.
    const QFileInfo info(QDir(options.rootDirectory).filePath(name));
    // Only the last part of a name is treated as a wildcard; the folder part must exist as
    // written.
    if (HasWildcard(info.fileName())) {
        Match(info.absolutePath(), WildcardPattern(info.fileName()), options, out);
    } else if (info.isFile()) {
        out.add(info.absoluteFilePath());
    } else if (info.isDir()) {
        // A folder named without recurse adds nothing and is not a failure; if nothing else
        // matches, the run ends as ZipNothingToDo.
        if (options.recurse)
            Match(info.absoluteFilePath(), WildcardPattern("*"), options, out);
    } else {
        Note(message, QStringLiteral("Cannot find %1").arg(QDir::toNativeSeparators(info.absoluteFilePath())));
        return false;
    }
    return true;
}

} // namespace

// For example, "out" becomes "out.zip", while "Out.ZIP" stays as it is.
QString ZipArchivePath(const QString& name)
{
    return name.endsWith(".zip", Qt::CaseInsensitive) ? name : name + ".zip";
}

namespace {
ZipOutcome Zip(const QStringList& names, const QString& archive, const ZipOptions& options)
{
    ZipOutcome outcome;
    qint32& result = outcome.result;
    QString& message = outcome.message;
    const QString archivePath = QFileInfo(ZipArchivePath(archive)).absoluteFilePath();
    // The canonical path is empty while the archive does not exist yet.
    const QString archiveCanonical = QFileInfo(archivePath).canonicalFilePath();

    Collection found;
    // Collecting goes on after a missing name, so one message reports every missing file.
    for (const QString& name : names)
        if (!Collect(name, options, found, message))
            result = ZipReadError;

    QStringList files;
    QStringList stored;
    QHash<QString, QString> storedBy;  // stored name -> the file that takes it
    for (const QString& path : found.paths) {
        // The archive is compared by absolute path and, once it exists, by canonical path as well,
        // which catches a link to it. The emptiness check stops a not-yet-existing archive from
        // matching anything.
        if (path == archivePath || (!archiveCanonical.isEmpty() && QFileInfo(path).canonicalFilePath() == archiveCanonical))
            continue;
        const QString name = QFileInfo(path).fileName();
        // The comparison is exact, so "Read.me" does not leave out "README.ME".
        if (options.leaveOut.contains(name))
            continue;
        // A file's name on this system may hold what an unzipping program takes for a folder or a
        // drive ("\\", ":"), so each name is checked as Windows reads it.
        if (!IsBareName(name.toStdString())) {
            Note(message, QStringLiteral("Cannot store %1 in the archive: its name is not a plain file name")
                     .arg(QDir::toNativeSeparators(path)));
            // Only the first kind of failure sets result; later refusals just add their lines to
            // the message.
            if (result == ZipOk)
                result = ZipBadName;
            continue;
        }
        // Entries are stored flat, so files with the same name in two folders clash, and the
        // message names both paths.
        if (storedBy.contains(name)) {
            Note(message, QStringLiteral("Two files would be stored as %1:%2%3%2%4")
                     .arg(name, CRLF, QDir::toNativeSeparators(storedBy[name]), QDir::toNativeSeparators(path)));
            if (result == ZipOk)
                result = ZipNameClash;
            continue;
        }
        storedBy.insert(name, path);
        files.append(path);
        stored.append(name);
    }
    // Any missing file, bad name or clash ends the run here, so the writer never sees a partial
    // list.
    if (result != ZipOk)
        return outcome;
    if (files.isEmpty()) {
        Note(message, QStringLiteral("Nothing to zip: no file matches %1").arg(names.join(", ")));
        result = ZipNothingToDo;
        return outcome;
    }

    // The writer is looked up in the plug-in at run time; if it cannot be found, the reason goes
    // into the message.
    const auto write = ModuleFunction<WriteZipArchive>(QStringLiteral("qm_zip"), "qm_WriteZipArchive");
    if (!write) {
        Note(message, QStringLiteral("Cannot create %1: %2").arg(QDir::toNativeSeparators(archivePath), write.error()));
        result = ZipWriteError;
        return outcome;
    }
    QStringList messages;
    // Events are processed on every progress report, even when no progress callback was given.
    const auto progress = [&options](double done) {
        QCoreApplication::processEvents();
        if (options.progress)
            options.progress(done);
    };
    // The writer's own result replaces result, and its lines are appended after any lines noted
    // earlier.
    result = (*write)({.archivePath = archivePath, .files = files, .storedNames = stored, .update = options.update, .progress = progress},
                   messages);
    for (const QString& line : messages)
        Note(message, line);
    return outcome;
}

} // namespace

ZipOutcome ZipWithOptions(const QStringList& names, const QString& archive, const ZipOptions& options)
{
    ZipOutcome outcome = Zip(names, archive, options);
    // The message is recorded on success too, so a clean run leaves ZipLastMessage empty.
    ZipLastMessage = outcome.message;
    return outcome;
}

} // namespace qm
